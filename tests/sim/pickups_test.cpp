// Pickups as the game's own scripts meet them: a pickup makes its object only near the player and
// never in the frame it is made, loses it again when the player is far, is collected by walking
// over its object on foot, answers HAS_PICKUP_BEEN_COLLECTED until it is removed, and makes a new
// object when only its object was deleted; the `collect`, `pickup range` and `expect pickup(s)`
// lines.
#include "world/pickups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "host/entity_creation.h"
#include "host/invoke.h"
#include "missions/guarded_carrier_mission.h"
#include "scenarios/scenario.h"
#include "sim_fixture.h"
#include "world/rules.h"
#include "world/world.h"

namespace {

namespace n = bm::native;
using bm::invoke;

class Pickups : public SimTest {
protected:
    bool run(const std::string& text) {
        err.str("");
        return sim::runScenarioText(session, text, "p.scenario", out, err);
    }
    static int objectOf(int pickup) { return invoke<int>(n::GET_PICKUP_OBJECT, pickup); }
    static bool hasObject(int pickup) { return invoke<bool>(n::DOES_PICKUP_OBJECT_EXIST, pickup); }
    static bool collected(int pickup) { return invoke<bool>(n::HAS_PICKUP_BEEN_COLLECTED, pickup); }
    std::ostringstream out;
    std::ostringstream err;
};

// The player stands at 0, 0, 70. Each row puts the player somewhere and says which of the two
// pickups (20 m and 400 m east of the start) show their object after a frame there.
TEST_F(Pickups, APickupMakesItsObjectOnlyNearThePlayerAndNotInTheFrameItIsMade) {
    session.start();
    const int near = bm::createPackagePickup(bm::Vector3(20, 0, 70));
    const int far = bm::createPackagePickup(bm::Vector3(400, 0, 70));
    EXPECT_EQ(sim::kindOfHandle(near), sim::HandleKind::Pickup);
    // In the frame it is made a pickup has no object, however near the player stands.
    EXPECT_EQ(objectOf(near), -1);
    EXPECT_FALSE(hasObject(near));
    EXPECT_FALSE(collected(near));
    ASSERT_TRUE(run("expect pickups 2\nexpect pickup objects 0\n")) << err.str();

    const struct {
        const char* lines;
        bool nearShows;
        bool farShows;
    } rows[] = {
        {"wait 1 frames\n", true, false},
        {"move 300 0 70\nwait 1 frames\n", false, true},  // 280 m and 100 m off
        {"move 200 0 70\nwait 1 frames\n", false, false},
        {"pickup range 250\nwait 1 frames\n", true, true},
        {"pickup range 100\nmove 0 0 70\nwait 1 frames\n", true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.lines);
        ASSERT_TRUE(run(row.lines)) << err.str();
        for (const auto& [pickup, shows] : {std::pair{near, row.nearShows}, std::pair{far, row.farShows}}) {
            EXPECT_EQ(hasObject(pickup), shows) << pickup;
            const int object = objectOf(pickup);
            if (shows) {
                EXPECT_EQ(sim::kindOfHandle(object), sim::HandleKind::Object);
                EXPECT_TRUE(invoke<bool>(n::DOES_ENTITY_EXIST, object));
            } else {
                EXPECT_EQ(object, -1);
            }
        }
        const int showing = row.nearShows + row.farShows;
        ASSERT_TRUE(run("expect pickups 2\nexpect pickup objects " + std::to_string(showing) + "\n")) << err.str();
        EXPECT_FALSE(collected(near) || collected(far));
    }
    EXPECT_FALSE(run("expect pickup objects 2\n"));
    EXPECT_NE(err.str().find("expected 2 pickup objects in the world, found 1"), std::string::npos) << err.str();
    EXPECT_FALSE(run("pickup range\n"));
    EXPECT_NE(err.str().find("usage: pickup range METRES"), std::string::npos) << err.str();
}

TEST_F(Pickups, CollectedOnFootByWalkingOverItsObject) {
    session.start();
    const int near = bm::createPackagePickup(bm::Vector3(10, 0, 70));
    const int far = bm::createPackagePickup(bm::Vector3(500, 0, 70));
    const int blip = invoke<int>(n::ADD_BLIP_FOR_PICKUP, near);
    EXPECT_EQ(session.world().blips.at(blip).entity, near);
    // The pickup is asked whether it has made its object; the object itself is no pickup.
    ASSERT_TRUE(run("wait 1 frames\nexpect pickups 2\n")) << err.str();
    const int nearObject = objectOf(near);
    EXPECT_EQ(sim::kindOfHandle(nearObject), sim::HandleKind::Object);
    sim::expectRuleFault(sim::Rule::WrongKind);
    EXPECT_FALSE(hasObject(nearObject));

    // Standing next to it is not enough, and a player in a vehicle drives over it.
    ASSERT_TRUE(
        run("move 12 0 70\nwait 1 frames\nexpect pickups 2\nenter vehicle\nmove 10 0 70\nwait 1 frames\n"
            "expect pickups 2\n"))
        << err.str();
    EXPECT_FALSE(collected(near));
    EXPECT_FALSE(run("collect\n"));
    EXPECT_NE(err.str().find("on foot"), std::string::npos) << err.str();

    ASSERT_TRUE(run("leave vehicle\ncollect\nexpect pickups 1\n")) << err.str();
    // The game took it: its object is gone, the pickup's handle still answers and is the script's
    // until it is removed.
    EXPECT_TRUE(collected(near));
    EXPECT_EQ(objectOf(near), -1);
    EXPECT_EQ(sim::findEntity(nearObject), nullptr);
    EXPECT_TRUE(sim::heldByScript(*sim::findEntity(near)));
    ASSERT_EQ(sim::collectedPickups().size(), 1u);
    EXPECT_EQ(sim::collectedPickups()[0].pickup, near);
    EXPECT_EQ(sim::collectedPickups()[0].kind, 0x80AB931Cu);
    EXPECT_NE(out.str().find("picked up the pickup at 10.0, 0.0, 70.0"), std::string::npos) << out.str();
    invoke(n::REMOVE_PICKUP, near);
    EXPECT_EQ(sim::findEntity(near), nullptr);
    sim::expectRuleFault(sim::Rule::DeadHandle);
    EXPECT_FALSE(collected(near));

    // 490 m off, the far one has no object until the player comes; walked onto, it is taken.
    EXPECT_EQ(objectOf(far), -1);
    ASSERT_TRUE(run("collect 1\nexpect pickups 0\n")) << err.str();
    EXPECT_TRUE(collected(far));
    EXPECT_FALSE(run("collect\n"));
    EXPECT_NE(err.str().find("no such pickup"), std::string::npos) << err.str();
    EXPECT_FALSE(run("expect pickups 1\n"));
    EXPECT_NE(err.str().find("found 0"), std::string::npos) << err.str();
    invoke(n::REMOVE_PICKUP, far);
}

// Deleting only the object leaves the pickup, which makes another one the next frame; removing the
// pickup takes both away for good.
TEST_F(Pickups, ADeletedObjectComesBackUntilThePickupIsRemoved) {
    session.start();
    const int pickup = bm::createPackagePickup(bm::Vector3(10, 0, 70));
    session.runFrames(1);
    int object = objectOf(pickup);
    const int first = object;
    ASSERT_NE(object, -1);
    invoke(n::DELETE_OBJECT, &object);
    EXPECT_EQ(sim::findEntity(first), nullptr);
    EXPECT_EQ(objectOf(pickup), -1);
    EXPECT_EQ(sim::pickupsInWorld(), std::vector<int>{pickup});
    session.runFrames(1);
    const int second = objectOf(pickup);
    EXPECT_NE(second, -1);
    EXPECT_NE(second, first);
    EXPECT_TRUE(hasObject(pickup));
    EXPECT_TRUE(sim::collectedPickups().empty());

    invoke(n::REMOVE_PICKUP, pickup);
    EXPECT_EQ(sim::findEntity(pickup), nullptr);
    EXPECT_EQ(sim::findEntity(second), nullptr);
    EXPECT_TRUE(sim::pickupsInWorld().empty());
    session.runFrames(2);
    EXPECT_TRUE(sim::pickupsInWorld().empty());
    EXPECT_FALSE(hasObject(pickup));  // a question of existence, asked of a pickup gone
}

// At rest a mission's pickup never removed is still the script's: one whose object was only
// deleted, and one the player took.
TEST_F(Pickups, APickupNeverRemovedIsStillHeldAtRest) {
    session.start();
    session.runFrames(3);
    const int kept = bm::createPackagePickup(bm::Vector3(10, 0, 70));
    const int taken = bm::createPackagePickup(bm::Vector3(30, 0, 70));
    for (const int pickup : {kept, taken}) sim::findEntity(pickup)->createdInState = bm::guarded_carrier_state::kCall;
    session.runFrames(1);
    int object = objectOf(kept);
    invoke(n::DELETE_OBJECT, &object);
    ASSERT_TRUE(run("collect 2\n")) << err.str();
    sim::expectRuleFault(sim::Rule::StillHeld);
    sim::expectRuleFault(sim::Rule::StillHeld);
    session.end();
    EXPECT_EQ(session.problems(), std::vector<std::string>{});
    std::vector<std::string> seen;
    for (const sim::RuleFault& f : sim::ruleFaults()) seen.push_back(f.native + ": " + f.detail);
    std::sort(seen.begin(), seen.end());
    ASSERT_EQ(seen.size(), 2u);
    const int first = std::min(kept, taken);
    const int second = std::max(kept, taken);
    EXPECT_EQ(seen[0].rfind("entity: pickup " + std::to_string(first) + " ", 0), 0u) << seen[0];
    EXPECT_EQ(seen[1].rfind("entity: pickup " + std::to_string(second) + " ", 0), 0u) << seen[1];
}

}  // namespace
