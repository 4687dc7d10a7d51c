// A game update took assets away: the scenario's `missing` lines make the plug-in's requests for
// them never load. The plug-in waits 10 s of game time for each, logs it (the transcript shows
// the log), and plays on without it.
#include <gtest/gtest.h>

#include <sstream>

#include "scenarios/scenario.h"
#include "sim_fixture.h"

namespace {

const char* const kEnterAndTryTheDesk =
    "wait 1 frames\n"
    "move 51.55811 6485.7476 31.428875\n"
    "wait 1 frames\n"
    "press 0 51\n"
    "wait until state 7 within 2000 frames\n"
    "wait until control within 2000 frames\n"
    "move 1087.244 -3194.306 -38.993465\n"
    "wait 1 frames\n"
    "press 0 51\n"
    "wait 700 frames\n";  // longer than the desk scene, and than a wait that gives up

TEST(MissingAssetsScenario, ThePlayerGetsInAndPlaysOnWithoutWhatNeverLoaded) {
    const struct {
        const char* name;
        const char* missing;
        const char* after;  // lines run after entering and pressing at the desk
        std::vector<const char*> logged;
    } cases[] = {
        {"worker and chair models",
         "missing model 0x4B657AF8\nmissing model 0xB3C95BD7\n",
         "expect peds 0 of 0x4B657AF8\n"
         "expect state 7\n",  // no chair to sit on
         {"log: Model 0xB3C95BD7 did not load within 10 s: going on without it",
          "log: Model 0x4B657AF8 did not load within 10 s: going on without it"}},
        {"the desk's animations",
         "missing animdict anim@amb@office@boss@male@\n",
         "expect peds 3 of 0x4B657AF8\n"
         "expect state 7\n"
         "expect help label 0xA6C330A5\n",  // the desk prompt is offered again
         {"log: Animation dictionary anim@amb@office@boss@male@ did not load within 10 s: going on without it"}},
        {"the business app's movie",
         "missing movie BIKER_BUSINESSES\n",
         "press 0 201\n"
         "wait until state 9 within 1200 frames\n"  // the app opens after the wait, empty
         "press 0 200\n"
         "wait until state 8 within 600 frames\n",  // the empty app can be left
         {"log: Movie BIKER_BUSINESSES did not load within 10 s: going on without it"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Session session;
        session.writeFile("Brindlemoor.ini", "[Factory]\r\nValid=1\r\nID=0\r\nFirstTime=0\r\nProducing=1\r\n");
        session.start();
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_TRUE(sim::runScenarioText(session, std::string(c.missing) + kEnterAndTryTheDesk + c.after, "t.scenario",
                                         out, err))
            << err.str();
        std::size_t at = 0;
        for (const char* line : c.logged) {
            at = out.str().find(line, at);
            EXPECT_NE(at, std::string::npos) << line << "\n" << out.str();
        }
        session.end();
        EXPECT_EQ(session.problems(), std::vector<std::string>{});
    }
}

// The contact's call with its picture, the phone's movie and the conversation's text all gone:
// the call rings, is answered and ends, and the phone is put away.
TEST(MissingAssetsScenario, TheContactsCallPlaysOnWithoutItsPictureMovieAndText) {
    sim::Session session;
    session.start();
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_TRUE(sim::runScenarioText(session,
                                     "missing texturedict char_ljt\n"
                                     "missing movie cellphone_ifruit\n"
                                     "missing textblock BIKEAUD\n"
                                     "phone ring 2\n"
                                     "wait 5 frames\n"
                                     "expect phone ringing\n"
                                     "phone answer\n"
                                     "wait 2 frames\n"
                                     "expect conversation over\n"
                                     "phone wait\n"
                                     "expect phone idle\n",
                                     "t.scenario", out, err))
        << err.str();
    std::size_t at = 0;
    for (const char* line : {"log: Texture dictionary char_ljt did not load within 10 s: going on without it",
                             "log: Movie cellphone_ifruit did not load within 10 s: going on without it",
                             "log: Text block BIKEAUD did not load within 10 s: going on without it"}) {
        at = out.str().find(line, at);
        EXPECT_NE(at, std::string::npos) << line << "\n" << out.str();
    }
    session.end();
    EXPECT_EQ(session.problems(), std::vector<std::string>{});
}

}  // namespace
