// The game's rules as the simulator holds them: each kind of handle from its own range, and each
// call the game could not honour a rule fault of its own rule (and no other), while the questions
// the game answers for any handle, and the natives called as the game's own scripts call them,
// are none.
#include "world/rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "host/invoke.h"
#include "missions/guarded_yard_mission.h"
#include "scenarios/scenario.h"
#include "sim_fixture.h"
#include "world/cameras.h"
#include "world/frontend.h"
#include "world/ped_state.h"
#include "world/world.h"

namespace {

namespace n = bm::native;
using bm::invoke;

// A native call that breaks a rule is recorded in sim::ruleFaults(). Announcing the rule with
// sim::expectRuleFault() keeps the fault out of session.problems(); an unannounced fault, or an
// announcement no fault answers, shows up there as a problem.
class Rules : public SimTest {
protected:
    // The ped is made directly in the simulated world, so its model need not be loaded first. The
    // missionEntity flag marks it as the script's own; without it DELETE_PED would be a NotOwned
    // fault.
    static int heldPed() {
        const int ped = sim::createEntity(sim::EntityKind::Ped, 0x4F46D607u, sim::Vec3{1, 1, 1});
        sim::findEntity(ped)->missionEntity = true;
        return ped;
    }
    static int blip() { return invoke<int>(n::ADD_BLIP_FOR_COORD, 1.0f, 2.0f, 3.0f); }
};

TEST_F(Rules, EachKindOfHandleComesFromItsOwnRange) {
    // Marks the model as loaded. Without this entry the creations below would break the
    // ModelNotLoaded rule, as the 0x5555 object does in the next test.
    session.world().streaming.models[0x1234u] = sim::ModelRequest{0, 0, 1, false};
    const struct {
        const char* name;
        int handle;
        sim::HandleKind kind;
    } made[] = {
        {"ped", invoke<int>(n::CREATE_PED, 26, 0x1234u, 0.0f, 0.0f, 0.0f, 0.0f, false, true), sim::HandleKind::Ped},
        {"vehicle", invoke<int>(n::CREATE_VEHICLE, 0x1234u, 0.0f, 0.0f, 0.0f, 0.0f, true, true, false),
         sim::HandleKind::Vehicle},
        {"object", invoke<int>(n::CREATE_OBJECT, 0x1234u, 0.0f, 0.0f, 0.0f, true, true, false),
         sim::HandleKind::Object},
        {"portable pickup (an object)",
         invoke<int>(n::CREATE_PORTABLE_PICKUP, 0x4B5259BEu, 0.0f, 0.0f, 0.0f, 0, 0x1234u), sim::HandleKind::Object},
        {"pickup",
         invoke<int>(n::CREATE_PICKUP_ROTATE, 0x80AB931Cu, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 8, -1, 2, true, 0),
         sim::HandleKind::Pickup},
        {"blip", blip(), sim::HandleKind::Blip},
        {"camera", invoke<int>(n::CREATE_CAM, "DEFAULT_SCRIPTED_CAMERA", true), sim::HandleKind::Camera},
    };
    for (const auto& m : made) {
        EXPECT_EQ(sim::kindOfHandle(m.handle), m.kind) << m.name << " " << m.handle;
        // A kind's range is half open: its first handle belongs to it, and first plus kHandleRange
        // is already outside.
        EXPECT_GE(m.handle, sim::firstHandle(m.kind)) << m.name;
        EXPECT_LT(m.handle, sim::firstHandle(m.kind) + sim::kHandleRange) << m.name;
    }
    EXPECT_EQ(sim::kindOfHandle(session.world().playerPed), sim::HandleKind::Ped);
    EXPECT_TRUE(sim::ruleFaults().empty());
    // Index 6 is the camera row, so a row added above it must move this index too. The camera is
    // destroyed because one left over when a session ends is a fault of its own.
    int camera = made[6].handle;
    invoke(n::DESTROY_CAM, camera, false);
}

TEST_F(Rules, EachCallTheGameCannotHonourIsAFaultOfItsRule) {
    const struct {
        const char* name;
        std::function<void()> call;
        sim::Rule rule;
        const char* native;
    } cases[] = {
        {"a deleted ped",
         [] {
             int ped = heldPed();
             const int gone = ped;
             invoke(n::DELETE_PED, &ped);
             invoke<int>(n::GET_ENTITY_HEALTH, gone);
         },
         sim::Rule::DeadHandle, "GET_ENTITY_HEALTH"},
        {"blip 0", [] { invoke(n::SET_BLIP_SPRITE, 0, 1); }, sim::Rule::DeadHandle, "SET_BLIP_SPRITE"},
        {"a release given 0",
         [] {
             int none = 0;
             invoke(n::SET_VEHICLE_AS_NO_LONGER_NEEDED, &none);
         },
         sim::Rule::DeadHandle, "SET_VEHICLE_AS_NO_LONGER_NEEDED"},
        {"a blip where an entity goes", [] { invoke<bm::GameVector>(n::GET_ENTITY_COORDS, blip(), 1); },
         sim::Rule::WrongKind, "GET_ENTITY_COORDS"},
        {"an object asked whether it has made its pickup object",
         [] {
             sim::world().streaming.models[0x1234u] = sim::ModelRequest{0, 0, 1, false};
             const int object = invoke<int>(n::CREATE_OBJECT, 0x1234u, 0.0f, 0.0f, 0.0f, true, true, false);
             EXPECT_FALSE(invoke<bool>(n::DOES_PICKUP_OBJECT_EXIST, object));
         },
         sim::Rule::WrongKind, "DOES_PICKUP_OBJECT_EXIST"},
        {"a ped asked for its pickup's object", [] { invoke<int>(n::GET_PICKUP_OBJECT, heldPed()); },
         sim::Rule::WrongKind, "GET_PICKUP_OBJECT"},
        {"a removed pickup asked whether it was collected",
         [] {
             const int pickup = invoke<int>(n::CREATE_PICKUP_ROTATE, 0x80AB931Cu, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 8,
                                            -1, 2, true, 0);
             invoke(n::REMOVE_PICKUP, pickup);
             invoke<bool>(n::HAS_PICKUP_BEEN_COLLECTED, pickup);
         },
         sim::Rule::DeadHandle, "HAS_PICKUP_BEEN_COLLECTED"},
        {"a removed blip",
         [] {
             int b = blip();
             const int gone = b;
             invoke(n::REMOVE_BLIP, &b);
             invoke(n::SET_BLIP_COLOUR, gone, 3);
         },
         sim::Rule::RemovedBlipOrCamera, "SET_BLIP_COLOUR"},
        {"a destroyed camera",
         [] {
             const int cam = invoke<int>(n::CREATE_CAM, "DEFAULT_SCRIPTED_CAMERA", true);
             invoke(n::DESTROY_CAM, cam, false);
             invoke(n::SET_CAM_ACTIVE, cam, true);
         },
         sim::Rule::RemovedBlipOrCamera, "SET_CAM_ACTIVE"},
        {"an object from a model not loaded",
         [] { EXPECT_EQ(invoke<int>(n::CREATE_OBJECT, 0x5555u, 0.0f, 0.0f, 0.0f, true, true, false), 0); },
         sim::Rule::ModelNotLoaded, "CREATE_OBJECT"},
        {"a sprite of a dictionary not loaded",
         [] {
             invoke(n::DRAW_SPRITE, "no_such_dict", "tile", 0.5f, 0.5f, 0.1f, 0.1f, 0.0f, 255, 255, 255, 255, false, 0);
         },
         sim::Rule::AssetNotLoaded, "DRAW_SPRITE"},
        {"a movie called before it loaded",
         [] {
             const int movie = invoke<int>(n::REQUEST_SCALEFORM_MOVIE, "MIDSIZED_MESSAGE");
             invoke(n::CALL_SCALEFORM_MOVIE_METHOD, movie, "CLEAR");
         },
         sim::Rule::AssetNotLoaded, "CALL_SCALEFORM_MOVIE_METHOD"},
        {"an effect from an asset not loaded",
         [] {
             invoke(n::REQUEST_NAMED_PTFX_ASSET, "scr_flares");
             invoke(n::USE_PARTICLE_FX_ASSET, "scr_flares");
             invoke<int>(n::START_PARTICLE_FX_LOOPED_AT_COORD, "scr_flare", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f,
                         false, false, false, false);
         },
         sim::Rule::AssetNotLoaded, "START_PARTICLE_FX_LOOPED_AT_COORD"},
        {"a label read while its text block loads",
         [] {
             invoke(n::REQUEST_ADDITIONAL_TEXT_FOR_DLC, "BIKEAUD", 15);
             invoke<bool>(n::DOES_TEXT_LABEL_EXIST, "BKLJT_WANT_1A");
         },
         sim::Rule::AssetNotLoaded, "DOES_TEXT_LABEL_EXIST"},
        {"the game's own ped deleted",
         [] {
             int ped = sim::createEntity(sim::EntityKind::Ped, 0x4F46D607u, sim::Vec3{});
             invoke(n::DELETE_PED, &ped);
         },
         sim::Rule::NotOwned, "DELETE_PED"},
        {"a guard scenario the game does not have",
         [] {
             const int ped = heldPed();
             invoke(n::TASK_STAND_GUARD, ped, 1.0f, 1.0f, 1.0f, 90.0f, "WORLD_HUMAN_STAND_GUARD");
             EXPECT_EQ(sim::pedState().standGuard.count(ped), 0u);  // no guard behaviour from it
         },
         sim::Rule::UnknownScenario, "TASK_STAND_GUARD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = sim::ruleFaults().size();
        sim::expectRuleFault(c.rule);
        c.call();
        ASSERT_EQ(sim::ruleFaults().size(), before + 1);
        EXPECT_EQ(sim::ruleName(sim::ruleFaults().back().rule), std::string(sim::ruleName(c.rule)));
        EXPECT_EQ(sim::ruleFaults().back().native, c.native);
    }
}

// However many things were made, a kind's handles never run into the next kind's range: past its
// last handle the kind starts again at its first, skipping the handles still in use.
TEST_F(Rules, HandlesStayInTheirRangeAfterTheLastOne) {
    // Moving the counter to the end of the range reaches the wrap with two creations: the first
    // takes the last handle, the second has to start over.
    session.world().nextEntity[static_cast<int>(sim::EntityKind::Ped)] = sim::lastHandle(sim::HandleKind::Ped);
    const int last = heldPed();
    const int wrapped = heldPed();
    EXPECT_EQ(last, sim::lastHandle(sim::HandleKind::Ped));
    EXPECT_EQ(sim::kindOfHandle(wrapped), sim::HandleKind::Ped);
    // The player's ped already occupies a handle in this range, so the search after the wrap must
    // step over it and not hand it out twice.
    EXPECT_NE(wrapped, session.world().playerPed);
    EXPECT_EQ(sim::findEntity(wrapped)->kind, sim::EntityKind::Ped);

    // Blips are numbered by a counter of their own, apart from the entity counters, so their wrap
    // is checked separately.
    session.world().nextBlip = sim::lastHandle(sim::HandleKind::Blip);
    const int first = blip();
    const int second = blip();
    EXPECT_EQ(sim::kindOfHandle(first), sim::HandleKind::Blip);
    EXPECT_EQ(sim::kindOfHandle(second), sim::HandleKind::Blip);
    EXPECT_NE(first, second);
}

// A handle of another kind is a fault, and as in the game the native finds nothing for it: the
// simulated game must not answer for a thing the real one would not see.
TEST_F(Rules, AHandleOfAnotherKindFindsNothing) {
    // The position is deliberately not zero: if the simulator answered for the pickup, the x read
    // below would be 5 and give it away.
    const int pickup =
        invoke<int>(n::CREATE_PICKUP_ROTATE, 0x80AB931Cu, 5.0f, 6.0f, 7.0f, 0.0f, 0.0f, 0.0f, 8, -1, 2, true, 0);
    const int ped = heldPed();
    // Each function returns true if the native found or changed anything, which is the failing
    // outcome. The pickup and the ped are shared by all the cases, so none of them may remove
    // either one.
    const struct {
        const char* name;
        std::function<bool()> foundSomething;
    } cases[] = {
        {"an entity's coordinates asked of a pickup",
         [&] { return invoke<bm::GameVector>(n::GET_ENTITY_COORDS, pickup, 1).x != 0.0f; }},
        {"an entity's existence asked of a pickup", [&] { return invoke<bool>(n::DOES_ENTITY_EXIST, pickup); }},
        {"an entity's health asked of a pickup", [&] { return invoke<int>(n::GET_ENTITY_HEALTH, pickup) != 0; }},
        {"a vehicle's engine health given to a ped",
         [&] {
             // Both the setter and the getter get the wrong kind and fault. Reading back anything
             // but 0 would mean the value had reached the ped after all.
             invoke(n::SET_VEHICLE_ENGINE_HEALTH, ped, 5.0f);
             return invoke<float>(n::GET_VEHICLE_ENGINE_HEALTH, ped) != 0.0f;
         }},
        {"a vehicle's deletion given a ped's address",
         [&] {
             // A copy is passed so that ped keeps its number for the check: neither the ped may be
             // gone nor the copy overwritten.
             int handle = ped;
             invoke(n::DELETE_VEHICLE, &handle);
             return sim::findEntity(ped) == nullptr || handle != ped;
         }},
        {"a blip for an entity made on a pickup", [&] { return invoke<int>(n::ADD_BLIP_FOR_ENTITY, pickup) != 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = sim::ruleFaults().size();
        sim::expectRuleFault(sim::Rule::WrongKind);
        sim::expectRuleFault(sim::Rule::WrongKind);  // the second call of the engine-health case
        EXPECT_FALSE(c.foundSomething());
        // Greater than, and not one more, because the engine-health case records two faults where
        // the others may record one.
        EXPECT_GT(sim::ruleFaults().size(), before);
        // Drops the second announcement where a case used only one; left standing, it would be
        // reported as an expected fault that never came.
        sim::resetRules();
    }
}

TEST_F(Rules, QuestionsAboutAnyHandleAndTheGameSUsageAreNoFaults) {
    int ped = heldPed();
    const int gone = ped;
    invoke(n::DELETE_PED, &ped);
    EXPECT_FALSE(invoke<bool>(n::DOES_ENTITY_EXIST, gone));
    EXPECT_FALSE(invoke<bool>(n::DOES_ENTITY_EXIST, 0));
    invoke(n::SET_ENTITY_HEALTH, session.world().playerPed, 100, 0, 0);  // 0: no one did it

    // The sale keeps its package in the world through the object the creation returned, which is
    // what the persistence setting takes; no allowed break is needed for it.
    session.world().streaming.models[0x79BE1729u] = sim::ModelRequest{0, 0, 1, false};
    const int package = invoke<int>(n::CREATE_PORTABLE_PICKUP, 0x4B5259BEu, 0.0f, 0.0f, 0.0f, 0, 0x79BE1729u);
    invoke(n::PREVENT_COLLECTION_OF_PORTABLE_PICKUP, package, true, false);
    invoke(n::SET_PORTABLE_PICKUP_PERSIST, package, true);
    // A pickup is asked whether it has made its object, and whether it was collected, also once
    // the player took it; a removed one may still be asked whether it has an object.
    const int pickup =
        invoke<int>(n::CREATE_PICKUP_ROTATE, 0x80AB931Cu, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 8, -1, 2, true, 0);
    EXPECT_FALSE(invoke<bool>(n::DOES_PICKUP_OBJECT_EXIST, pickup));
    EXPECT_FALSE(invoke<bool>(n::HAS_PICKUP_BEEN_COLLECTED, pickup));
    invoke(n::REMOVE_PICKUP, pickup);
    EXPECT_FALSE(invoke<bool>(n::DOES_PICKUP_OBJECT_EXIST, pickup));
    // The game's own guard scenario.
    const int guard = heldPed();
    invoke(n::TASK_STAND_GUARD, guard, 1.0f, 2.0f, 3.0f, 90.0f, "WORLD_HUMAN_GUARD_STAND");
    EXPECT_EQ(sim::pedState().standGuard.at(guard).scenario, "WORLD_HUMAN_GUARD_STAND");
    // While the contact's block loads into its slot (here one the game no longer has, which never
    // does), the labels of the main text read as always.
    session.world().phone.removedTextBlocks.insert("BIKEAUD");
    invoke(n::REQUEST_ADDITIONAL_TEXT_FOR_DLC, "BIKEAUD", 15);
    EXPECT_FALSE(invoke<bool>(n::HAS_ADDITIONAL_TEXT_LOADED, 15));
    invoke<std::string>(n::GET_FILENAME_FOR_AUDIO_CONVERSATION, "BRS_TITLE");
    invoke<bool>(n::DOES_TEXT_LABEL_EXIST, "BRS_OPENSTRAP");
    EXPECT_TRUE(sim::ruleFaults().empty());
    for (const sim::AllowedRuleBreak& a : sim::allowedRuleBreaks()) {
        EXPECT_NE(a.rule, sim::Rule::WrongKind) << a.subject;
        EXPECT_FALSE(a.reason.empty()) << a.subject;
    }
}

// Leaves an entity, a camera and a requested model behind on purpose. The rules about leftovers
// are checked when the session ends, so the announcements have to be made before session.end().
TEST_F(Rules, WhatTheScriptStillHoldsAtRestIsAFaultAtTheEnd) {
    session.start();
    session.runFrames(3);
    const int ped = heldPed();
    sim::findEntity(ped)->createdInState = bm::guarded_yard_state::kCall;  // made by a resupply mission
    const int cam = invoke<int>(n::CREATE_CAM, "DEFAULT_SCRIPTED_CAMERA", true);
    invoke(n::REQUEST_MODEL, 0x4F46D607u);
    for (sim::Rule rule : {sim::Rule::StillHeld, sim::Rule::CameraNeverDestroyed, sim::Rule::AssetNeverReleased})
        sim::expectRuleFault(rule);
    session.end();
    EXPECT_EQ(session.problems(), std::vector<std::string>{});
    std::vector<std::string> seen;
    for (const sim::RuleFault& f : sim::ruleFaults())
        seen.push_back(std::string(sim::ruleName(f.rule)) + " " + f.native);
    // The faults come in the order of the end checks, entity, model, camera, which is neither the
    // order of creation nor that of the announcements. For these rules the native field holds the
    // kind of thing left over, not a native's name.
    EXPECT_EQ(seen, (std::vector<std::string>{"still-held entity", "asset-never-released model",
                                              "camera-never-destroyed camera"}));
    (void)cam;
}

// The game lends its sound ids from a small pool: one taken is given back with RELEASE_SOUND_ID,
// one never given back is a fault when the session ends, and a pool drained dry is a fault at once.
TEST_F(Rules, SoundIdsAreLentAndMustBeGivenBack) {
    session.start();
    session.runFrames(3);
    const int id = invoke<int>(n::GET_SOUND_ID);
    EXPECT_TRUE(invoke<bool>(n::HAS_SOUND_FINISHED, id));
    invoke(n::PLAY_SOUND_FRONTEND, id, "Beep", "Set", 0);
    EXPECT_FALSE(invoke<bool>(n::HAS_SOUND_FINISHED, id));
    session.runFor(sim::kFrontendSoundMs);
    EXPECT_TRUE(invoke<bool>(n::HAS_SOUND_FINISHED, id));
    invoke(n::RELEASE_SOUND_ID, id);
    EXPECT_EQ(invoke<int>(n::GET_SOUND_ID), id) << "a given-back id is lent again";
    invoke(n::RELEASE_SOUND_ID, id);
    EXPECT_TRUE(sim::ruleFaults().empty());

    // Using or giving back an id that is not lent.
    sim::expectRuleFault(sim::Rule::DeadHandle);
    invoke(n::RELEASE_SOUND_ID, id);
    sim::expectRuleFault(sim::Rule::DeadHandle);
    invoke(n::PLAY_SOUND_FRONTEND, id, "Beep", "Set", 0);

    // Taken and never given back: the pool runs dry, then every id left lent is a fault at the end.
    for (int k = 0; k < sim::kSoundIdPool; ++k) EXPECT_NE(invoke<int>(n::GET_SOUND_ID), -1);
    sim::expectRuleFault(sim::Rule::AssetNeverReleased);
    EXPECT_EQ(invoke<int>(n::GET_SOUND_ID), -1);
    for (int k = 0; k < sim::kSoundIdPool; ++k) sim::expectRuleFault(sim::Rule::AssetNeverReleased);
    session.end();
    EXPECT_EQ(session.problems(), std::vector<std::string>{});
    int neverGivenBack = 0;
    for (const sim::RuleFault& f : sim::ruleFaults())
        if (f.rule == sim::Rule::AssetNeverReleased && f.native == "sound id") ++neverGivenBack;
    EXPECT_EQ(neverGivenBack, sim::kSoundIdPool + 1);
}

// Problems read while the session still runs come before the end-of-session rules: what those
// find later is still reported when the session goes, as for a test that never read them.
TEST(RulesAtTheEnd, AFaultAfterTheProblemsWereReadIsStillReported) {
    // Static so that the reporter below can reach it without capturing anything, and so that it
    // outlives the session; it is cleared because it keeps its contents if the test runs again in
    // the same process.
    static std::vector<std::string> reported;
    reported.clear();
    sim::setUnreadProblemReporter([](const std::string& problem) { reported.push_back(problem); });
    {
        // The inner scope destroys the session before the checks, and that is when the unread
        // problem gets reported.
        sim::Session session;
        session.start();
        session.runFrames(3);
        invoke<int>(n::CREATE_CAM, "DEFAULT_SCRIPTED_CAMERA", true);
        // The camera is still allowed here, since only the end of the session makes it a leftover.
        EXPECT_EQ(session.problems(), std::vector<std::string>{});
    }
    // From here on unread problems fail the running test. This must come before ASSERT_EQ, which
    // returns at once on failure and would leave the collecting reporter in place for later tests.
    sim::setUnreadProblemReporter([](const std::string& problem) { ADD_FAILURE() << "simulator: " << problem; });
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("camera-never-destroyed"), std::string::npos) << reported[0];
}

TEST_F(Rules, AScenarioExpectsAFaultByItsLine) {
    session.start();
    std::ostringstream out, err;
    ASSERT_TRUE(sim::runScenarioText(session, "expect rule fault dead-handle\n", "f.scenario", out, err)) << err.str();
    // The announcement outlives the run that made it. Problems are worked out anew on each read,
    // so this one disappears once the matching fault arrives below.
    EXPECT_EQ(session.problems(), std::vector<std::string>{"expected a rule fault dead-handle, none came"});
    invoke(n::SET_BLIP_ROUTE, 0, true);
    EXPECT_EQ(session.problems(), std::vector<std::string>{});

    EXPECT_FALSE(sim::runScenarioText(session, "expect rule fault no-such-rule\n", "f.scenario", out, err));
    EXPECT_NE(err.str().find("one of dead-handle, wrong-kind"), std::string::npos) << err.str();
    // Without the line the same fault fails the run.
    invoke(n::SET_BLIP_ROUTE, 0, true);
    // The announcement was used up by the first SET_BLIP_ROUTE, so this second fault has nothing
    // to match it.
    ASSERT_EQ(session.problems().size(), 1u);
    // rfind() with position 0 tests for a prefix, which leaves the frame number and the rest of
    // the message open.
    EXPECT_EQ(session.problems()[0].rfind("rule fault dead-handle in frame ", 0), 0u) << session.problems()[0];
    sim::resetRules();  // this test's last fault was meant
}

}  // namespace
