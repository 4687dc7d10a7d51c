// The contact's call as the player meets it: ringing, answering, declining, hanging up, the
// conversation ending by itself, and what the phone shows meanwhile.
#include "phone/phone_call.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "scenarios/phone_actions.h"
#include "sim_fixture.h"
#include "world/faults.h"
#include "world/movies.h"

namespace {

namespace n = bm::native;

// One run of the call's handler. The time and the phone's height are taken inside the handler, so
// a test can tell whether the result came before or after the lowering.
struct Delivered {
    int result;
    std::int32_t time;
    float phoneY;  // where the phone was when the handler ran
};

class PhoneCallTest : public SimTest {
protected:
    // The audio labels TALK_1A and TALK_2A make the conversation two lines long. TALKCF holds 000,
    // which clears the start flag and both options.
    void SetUp() override {
        sim::addTextBlock("BLOCK", {{"TALK_1", "One"},
                                    {"TALK_1A", "TALK_A1"},
                                    {"TALK_2", "Two"},
                                    {"TALK_2A", "TALK_A2"},
                                    {"TALKSL", "000000"},
                                    {"TALKCF", "000"}});
        session.start();
        session.runFrames(2);
    }

    // Rings with a handler that records every result and, like a mission, plays the conversation
    // when the call is answered.
    void ring() {
        // The result is recorded before the conversation is played, because playConversation can
        // wait a frame for the text block inside the handler. A test can therefore see the answer
        // before the conversation runs. The handler captures the fixture, so its records add up
        // over several calls unless a test clears them.
        bm::startIncomingCall("char_ljt", "LJT", [this](int result) {
            delivered.push_back({result, session.time(), session.world().phone.handset.position[1]});
            if (result == bm::kCallAnswered) bm::playConversation({"TALK", "BLOCK", "V"}, [this] { ++finished; });
        });
    }

    std::vector<int> results() const {
        std::vector<int> out;
        for (const Delivered& d : delivered) out.push_back(d.result);
        return out;
    }

    // The 200 bounds the wait. Callers assert the returned value, so a call that fails to end
    // stops the test there instead of letting later checks run on a live call.
    bool runUntilCallOver() {
        return session.runUntil([] { return !bm::phoneCall().callActive; }, 200);
    }

    // Lets the script finish putting the phone away after the call is over.
    void settle() {
        ASSERT_TRUE(session.runUntil([] { return bm::phonePutAway(); }, 200));
    }

    // How many of the log's messages begin with `text`.
    int timesLogged(const std::string& text) const {
        int times = 0;
        for (const std::string& m : bmtest::allLogMessages(session)) times += m.rfind(text, 0) == 0 ? 1 : 0;
        return times;
    }

    // The time the frame that ran last began at.
    std::int32_t lastFrameTime() const { return session.time() - sim::frameMs(); }

    // Filled by the handler given in ring(); `finished` counts runs of the action that
    // playConversation takes for the conversation's end.
    std::vector<Delivered> delivered;
    int finished = 0;
};

TEST_F(PhoneCallTest, DecliningWhileRingingDeliversOneAfterTheLowering) {
    ring();
    session.runFrames(5);
    EXPECT_TRUE(session.world().phone.ringtone.playing);
    EXPECT_EQ(session.world().phone.ringtone.name, "PHONE_GENERIC_RING_01");
    sim::phone::decline();
    session.runFrames(1);
    const std::int32_t hangUpStart = bm::phoneCall().motionStart;
    EXPECT_EQ(bm::phoneCall().callPhase, bm::CallPhase::HangingUp);
    EXPECT_TRUE(delivered.empty());
    EXPECT_FALSE(session.world().phone.ringtone.playing);
    const auto sound = session.calls().last(n::PLAY_SOUND_FRONTEND);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->i(0), -1);
    EXPECT_EQ(sound->text(1), "Hang_Up");
    EXPECT_EQ(sound->text(2), "Phone_SoundSet_Michael");
    EXPECT_EQ(sound->i(3), 1);

    ASSERT_TRUE(runUntilCallOver());
    ASSERT_EQ(results(), std::vector<int>{bm::kCallDeclined});
    // About 250 ms after the hang-up began, with the phone already down.
    EXPECT_GT(delivered[0].time - hangUpStart, 247);
    EXPECT_LE(delivered[0].time - hangUpStart, 247 + sim::frameMs());
    EXPECT_FLOAT_EQ(delivered[0].phoneY, bm::phoneCall().loweredPose.position.y);
    EXPECT_EQ(session.calls().count(n::START_SCRIPT_CONVERSATION), 0u);
    EXPECT_EQ(bm::phoneCall().callPhase, bm::CallPhase::Idle);
    EXPECT_FALSE(bm::phoneCall().callResult.has_value());

    // The phone is gone and the game's phone script runs again.
    session.runFrames(20);
    EXPECT_EQ(session.world().phone.handset.phoneType, -1);
    EXPECT_EQ(sim::gameScript("cellphone_controller").threads, 1);
    EXPECT_EQ(results(), std::vector<int>{bm::kCallDeclined});
}

TEST_F(PhoneCallTest, AnsweringDeliversZeroAtOnceAndShowsTheConnectedScreen) {
    ring();
    session.runFrames(3);
    sim::phone::answer();
    const int answerFrame = session.frame();
    session.runFrames(1);
    ASSERT_EQ(results(), std::vector<int>{bm::kCallAnswered});
    EXPECT_EQ(delivered[0].time, 10000 + answerFrame * sim::frameMs());
    EXPECT_EQ(session.calls().last(n::STOP_PED_RINGTONE)->frame(), answerFrame);
    EXPECT_FALSE(session.world().phone.ringtone.playing);
    // The handler waits a frame for the conversation's text block; then the call is connected.
    session.runFrames(1);
    EXPECT_EQ(bm::phoneCall().callPhase, bm::CallPhase::Connected);
    EXPECT_TRUE(bm::conversationTracking().conversationActive);
    EXPECT_EQ(bm::conversationTracking().currentConversation.root, "TALK");
    EXPECT_TRUE(sim::conversationOngoing());

    // The connected screen and its soft keys, after the handler ran.
    const int handle = bm::phoneCall().phoneMovie;
    const sim::Movie* movie = sim::findMovie(handle);
    ASSERT_NE(movie, nullptr);
    const auto slots = sim::movieCallsOf(handle, "SET_DATA_SLOT");
    ASSERT_EQ(slots.size(), 2u);
    std::vector<std::string> statusLabels;
    for (const sim::Call& c : session.calls().find(n::BEGIN_TEXT_COMMAND_SCALEFORM_STRING)) {
        if (c.text(0) == "CELL_217" || c.text(0) == "CELL_219") statusLabels.push_back(c.text(0));
    }
    EXPECT_EQ(statusLabels, (std::vector<std::string>{"CELL_217", "CELL_219"}));
    const auto keys = sim::movieCallsOf(handle, "SET_SOFT_KEYS");
    ASSERT_EQ(keys.size(), 4u);
    const auto& answered = keys[2]->args;
    ASSERT_EQ(answered.size(), 10u);
    const float answeredFloats[5] = {2.0f, 0.0f, 1.0f, -1.0f, -1.0f};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(answered[k].kind, sim::MovieArgument::Kind::Float);
        EXPECT_EQ(answered[k].f, answeredFloats[k]);
    }
    for (int k = 5; k < 10; ++k) {
        EXPECT_EQ(answered[k].kind, sim::MovieArgument::Kind::Int);
        EXPECT_EQ(answered[k].i, 0);
    }
    const auto& back = keys[3]->args;
    ASSERT_EQ(back.size(), 6u);
    EXPECT_EQ(back[0].f, 3.0f);
    EXPECT_EQ(back[2].f, 6.0f);
    EXPECT_EQ(back[5].kind, sim::MovieArgument::Kind::Text);
    EXPECT_EQ(back[5].text, "CELL_202");
}

TEST_F(PhoneCallTest, SelectAndBackInTheSameFrameDeliverZeroThenOne) {
    // With the conversation's text block already loaded the handler returns within the frame; on
    // the first call it waits a frame for the block, and the back press must count all the same.
    for (const bool blockLoaded : {false, true}) {
        SCOPED_TRACE(blockLoaded ? "text block loaded" : "text block still to load");
        if (blockLoaded) bm::startConversation("V", "BLOCK", "TALK");
        delivered.clear();
        ring();
        session.runFrames(3);
        sim::phone::answer();
        sim::phone::decline();
        const int pressFrame = session.frame();
        session.runFrames(blockLoaded ? 1 : 2);
        EXPECT_EQ(results(), std::vector<int>{bm::kCallAnswered});
        EXPECT_EQ(bm::phoneCall().callPhase, bm::CallPhase::HangingUp);
        const auto back = session.calls().last(n::IS_CONTROL_JUST_PRESSED);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->frame(), pressFrame);
        ASSERT_TRUE(runUntilCallOver());
        EXPECT_EQ(results(), (std::vector<int>{bm::kCallAnswered, bm::kCallDeclined}));
        // The declined call's conversation plays to its end; then the next round starts afresh.
        ASSERT_TRUE(session.runUntil([] { return !bm::conversationTracking().conversationActive; }, 600));
        settle();
    }
}

TEST_F(PhoneCallTest, ANewCallOutlivesTheConversationOfACallDeclinedAsItWasAnswered) {
    ring();
    session.runFrames(3);
    sim::phone::answer();
    sim::phone::decline();
    session.runFrames(2);
    ASSERT_TRUE(runUntilCallOver());
    settle();
    ASSERT_TRUE(bm::conversationTracking().conversationActive);
    ASSERT_TRUE(sim::conversationOngoing());

    // The next call ends that conversation before it rings, and rings on past where it would
    // have ended.
    delivered.clear();
    ring();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(sim::conversationOngoing());
    session.runFrames(400);
    EXPECT_TRUE(bm::phoneCall().callActive);
    EXPECT_EQ(bm::phoneCall().callPhase, bm::CallPhase::Ringing);
    EXPECT_NE(session.world().phone.handset.phoneType, -1);
    EXPECT_TRUE(session.world().phone.ringtone.playing);
    sim::phone::decline();
    ASSERT_TRUE(runUntilCallOver());
    EXPECT_EQ(results(), std::vector<int>{bm::kCallDeclined});
}

TEST_F(PhoneCallTest, HangingUpWhileConnectedDeliversTwoAfterTheLowering) {
    ring();
    session.runFrames(3);
    sim::phone::answer();
    session.runFrames(10);
    ASSERT_EQ(bm::phoneCall().callPhase, bm::CallPhase::Connected);
    sim::phone::hangUp();
    session.runFrames(1);
    const std::int32_t hangUpStart = bm::phoneCall().motionStart;
    EXPECT_EQ(bm::phoneCall().callPhase, bm::CallPhase::HangingUp);
    ASSERT_TRUE(runUntilCallOver());
    EXPECT_EQ(results(), (std::vector<int>{bm::kCallAnswered, bm::kCallHungUp}));
    EXPECT_GT(delivered[1].time - hangUpStart, 247);
    EXPECT_FLOAT_EQ(delivered[1].phoneY, bm::phoneCall().loweredPose.position.y);
}

TEST_F(PhoneCallTest, AConversationEndingByItselfHangsUpWithoutAResult) {
    ring();
    session.runFrames(3);
    sim::phone::answer();
    session.runFrames(1);
    ASSERT_TRUE(session.runUntil([] { return !bm::conversationTracking().conversationActive; }, 400));
    // The frame that noticed the end began putting the phone away, stopped the conversation, ran
    // the action and is hanging up; the phone goes down over 250 ms and is put away meanwhile.
    std::size_t ended = 0;
    for (const sim::Call& c : session.calls().find(n::IS_SCRIPTED_CONVERSATION_ONGOING)) {
        if (c.resultInt() == 0) {
            ended = c.index();
            break;
        }
    }
    ASSERT_GT(ended, 0u);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(bm::phoneCall().suppressCallResult);
    EXPECT_EQ(bm::phoneCall().callPhase, bm::CallPhase::HangingUp);
    EXPECT_TRUE(session.calls().hasSubsequence({n::IS_SCRIPTED_CONVERSATION_ONGOING, n::REQUEST_SCALEFORM_MOVIE,
                                                n::STOP_SCRIPTED_CONVERSATION, n::PLAY_SOUND_FRONTEND},
                                               ended));
    // The phone leaves the hand in a later frame.
    EXPECT_FALSE(session.calls().first(n::DESTROY_MOBILE_PHONE));
    const std::int32_t hangUpStart = bm::phoneCall().motionStart;
    EXPECT_TRUE(bm::phoneCall().callActive);
    ASSERT_TRUE(runUntilCallOver());
    EXPECT_GT(lastFrameTime() - hangUpStart, 247);
    EXPECT_LE(lastFrameTime() - hangUpStart, 247 + sim::frameMs());
    EXPECT_EQ(results(), std::vector<int>{bm::kCallAnswered});
    EXPECT_FALSE(bm::phoneCall().suppressCallResult);
    EXPECT_TRUE(bm::conversationTracking().currentConversation.root.empty());
    ASSERT_TRUE(session.calls().first(n::DESTROY_MOBILE_PHONE));
    EXPECT_GT(session.calls().first(n::DESTROY_MOBILE_PHONE)->frame(), session.calls().at(ended).frame());
    session.runFrames(30);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(results(), std::vector<int>{bm::kCallAnswered});
}

TEST_F(PhoneCallTest, FirstMotionTakes350AndEveryLaterOne250) {
    const std::vector<int> durations = {350, 250, 250};
    for (int call = 0; call < 3; ++call) {
        ring();
        const std::int32_t start = bm::phoneCall().motionStart;
        ASSERT_TRUE(session.runUntil([] { return bm::phoneCall().phoneMotion == bm::PhoneMotion::Still; }, 100));
        const float threshold = 0.99f * static_cast<float>(durations[static_cast<std::size_t>(call)]);
        const std::int32_t ended = lastFrameTime() - start;
        EXPECT_GT(static_cast<float>(ended), threshold) << "call " << call;
        EXPECT_LE(static_cast<float>(ended - sim::frameMs()), threshold) << "call " << call;
        // The raise ends exactly in the raised pose.
        const auto& hand = session.world().phone.handset;
        EXPECT_FLOAT_EQ(hand.position[1], bm::phoneCall().raisedPose.position.y);
        EXPECT_FLOAT_EQ(hand.rotation[0], -90.0f);
        sim::phone::decline();
        ASSERT_TRUE(runUntilCallOver());
        settle();
    }
}

TEST_F(PhoneCallTest, RaisingEasesWithOvershootAndLoweringIsLinear) {
    ring();
    const bm::PhoneCall& call = bm::phoneCall();
    const auto positions = [&] { return session.calls().find(n::SET_MOBILE_PHONE_POSITION); };
    session.runUntil([&] { return call.phoneMotion == bm::PhoneMotion::Still; }, 100);
    bool overshot = false;
    for (const sim::Call& c : session.calls().find(n::SET_MOBILE_PHONE_ROTATION)) {
        const float t = static_cast<float>(10000 + c.frame() * sim::frameMs() - call.motionStart) / 350.0f;
        if (t > 0.99f) continue;
        const float u = t - 1.0f;
        const float f = 1.0f + u * u * (1.670158f * u + 0.670158f);
        EXPECT_NEAR(c.f(0), -90.0f * (2.0f - f), 1e-3f) << "t " << t;
        EXPECT_EQ(c.i(3), 0);
        if (f > 1.0f) overshot = true;
    }
    EXPECT_TRUE(overshot);
    for (const sim::Call& c : positions()) {
        const float t = static_cast<float>(10000 + c.frame() * sim::frameMs() - call.motionStart) / 350.0f;
        if (t > 0.99f) continue;
        const float u = t - 1.0f;
        const float f = 1.0f + u * u * (1.670158f * u + 0.670158f);
        const float lowY = call.loweredPose.position.y, highY = call.raisedPose.position.y;
        EXPECT_NEAR(c.f(1), lowY + (highY - lowY) * f, 1e-3f);
    }

    sim::phone::decline();
    session.runFrames(1);
    const std::size_t rotationsBefore = session.calls().count(n::SET_MOBILE_PHONE_ROTATION);
    const std::size_t from = session.calls().size();
    ASSERT_TRUE(runUntilCallOver());
    int lowering = 0;
    for (const sim::Call& c : positions()) {
        if (c.index() < from) continue;
        const float t = static_cast<float>(10000 + c.frame() * sim::frameMs() - call.motionStart) / 250.0f;
        if (t > 0.99f) continue;
        const float highY = call.raisedPose.position.y, lowY = call.loweredPose.position.y;
        EXPECT_NEAR(c.f(1), highY + (lowY - highY) * t, 1e-3f);
        ++lowering;
    }
    EXPECT_GT(lowering, 3);
    // Lowering sets only the position, until the end pose with its rotation.
    EXPECT_EQ(session.calls().count(n::SET_MOBILE_PHONE_ROTATION), rotationsBefore + 1);
    EXPECT_FLOAT_EQ(session.world().phone.handset.rotation[1], -130.0f);
}

TEST_F(PhoneCallTest, PosesFollowTheDisplayFlagAndScale) {
    struct Case {
        bool hiDef;
        float raised[3];
        float lowered[3];
    };
    const float s = 0.9f;
    const std::vector<Case> cases = {{true, {s * 117.2f, s * -53.3f, -113.0f}, {s * 117.2f, s * -158.8f, -113.0f}},
                                     {false, {s * 85.7f, s * -35.3f, -91.5f}, {s * 85.7f, s * -121.8f, -91.5f}}};
    for (const Case& c : cases) {
        session.world().phone.handset.hiDef = c.hiDef;
        session.world().phone.handset.safeZone = s;
        bm::startPhoneMotion(bm::PhoneMotion::Raising);
        const bm::Transform& up = bm::phoneCall().raisedPose;
        const bm::Transform& down = bm::phoneCall().loweredPose;
        EXPECT_FLOAT_EQ(up.position.x, c.raised[0]);
        EXPECT_FLOAT_EQ(up.position.y, c.raised[1]);
        EXPECT_FLOAT_EQ(up.position.z, c.raised[2]);
        EXPECT_FLOAT_EQ(down.position.x, c.lowered[0]);
        EXPECT_FLOAT_EQ(down.position.y, c.lowered[1]);
        EXPECT_FLOAT_EQ(down.position.z, c.lowered[2]);
        EXPECT_EQ(up.rotation.x, -90.0f);
        EXPECT_EQ(up.rotation.y, 0.0f);
        EXPECT_EQ(down.rotation.y, -130.0f);
    }
}

TEST_F(PhoneCallTest, TheCallStartsTheScreenWithItsExactMethods) {
    sim::setScriptThreads("cellphone_controller", 0);
    ring();
    const std::uint64_t phoneHash = sim::labelHash("cellphone_controller");
    EXPECT_EQ(static_cast<std::uint32_t>(
                  session.calls().first(n::GET_NUMBER_OF_THREADS_RUNNING_THE_SCRIPT_WITH_THIS_HASH)->slot(0)),
              phoneHash);
    EXPECT_EQ(bm::phoneScriptHash(), phoneHash);
    const auto started = session.calls().first(n::START_NEW_SCRIPT);
    ASSERT_TRUE(started);
    EXPECT_EQ(started->text(0), "cellphone_controller");
    EXPECT_EQ(started->i(1), 1424);
    EXPECT_EQ(session.world().phone.handset.phoneType, 0);

    const int handle = bm::phoneCall().phoneMovie;
    const sim::Movie* movie = sim::findMovie(handle);
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->name, "cellphone_ifruit");
    EXPECT_FALSE(movie->released);
    std::vector<std::string> methods;
    for (const sim::MovieMethodCall& c : sim::movieCalls(handle)) methods.push_back(c.method);
    EXPECT_EQ(methods, (std::vector<std::string>{"SET_SLEEP_MODE", "DISPLAY_VIEW", "CELLPHONE_APP", "SET_SOFT_KEYS",
                                                 "SET_SOFT_KEYS", "SET_DATA_SLOT", "DISPLAY_VIEW"}));
    using K = sim::MovieArgument::Kind;
    const auto describe = [](const sim::MovieMethodCall& c) {
        std::string out;
        for (const sim::MovieArgument& a : c.args) {
            // Appended piece by piece: GCC 12 reports a false overlap in "f" + std::string&&.
            if (a.kind == K::Float) out.append("f").append(std::to_string(a.f).substr(0, 4)).append(" ");
            if (a.kind == K::Int) out.append("i").append(std::to_string(a.i)).append(" ");
            if (a.kind == K::Text) out += "t" + a.text + " ";
        }
        return out;
    };
    const std::vector<std::string> expected = {"f0.00 ",
                                               "f1.00 ",
                                               "f4.00 tCALLSCREEN f1.00 ",
                                               "f2.00 f1.00 f5.00 f-1.0 f-1.0 tCELL_203 ",
                                               "f3.00 f1.00 f6.00 f-1.0 f-1.0 tCELL_204 ",
                                               "i4 i0 i3 tLJT tchar_ljt t ",
                                               "i4 "};
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(describe(sim::movieCalls(handle)[k]), expected[k]) << k;
    // The name goes in as a phone-number component, the picture under the label CELL_2000.
    const auto number = session.calls().first(n::ADD_TEXT_COMPONENT_SUBSTRING_PHONE_NUMBER);
    EXPECT_EQ(number->text(0), "LJT");
    EXPECT_EQ(number->i(1), -1);
    EXPECT_TRUE(session.calls().hasSubsequence(
        {n::BEGIN_TEXT_COMMAND_SCALEFORM_STRING, n::ADD_TEXT_COMPONENT_SUBSTRING_PHONE_NUMBER,
         n::END_TEXT_COMMAND_SCALEFORM_STRING, n::BEGIN_TEXT_COMMAND_SCALEFORM_STRING,
         n::ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME, n::END_TEXT_COMMAND_SCALEFORM_STRING,
         n::BEGIN_TEXT_COMMAND_SCALEFORM_STRING, n::END_TEXT_COMMAND_SCALEFORM_STRING, n::END_SCALEFORM_MOVIE_METHOD}));
    // Raising, then ringing on the player's ped.
    const auto ringtone = session.calls().last(n::PLAY_PED_RINGTONE);
    EXPECT_EQ(ringtone->text(0), "PHONE_GENERIC_RING_01");
    EXPECT_EQ(ringtone->i(1), session.world().playerPed);
    EXPECT_EQ(ringtone->i(2), 1);
    EXPECT_EQ(bm::phoneCall().phoneMotion, bm::PhoneMotion::Raising);

    // A running phone script is not started a second time.
    sim::phone::decline();
    ASSERT_TRUE(runUntilCallOver());
    settle();
    const std::size_t starts = session.calls().count(n::START_NEW_SCRIPT);
    ring();
    EXPECT_EQ(session.calls().count(n::START_NEW_SCRIPT), starts);
}

TEST_F(PhoneCallTest, EveryFrameOfTheCallKeepsTheGamesPhoneAway) {
    ring();
    session.runFrames(2);
    // The session's number is that of the frame about to run, so the last complete frame is one
    // less.
    const int frame = session.frame() - 1;
    std::vector<std::uint64_t> frameCalls;
    for (const sim::Call& c : session.calls().inFrame(frame)) frameCalls.push_back(c.hash());
    const std::vector<std::uint64_t> expected = {n::DISABLE_CONTROL_ACTION,
                                                 n::TERMINATE_ALL_SCRIPTS_WITH_THIS_NAME,
                                                 n::TERMINATE_ALL_SCRIPTS_WITH_THIS_NAME,
                                                 n::HIDE_HUD_COMPONENT_THIS_FRAME,
                                                 n::HIDE_HUD_COMPONENT_THIS_FRAME,
                                                 n::HIDE_HUD_COMPONENT_THIS_FRAME,
                                                 n::HIDE_HUD_COMPONENT_THIS_FRAME,
                                                 n::SET_TEXT_RENDER_ID,
                                                 n::GET_CLOCK_HOURS,
                                                 n::GET_CLOCK_MINUTES,
                                                 n::TO_FLOAT,
                                                 n::TO_FLOAT,
                                                 n::GET_CLOCK_DAY_OF_WEEK,
                                                 n::BEGIN_SCALEFORM_MOVIE_METHOD};
    std::vector<std::uint64_t> head;
    // Collecting starts at the first disabled control, so whatever the frame logs before it does
    // not matter. It stops after as many calls as are expected, which leaves the rest of the frame
    // unchecked.
    bool inside = false;
    for (std::uint64_t h : frameCalls) {
        if (h == n::DISABLE_CONTROL_ACTION) inside = true;
        if (inside && head.size() < expected.size()) head.push_back(h);
    }
    EXPECT_EQ(head, expected);
    std::vector<std::string> terminated;
    std::vector<int> hidden;
    for (const sim::Call& c : session.calls().inFrame(frame)) {
        if (c.hash() == n::TERMINATE_ALL_SCRIPTS_WITH_THIS_NAME) terminated.push_back(c.text(0));
        if (c.hash() == n::HIDE_HUD_COMPONENT_THIS_FRAME) hidden.push_back(c.i(0));
        if (c.hash() == n::DISABLE_CONTROL_ACTION) {
            EXPECT_EQ((std::vector<int>{c.i(0), c.i(1), c.i(2)}), (std::vector<int>{2, 176, 0}));
        }
        if (c.hash() == n::SET_TEXT_RENDER_ID) {
            EXPECT_EQ(c.i(0), 0);
        }
        if (c.hash() == n::DRAW_SCALEFORM_MOVIE) {
            // This check runs only if a draw call was logged; the drawn frame compared after the
            // loop covers the phone itself.
            EXPECT_EQ(c.i(0), bm::phoneCall().phoneMovie);
            EXPECT_EQ((std::vector<float>{c.f(1), c.f(2), c.f(3), c.f(4)}),
                      (std::vector<float>{0.1f, 0.179f, 0.2f, 0.356f}));
            EXPECT_EQ((std::vector<int>{c.i(5), c.i(6), c.i(7), c.i(8), c.i(9)}),
                      (std::vector<int>{255, 255, 255, 255, 0}));
        }
    }
    EXPECT_EQ(terminated, (std::vector<std::string>{"cellphone_flashhand", "appcontacts"}));
    EXPECT_EQ(hidden, (std::vector<int>{6, 7, 8, 9}));
    EXPECT_EQ(session.world().phone.handset.drawnFrame, frame);
    // Select is disabled for the game: it does not see the press, only the phone does.
    sim::phone::answer();
    session.runFrames(1);
    const auto pressed = session.calls().last(n::IS_DISABLED_CONTROL_JUST_PRESSED);
    EXPECT_EQ(pressed->resultInt(), 1);
}

TEST_F(PhoneCallTest, ThePhoneFollowsThePlayerCharacter) {
    struct Case {
        std::uint32_t model;
        int phoneType;
        std::string ringtone, soundSet, movie;
    };
    // The type numbers do not follow the ringtone numbers: the second model has type 2 with
    // ringtone 02, the third has type 1 with ringtone 03. The fourth model gets the same set as
    // the first.
    const std::vector<Case> cases = {
        {0x0D7114C9u, 0, "PHONE_GENERIC_RING_01", "Phone_SoundSet_Michael", "cellphone_ifruit"},
        {0x9B22DBAFu, 2, "PHONE_GENERIC_RING_02", "Phone_SoundSet_Franklin", "cellphone_badger"},
        {0x9B810FA2u, 1, "PHONE_GENERIC_RING_03", "Phone_SoundSet_Trevor", "cellphone_facade"},
        {0x705E61F2u, 0, "PHONE_GENERIC_RING_01", "Phone_SoundSet_Michael", "cellphone_ifruit"},
    };
    for (const Case& c : cases) {
        // The model is changed between calls and must be looked up again at each ring, not kept
        // from the first one.
        sim::player().model = c.model;
        ring();
        EXPECT_EQ(session.world().phone.handset.phoneType, c.phoneType);
        EXPECT_EQ(session.world().phone.ringtone.name, c.ringtone);
        EXPECT_EQ(bm::phoneCall().phoneSoundSet, c.soundSet);
        EXPECT_EQ(sim::findMovie(bm::phoneCall().phoneMovie)->name, c.movie);
        sim::phone::decline();
        ASSERT_TRUE(runUntilCallOver());
        settle();
        EXPECT_EQ(session.calls().last(n::PLAY_SOUND_FRONTEND)->text(2), c.soundSet);
    }
}

TEST_F(PhoneCallTest, TitleBarShowsTheClockAndTheDay) {
    session.world().phone.clock.hour = 13;
    session.world().phone.clock.minute = 5;
    ring();
    // Days 0 to 6 map to CELL_920 plus the day, so day 3 gives CELL_923. Values outside that
    // range, here 7 and -1, fall back to CELL_206.
    const std::vector<std::pair<int, std::string>> days = {{0, "CELL_920"}, {1, "CELL_921"}, {2, "CELL_922"},
                                                           {3, "CELL_923"}, {4, "CELL_924"}, {5, "CELL_925"},
                                                           {6, "CELL_926"}, {7, "CELL_206"}, {-1, "CELL_206"}};
    for (const auto& [day, label] : days) {
        // The day changes while the same call keeps ringing. One frame later the newest title bar
        // must show it, so the bar is filled anew as frames pass and not just when the screen
        // opens.
        session.world().phone.clock.dayOfWeek = day;
        session.runFrames(1);
        const auto bars = sim::movieCallsOf(bm::phoneCall().phoneMovie, "SET_TITLEBAR_TIME");
        ASSERT_FALSE(bars.empty());
        const auto& args = bars.back()->args;
        ASSERT_EQ(args.size(), 10u);
        // The clock goes in as plain numbers, 13 and 5, without a leading zero. Three floats of -1
        // follow, then the day's label and four integer zeros.
        EXPECT_EQ(args[0].f, 13.0f);
        EXPECT_EQ(args[1].f, 5.0f);
        for (int k = 2; k < 5; ++k) EXPECT_EQ(args[k].f, -1.0f);
        EXPECT_EQ(args[5].kind, sim::MovieArgument::Kind::Text);
        EXPECT_EQ(args[5].text, label) << "day " << day;
        for (int k = 6; k < 10; ++k) {
            EXPECT_EQ(args[k].kind, sim::MovieArgument::Kind::Int);
            EXPECT_EQ(args[k].i, 0);
        }
    }
}

// The phone is put away a step a frame, the script's every frame running as usual meanwhile: the
// screen shut down, a frame later the phone out of the hand and the game's phone script
// terminated, a frame after that the script requested, started once loaded and let go, and 100 ms
// after the start the phone controls given back.
TEST_F(PhoneCallTest, ClosingThePhoneRestartsTheGamesPhoneScript) {
    const std::size_t from = session.calls().size();
    const int frame = session.frame();
    bm::closePhone();
    EXPECT_EQ(session.frame(), frame) << "closing the phone holds nothing";
    ASSERT_TRUE(session.runUntil([] { return bm::phonePutAway(); }, 60));
    EXPECT_TRUE(session.calls().hasSubsequence(
        {n::REQUEST_SCALEFORM_MOVIE, n::HAS_SCALEFORM_MOVIE_LOADED, n::CALL_SCALEFORM_MOVIE_METHOD,
         n::END_SCALEFORM_MOVIE_METHOD, n::DESTROY_MOBILE_PHONE, n::TERMINATE_ALL_SCRIPTS_WITH_THIS_NAME,
         n::REQUEST_SCRIPT, n::HAS_SCRIPT_LOADED, n::HAS_SCRIPT_LOADED, n::START_NEW_SCRIPT,
         n::SET_SCRIPT_AS_NO_LONGER_NEEDED, n::ENABLE_CONTROL_ACTION, n::ENABLE_CONTROL_ACTION},
        from));
    const auto shutdown = session.calls().last(n::CALL_SCALEFORM_MOVIE_METHOD);
    EXPECT_EQ(shutdown->text(1), "SHUTDOWN_MOVIE");
    // The phone is gone a frame after the shutdown; the script is asked for a frame after that and
    // started in the frame it has loaded.
    EXPECT_EQ(session.calls().last(n::DESTROY_MOBILE_PHONE)->frame(), shutdown->frame() + 1);
    const auto terminated = session.calls().last(n::TERMINATE_ALL_SCRIPTS_WITH_THIS_NAME);
    EXPECT_EQ(terminated->text(0), "cellphone_controller");
    const auto requested = session.calls().last(n::REQUEST_SCRIPT);
    EXPECT_EQ(requested->frame(), terminated->frame() + 1);
    EXPECT_EQ(requested->text(0), "cellphone_controller");
    const auto restart = session.calls().last(n::START_NEW_SCRIPT);
    EXPECT_EQ(restart->frame(), requested->frame() + 1);
    EXPECT_EQ(restart->text(0), "cellphone_controller");
    EXPECT_EQ(restart->i(1), 1424);
    EXPECT_NE(restart->resultInt(), 0);
    const auto released = session.calls().last(n::SET_SCRIPT_AS_NO_LONGER_NEEDED);
    EXPECT_EQ(released->text(0), "cellphone_controller");
    EXPECT_EQ(released->frame(), restart->frame());
    EXPECT_EQ(sim::gameScript("cellphone_controller").threads, 1);
    EXPECT_FALSE(sim::gameScript("cellphone_controller").requested);
    const auto enables = session.calls().find(n::ENABLE_CONTROL_ACTION);
    ASSERT_EQ(enables.size(), 2u);
    EXPECT_EQ((std::vector<int>{enables[0].i(0), enables[0].i(1), enables[0].i(2)}), (std::vector<int>{2, 27, 0}));
    EXPECT_EQ((std::vector<int>{enables[1].i(0), enables[1].i(1), enables[1].i(2)}), (std::vector<int>{2, 176, 0}));
    EXPECT_GE(enables[0].frame() * sim::frameMs() - restart->frame() * sim::frameMs(), 100);
    EXPECT_LT(enables[0].frame() * sim::frameMs() - restart->frame() * sim::frameMs(), 100 + sim::frameMs());
    // Every frame of it was a whole frame of the script: its frame update began each one.
    for (int f = shutdown->frame(); f <= enables[1].frame(); ++f) {
        bool updated = false;
        for (const sim::Call& c : session.calls().inFrame(f)) updated = updated || c.hash() == n::PLAYER_PED_ID;
        EXPECT_TRUE(updated) << "frame " << f;
    }
}

// A phone script that does not load within 2 s of game time: the request is let go, a log line
// says so once, the phone is not left waiting, and the next call's end tries again.
TEST_F(PhoneCallTest, APhoneScriptThatNeverLoadsIsLoggedOnceAndTriedAgainAtTheNextCallsEnd) {
    sim::GameScript& script = sim::gameScript("cellphone_controller");
    script.neverLoads = true;
    const std::string logged = "Game script cellphone_controller did not load within 2 s";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const std::size_t from = session.calls().size();
        ring();
        session.runFrames(3);
        sim::phone::decline();
        ASSERT_TRUE(session.runUntil([] { return bm::phonePutAway(); }, 400));
        EXPECT_EQ(script.threads, 0);
        EXPECT_FALSE(script.requested);
        // One request a call end (the put-aways after a failed one leave the script), asked about
        // once a frame for 2 s, then let go; never started.
        std::vector<sim::Call> requests, asked;
        for (const sim::Call& c : session.calls().find(n::REQUEST_SCRIPT))
            if (c.index() >= from) requests.push_back(c);
        for (const sim::Call& c : session.calls().find(n::HAS_SCRIPT_LOADED))
            if (c.index() >= requests.back().index()) asked.push_back(c);
        // In the second round the script did not run when the call began: the call start asks for
        // it, and the call's end waits on that same request.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].index() < session.calls().last(n::CREATE_MOBILE_PHONE)->index(), round == 1);
        const std::int32_t waited = (asked.back().frame() - requests.back().frame()) * sim::frameMs();
        EXPECT_GE(waited, bm::kPhoneScriptLoadLimitMs);
        EXPECT_LT(waited, bm::kPhoneScriptLoadLimitMs + 2 * sim::frameMs());
        EXPECT_EQ(session.calls().count(n::START_NEW_SCRIPT), 0u);
        EXPECT_GT(session.calls().last(n::SET_SCRIPT_AS_NO_LONGER_NEEDED)->index(), asked.back().index());
        EXPECT_EQ(timesLogged(logged), 1);
    }
    // The game has it again: the next call starts it while ringing, and its end restarts it.
    script.neverLoads = false;
    ring();
    session.runFrames(3);
    EXPECT_EQ(script.threads, 1);
    sim::phone::decline();
    ASSERT_TRUE(session.runUntil([] { return bm::phonePutAway(); }, 400));
    EXPECT_EQ(script.threads, 1);
    EXPECT_EQ(script.starts, 3) << "the call start's, and one for each of the end's two put-aways";
}

// A start the game refuses (it answers 0) is logged once and left until the next call's end.
TEST_F(PhoneCallTest, AStartTheGameRefusesIsLoggedAndTriedAgainAtTheNextCallsEnd) {
    sim::GameScript& script = sim::gameScript("cellphone_controller");
    script.refusesStart = true;
    ring();
    session.runFrames(3);
    sim::phone::decline();
    ASSERT_TRUE(session.runUntil([] { return bm::phonePutAway(); }, 400));
    EXPECT_EQ(session.calls().count(n::START_NEW_SCRIPT), 1u) << "the second put-away leaves it";
    EXPECT_EQ(session.calls().last(n::START_NEW_SCRIPT)->resultInt(), 0);
    EXPECT_FALSE(script.requested);
    const std::string logged = "Game script cellphone_controller did not start";
    EXPECT_EQ(timesLogged(logged), 1);
    script.refusesStart = false;
    ring();
    session.runFrames(3);
    sim::phone::decline();
    ASSERT_TRUE(session.runUntil([] { return bm::phonePutAway(); }, 400));
    EXPECT_EQ(script.threads, 1);
    EXPECT_EQ(timesLogged(logged), 1);
}

// A call started while the last one's phone is still being put away: that put-away is finished
// first, so the new call's phone stays in the hand.
TEST_F(PhoneCallTest, ACallStartedWhileThePhoneIsPutAwayKeepsItsPhone) {
    ring();
    session.runFrames(3);
    sim::phone::decline();
    ASSERT_TRUE(runUntilCallOver());
    ASSERT_FALSE(bm::phonePutAway());
    ring();
    const auto created = session.calls().last(n::CREATE_MOBILE_PHONE);
    EXPECT_LT(session.calls().last(n::DESTROY_MOBILE_PHONE)->index(), created->index());
    EXPECT_LT(session.calls().last(n::ENABLE_CONTROL_ACTION)->index(), created->index());
    session.runFrames(40);
    EXPECT_EQ(bm::phoneCall().callPhase, bm::CallPhase::Ringing);
    EXPECT_NE(session.world().phone.handset.phoneType, -1);
    EXPECT_LT(session.calls().last(n::DESTROY_MOBILE_PHONE)->index(), created->index());
    const sim::Movie* movie = sim::findMovie(bm::phoneCall().phoneMovie);
    ASSERT_NE(movie, nullptr);
    EXPECT_FALSE(movie->released);
    sim::phone::decline();
    ASSERT_TRUE(session.runUntil([] { return bm::phonePutAway(); }, 400));
}

// A fault in a call of the put-away ends that frame's step, and the put-away goes on from the next
// step. Whichever call fails, in the first of the decline's two put-aways or in the second, the
// game never runs two phone scripts, the request is let go, and the phone ends up put away with
// the phone script running.
struct PutAwayFault {
    std::uint64_t native;
    const char* name;
    int passing;  // calls of it let pass first
};

void PrintTo(const PutAwayFault& f, std::ostream* os) { *os << f.name << " after " << f.passing; }

class PhonePutAwayFault : public PhoneCallTest, public ::testing::WithParamInterface<PutAwayFault> {};

TEST_P(PhonePutAwayFault, NeverStartsThePhoneScriptTwiceAndEndsPutAway) {
    const sim::GameScript& script = sim::gameScript("cellphone_controller");
    ring();
    session.runFrames(3);
    sim::phone::decline();
    sim::injectFault(GetParam().native, GetParam().passing);
    int most = script.threads;
    ASSERT_TRUE(session.runUntil(
        [&] {
            most = std::max(most, script.threads);
            return bm::phonePutAway();
        },
        400));
    EXPECT_EQ(sim::pendingFaults(), 0) << "the fault was never thrown";
    EXPECT_LE(most, 1);
    EXPECT_EQ(script.threads, 1);
    EXPECT_FALSE(script.requested);
    EXPECT_EQ(session.world().phone.handset.phoneType, -1);
}

#define BM_PUT_AWAY_FAULT(native, passing) \
    PutAwayFault { n::native, #native, passing }

INSTANTIATE_TEST_SUITE_P(
    Calls, PhonePutAwayFault,
    ::testing::Values(BM_PUT_AWAY_FAULT(HAS_SCALEFORM_MOVIE_LOADED, 0),
                      BM_PUT_AWAY_FAULT(HAS_SCALEFORM_MOVIE_LOADED, 1),
                      BM_PUT_AWAY_FAULT(CALL_SCALEFORM_MOVIE_METHOD, 0), BM_PUT_AWAY_FAULT(DESTROY_MOBILE_PHONE, 0),
                      BM_PUT_AWAY_FAULT(DESTROY_MOBILE_PHONE, 1), BM_PUT_AWAY_FAULT(REQUEST_SCRIPT, 0),
                      BM_PUT_AWAY_FAULT(REQUEST_SCRIPT, 1), BM_PUT_AWAY_FAULT(HAS_SCRIPT_LOADED, 0),
                      BM_PUT_AWAY_FAULT(HAS_SCRIPT_LOADED, 2),
                      BM_PUT_AWAY_FAULT(GET_NUMBER_OF_THREADS_RUNNING_THE_SCRIPT_WITH_THIS_HASH, 0),
                      BM_PUT_AWAY_FAULT(START_NEW_SCRIPT, 0), BM_PUT_AWAY_FAULT(START_NEW_SCRIPT, 1),
                      BM_PUT_AWAY_FAULT(SET_SCRIPT_AS_NO_LONGER_NEEDED, 0),
                      BM_PUT_AWAY_FAULT(SET_SCRIPT_AS_NO_LONGER_NEEDED, 1), BM_PUT_AWAY_FAULT(ENABLE_CONTROL_ACTION, 0),
                      BM_PUT_AWAY_FAULT(ENABLE_CONTROL_ACTION, 2)),
    [](const ::testing::TestParamInfo<PutAwayFault>& info) {
        return std::string(info.param.name) + "After" + std::to_string(info.param.passing);
    });

TEST_F(PhoneCallTest, HangingUpWithoutACallOnlyClosesThePhone) {
    bm::hangUpCall();
    EXPECT_EQ(bm::phoneCall().callPhase, bm::CallPhase::HangingUp);
    EXPECT_FALSE(bm::phoneCall().callActive);
    EXPECT_EQ(bm::phoneCall().motionDuration, 250);
    EXPECT_EQ(session.calls().last(n::PLAY_SOUND_FRONTEND)->text(1), "Hang_Up");
    session.runFrames(30);
    EXPECT_EQ(bm::phoneCall().callPhase, bm::CallPhase::HangingUp);
    // The next call rings as usual.
    ring();
    EXPECT_EQ(bm::phoneCall().callPhase, bm::CallPhase::Ringing);
    sim::phone::answer();
    session.runFrames(1);
    EXPECT_EQ(results(), std::vector<int>{bm::kCallAnswered});
}

}  // namespace
