// The mission score and its audio flags, with and without "DisableMusic".
#include "ui/mission_audio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "business/business_state.h"
#include "sim_fixture.h"
#include "world/frontend.h"

namespace {

namespace n = bm::native;

// Both helpers search the whole call log and keep the calls whose index is at or after from, so a
// test notes session.calls().size() before it acts and passes that number in. Order is kept, and
// the comparisons below therefore check the sequence as well as the names.
class MissionAudioTest : public SimTest {
protected:
    std::vector<std::string> events(std::size_t from) const {
        std::vector<std::string> out;
        for (const sim::Call& c : session.calls().find(n::TRIGGER_MUSIC_EVENT))
            if (c.index() >= from) out.push_back(c.text(0));
        return out;
    }
    // The flags set from `from` on, as "name=value".
    std::vector<std::string> flags(std::size_t from) const {
        // The flag's name is slot 0 and its value slot 1, so setting WantedMusicDisabled to true
        // reads back as WantedMusicDisabled=1.
        std::vector<std::string> out;
        for (const sim::Call& c : session.calls().find(n::SET_AUDIO_FLAG))
            if (c.index() >= from) out.push_back(c.text(0) + "=" + std::to_string(c.i(1)));
        return out;
    }
};

TEST_F(MissionAudioTest, StartAndStopWithAndWithoutDisableMusic) {
    struct Case {
        bool disableMusic;
        bool setUp;
        std::vector<std::string> startEvents;
        std::vector<std::string> startFlags;
    };
    const std::vector<std::string> on = {"DisableFlightMusic=1", "PoliceScannerDisabled=1", "WantedMusicDisabled=1"};
    const std::vector<std::string> off = {"DisableFlightMusic=0", "PoliceScannerDisabled=0", "WantedMusicDisabled=0"};
    const std::vector<Case> cases = {
        {false, true, {"CRACK_SETUP_START"}, on},
        {false, false, {"BIKER_SYG_START"}, on},
        {true, true, {}, {}},
        {true, false, {}, {}},
    };
    // Every case runs a start and then a stop, also after a start that stayed silent.
    for (const Case& c : cases) {
        bm::business().disableMusic = c.disableMusic;
        std::size_t from = session.calls().size();
        bm::startMissionMusic(c.setUp, bm::business().disableMusic);
        EXPECT_EQ(events(from), c.startEvents) << c.disableMusic << c.setUp;
        EXPECT_EQ(flags(from), c.startFlags) << c.disableMusic << c.setUp;
        // A silent start makes neither call, so last() and first() would have nothing to
        // dereference. With music on, the event has to come before the first flag.
        if (!c.startEvents.empty()) {
            EXPECT_LT(session.calls().last(n::TRIGGER_MUSIC_EVENT)->index(),
                      session.calls().first(n::SET_AUDIO_FLAG)->index());
        }
        // The end of a mission always stops the score and clears the flags.
        from = session.calls().size();
        // The stop takes no argument: it makes the same calls whether or not the start was
        // silenced.
        bm::stopMissionMusic();
        EXPECT_EQ(events(from), std::vector<std::string>{"BIKER_MP_MUSIC_STOP"});
        EXPECT_EQ(flags(from), off);
        EXPECT_FALSE(sim::frontendState().audioFlags.at("WantedMusicDisabled"));
        // Without this, first(SET_AUDIO_FLAG) in the next case would find a flag of this one and
        // the order check would fail.
        session.calls().clear();
    }
    // The call log is empty by now, so this reads the simulated phone's own record of events.
    EXPECT_EQ(session.world().phone.musicEvents.back(), "BIKER_MP_MUSIC_STOP");
}

TEST_F(MissionAudioTest, DisableMusicFromTheSaveFileSilencesTheScore) {
    // The file has to be there before the session starts, because the setting is expected to have
    // been read after two frames.
    session.writeFile("Brindlemoor.ini", "[Factory]\r\nValid=1\r\nID=0\r\nDisableMusic=1\r\n");
    session.start();
    session.runFrames(2);
    ASSERT_TRUE(bm::business().disableMusic);
    bm::startMissionMusic(false, bm::business().disableMusic);
    // The counts cover the whole session, so start-up must not touch the score or the flags
    // either.
    EXPECT_EQ(session.calls().count(n::TRIGGER_MUSIC_EVENT), 0u);
    EXPECT_EQ(session.calls().count(n::SET_AUDIO_FLAG), 0u);
}

}  // namespace
