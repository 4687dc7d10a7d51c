// The parts of the simulated game the premises rely on: cameras, interiors, animation
// dictionaries and synchronized scenes, the player's movement and situation, the pad.
#include <gtest/gtest.h>

#include "host/invoke.h"
#include "sim_fixture.h"
#include "world/cameras.h"
#include "world/controls.h"
#include "world/interiors.h"
#include "world/ped_state.h"
#include "world/sync_scenes.h"

namespace n = bm::native;
using bm::invoke;

namespace {

// Drives the simulated game through the same native calls the plug-in uses, then reads the
// simulation's own state to see what each call did. Much of that state is held by reference, so
// one reference taken early shows the effect of later calls. Effects that need time, such as
// loading, scenes, walking and presses, appear only as the test runs frames or milliseconds.
// Others wait for a second call, as interior sets do for a refresh and a wanted level for its NOW
// call.
class SimulatedGameTest : public SimTest {};

TEST_F(SimulatedGameTest, CamerasArePlacedGivenSplineNodesActivatedRenderedAndDestroyed) {
    const int a = invoke<int>(n::CREATE_CAM, "DEFAULT_SCRIPTED_CAMERA", 0);
    const int b = invoke<int>(n::CREATE_CAM, "DEFAULT_SPLINE_CAMERA", 0);
    ASSERT_NE(a, b);
    invoke(n::SET_CAM_COORD, a, 1.0f, 2.0f, 3.0f);
    invoke(n::SET_CAM_ROT, a, 0.0f, 0.0f, 161.5f, 2);
    invoke(n::ADD_CAM_SPLINE_NODE, b, 4.0f, 5.0f, 6.0f, 0.0f, 0.0f, 89.0f, 5000, 3, 2);
    invoke(n::SET_CAM_FOV, b, 65.0f);
    const sim::CameraState& cams = sim::cameraState();
    EXPECT_FLOAT_EQ(cams.cameras.at(a).position.y, 2.0f);
    EXPECT_FLOAT_EQ(cams.cameras.at(a).rotation.z, 161.5f);
    // Checked with ASSERT because the next line indexes the first node, which would be invalid in
    // an empty list.
    ASSERT_EQ(cams.cameras.at(b).nodes.size(), 1u);
    EXPECT_EQ(cams.cameras.at(b).nodes[0].durationMs, 5000);
    EXPECT_FLOAT_EQ(cams.cameras.at(b).fov, 65.0f);

    // Creating and placing cameras shows nothing by itself: a camera must be active and the
    // rendering of script cameras switched on.
    EXPECT_EQ(sim::renderedCamera(), nullptr);
    invoke(n::SET_CAM_ACTIVE, a, 1);
    invoke(n::RENDER_SCRIPT_CAMS, 1, 0, 0, 1, 0, 0);
    ASSERT_NE(sim::renderedCamera(), nullptr);
    EXPECT_EQ(sim::renderedCamera()->name, "DEFAULT_SCRIPTED_CAMERA");
    invoke(n::SET_CAM_ACTIVE, b, 1);  // one active camera at a time
    EXPECT_FALSE(cams.cameras.at(a).active);
    EXPECT_EQ(sim::renderedCamera()->name, "DEFAULT_SPLINE_CAMERA");
    invoke(n::DESTROY_CAM, b, 1);
    EXPECT_EQ(cams.cameras.count(b), 0u);
    // Rendering is still switched on here, but the active camera is gone, and the one that was
    // active before it does not take over.
    EXPECT_EQ(sim::renderedCamera(), nullptr);
    invoke(n::RENDER_SCRIPT_CAMS, 0, 0, 0, 1, 0, 0);
    EXPECT_FALSE(cams.rendering);
}

TEST_F(SimulatedGameTest, TheWarehouseIsFoundOnlyOnceItsPlacementIsRequestedAndShowsSetsAfterARefresh) {
    EXPECT_EQ(invoke<int>(n::GET_INTERIOR_AT_COORDS, 1093.6f, -3196.6f, -38.5f), 0);
    invoke(n::REQUEST_IPL, "bkr_biker_interior_placement_interior_4_biker_dlc_int_ware03_milo_");
    const int id = invoke<int>(n::GET_INTERIOR_AT_COORDS, 1093.6f, -3196.6f, -38.5f);
    EXPECT_EQ(id, sim::kWarehouseInterior);
    // Even with the placement requested, a point elsewhere answers 0, so the request does not make
    // every coordinate an interior.
    EXPECT_EQ(invoke<int>(n::GET_INTERIOR_AT_COORDS, 0.0f, 0.0f, 70.0f), 0);

    invoke(n::ACTIVATE_INTERIOR_ENTITY_SET, id, "equipment_basic");
    invoke(n::ACTIVATE_INTERIOR_ENTITY_SET, id, "security_low");
    invoke(n::DEACTIVATE_INTERIOR_ENTITY_SET, id, "security_low");
    const sim::Interior& in = sim::warehouseInterior();
    // Activating and deactivating change activeSets at once: security_low was added and taken out
    // again, which leaves one set. shownSets stays empty until REFRESH_INTERIOR copies the choice
    // to what is seen, so a caller that skips the refresh changes nothing on screen.
    EXPECT_EQ(in.activeSets, (std::set<std::string>{"equipment_basic"}));
    EXPECT_TRUE(in.shownSets.empty());
    invoke(n::REFRESH_INTERIOR, id);
    EXPECT_EQ(in.shownSets, (std::set<std::string>{"equipment_basic"}));
    invoke(n::DISABLE_INTERIOR, id, 1);
    EXPECT_TRUE(in.disabled);
    invoke(n::PIN_INTERIOR_IN_MEMORY, id);
    EXPECT_TRUE(in.pinned);
}

TEST_F(SimulatedGameTest, AnAnimationDictionaryLoadsAFewFramesAfterItsRequest) {
    const char* dict = "anim@amb@office@boss@male@";
    EXPECT_FALSE(invoke<bool>(n::HAS_ANIM_DICT_LOADED, dict));
    invoke(n::REQUEST_ANIM_DICT, dict);
    EXPECT_FALSE(invoke<bool>(n::HAS_ANIM_DICT_LOADED, dict));
    // Waits for the number of frames the simulation itself is set to, so the test holds if that
    // delay is changed.
    session.runFrames(sim::animState().loadFrames);
    EXPECT_TRUE(invoke<bool>(n::HAS_ANIM_DICT_LOADED, dict));

    invoke(n::REQUEST_ANIM_DICT, "anim@no@such@dictionary");
    session.runFrames(10);
    EXPECT_FALSE(invoke<bool>(n::HAS_ANIM_DICT_LOADED, "anim@no@such@dictionary"));
    // An unknown dictionary does not fail at the request. It simply never loads, and the session
    // reports it by name as its one problem.
    ASSERT_EQ(session.problems().size(), 1u);
    EXPECT_NE(session.problems()[0].find("anim@no@such@dictionary"), std::string::npos);
    // The unknown name was intended, so it is taken off the record before the test ends.
    sim::animState().unknownNames.clear();
}

TEST_F(SimulatedGameTest, ASceneAdvancesWithGameTimeOverItsClipAndRateZeroHoldsIt) {
    const char* dict = "anim@amb@office@boss@male@";
    invoke(n::REQUEST_ANIM_DICT, dict);
    session.runFrames(2);
    const int scene = invoke<int>(n::CREATE_SYNCHRONIZED_SCENE, 10.0f, 20.0f, 30.0f, 0.0f, 0.0f, 90.0f, 2);
    const int ped = sim::world().playerPed;
    invoke(n::TASK_SYNCHRONIZED_SCENE, ped, scene, dict, "computer_enter", 8.0f, 8.0f, 0, 0, 1000.0f, 0);
    // The player stands where the clip starts: 0.55 m behind the origin, turned with the scene.
    EXPECT_NEAR(sim::player().position.x, 10.55f, 1e-3);
    // The clip starts 0.55 m behind the origin, at (0, -0.55) before turning. A heading of 90
    // degrees turns that into (0.55, 0), so x goes from 10 to 10.55 and y stays at 20.
    EXPECT_NEAR(sim::player().position.y, 20.0f, 1e-3);
    EXPECT_FLOAT_EQ(sim::player().rotation.z, 90.0f);
    EXPECT_FLOAT_EQ(invoke<float>(n::GET_SYNCHRONIZED_SCENE_PHASE, scene), 0.0f);

    session.runFor(1000);  // half of the 2000 ms clip
    EXPECT_NEAR(invoke<float>(n::GET_SYNCHRONIZED_SCENE_PHASE, scene), 0.5f, 0.01f);
    invoke(n::SET_SYNCHRONIZED_SCENE_RATE, scene, 0.0f);
    const float held = invoke<float>(n::GET_SYNCHRONIZED_SCENE_PHASE, scene);
    // 5000 ms is more than the whole clip, so a scene that still moved at rate zero could not keep
    // its phase.
    session.runFor(5000);
    EXPECT_FLOAT_EQ(invoke<float>(n::GET_SYNCHRONIZED_SCENE_PHASE, scene), held);
    invoke(n::SET_SYNCHRONIZED_SCENE_RATE, scene, 1.0f);
    // About 1000 ms of the clip are left, so this runs well past its end.
    session.runFor(5000);
    EXPECT_FLOAT_EQ(invoke<float>(n::GET_SYNCHRONIZED_SCENE_PHASE, scene), 1.0f);  // ends, does not wrap

    const int looped = invoke<int>(n::CREATE_SYNCHRONIZED_SCENE, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 2);
    const int chair = sim::createEntity(sim::EntityKind::Object, 0xB3C95BD7u, sim::Vec3{});
    invoke(n::PLAY_SYNCHRONIZED_ENTITY_ANIM, chair, looped, "computer_enter_chair", dict, 1.0f, -1.0f, 0, 0.0f);
    invoke(n::SET_SYNCHRONIZED_SCENE_LOOPED, looped, 1);
    // For a clip of 2000 ms, 2500 ms are one and a quarter rounds, a phase of about 0.25. A scene
    // that did not loop would stand at 1 and fail the check.
    session.runFor(2500);
    EXPECT_LT(invoke<float>(n::GET_SYNCHRONIZED_SCENE_PHASE, looped), 0.5f);

    // Clearing the tasks also takes the ped out of its scene, after which no membership is found
    // for it.
    invoke(n::CLEAR_PED_TASKS_IMMEDIATELY, ped);
    EXPECT_EQ(sim::sceneMemberOf(ped), nullptr);
}

TEST_F(SimulatedGameTest, AClipNotInItsDictionaryIsAProblem) {
    const char* dict = "mini@strip_club@idles@bouncer@base";
    invoke(n::REQUEST_ANIM_DICT, dict);
    session.runFrames(2);
    const int scene = invoke<int>(n::CREATE_SYNCHRONIZED_SCENE, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 2);
    invoke(n::TASK_SYNCHRONIZED_SCENE, sim::world().playerPed, scene, dict, "idle_b", 8.0f, 8.0f, 0, 0, 1000.0f, 0);
    // The dictionary itself is known and loaded, so only the clip is recorded, as dictionary and
    // clip joined by a slash. Comparing the whole list also proves that nothing else was recorded.
    EXPECT_EQ(sim::animState().unknownNames, (std::vector<std::string>{std::string(dict) + "/idle_b"}));
    sim::animState().unknownNames.clear();
}

TEST_F(SimulatedGameTest, SimulatedWalkingMovesThePlayerAlongItsHeadingForItsDuration) {
    sim::Entity& p = sim::player();
    p.position = sim::Vec3{0, 0, 0};
    p.rotation.z = 90.0f;  // facing west (-x)
    invoke(n::FORCE_PED_MOTION_STATE, sim::world().playerPed, 0xD827C3DBu, 1, 0, 0);
    invoke(n::SIMULATE_PLAYER_INPUT_GAIT, 0, 1.0f, 1000, 0.5f, 1, 0, 0);
    // Runs three times as long as the 1000 ms of the simulated input. The player must have covered
    // one second of walking and then stopped; walking on would triple the distance.
    session.runFor(3000);
    EXPECT_NEAR(p.position.x, -sim::kWalkSpeed, 0.05f);
    EXPECT_NEAR(p.position.y, 0.0f, 1e-3);
    EXPECT_EQ(sim::pedState().motionState.at(sim::world().playerPed), 0xD827C3DBu);
}

TEST_F(SimulatedGameTest, WantedLevelHonoursItsMaximumAndWeaponsSwitchAndEntitiesHide) {
    invoke(n::SET_PLAYER_WANTED_LEVEL, 0, 3, 0);
    EXPECT_EQ(invoke<int>(n::GET_PLAYER_WANTED_LEVEL, 0), 0);  // not yet applied
    invoke(n::SET_PLAYER_WANTED_LEVEL_NOW, 0, 0);
    EXPECT_EQ(invoke<int>(n::GET_PLAYER_WANTED_LEVEL, 0), 3);
    // Lowering the maximum cuts a level that is already applied, without another NOW call.
    invoke(n::SET_MAX_WANTED_LEVEL, 0);
    EXPECT_EQ(invoke<int>(n::GET_PLAYER_WANTED_LEVEL, 0), 0);

    const int ped = sim::world().playerPed;
    EXPECT_EQ(sim::weaponInHand(ped), sim::kWeaponPistol);
    invoke(n::SET_CURRENT_PED_WEAPON, ped, sim::kWeaponUnarmed, 0);
    invoke(n::SET_CAN_PED_SELECT_ALL_WEAPONS, ped, 0);
    EXPECT_EQ(sim::weaponInHand(ped), sim::kWeaponUnarmed);
    EXPECT_FALSE(sim::canSwitchWeapons(ped));

    invoke(n::SET_ENTITY_VISIBLE, ped, 0, 0);
    EXPECT_FALSE(sim::entityVisible(ped));
    invoke(n::SET_ENTITY_VISIBLE, ped, 1, 0);
    EXPECT_TRUE(sim::entityVisible(ped));
}

TEST_F(SimulatedGameTest, AControlIsJustPressedOnlyInTheFirstFrameOfItsPress) {
    // The press is on pad 0, control 51, and lasts three frames. The checks below also ask for
    // another control and another pad, which must not see it.
    sim::pressControl(0, 51, 3);
    EXPECT_TRUE(invoke<bool>(n::IS_CONTROL_JUST_PRESSED, 0, 51));
    EXPECT_FALSE(invoke<bool>(n::IS_CONTROL_JUST_PRESSED, 0, 201));
    EXPECT_FALSE(invoke<bool>(n::IS_CONTROL_JUST_PRESSED, 2, 51));
    session.runFrames(1);
    EXPECT_FALSE(invoke<bool>(n::IS_CONTROL_JUST_PRESSED, 0, 51));
    EXPECT_TRUE(invoke<bool>(n::IS_CONTROL_PRESSED, 0, 51));
    // The press still has frames to run, but a disabled control reads as not pressed.
    invoke(n::DISABLE_CONTROL_ACTION, 0, 51, 1);
    EXPECT_FALSE(invoke<bool>(n::IS_CONTROL_PRESSED, 0, 51));
    // One frame of the press has already passed, so these two complete its three.
    session.runFrames(2);
    EXPECT_FALSE(invoke<bool>(n::IS_CONTROL_PRESSED, 0, 51));
}

}  // namespace
