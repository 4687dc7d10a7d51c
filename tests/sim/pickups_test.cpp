// Pickups as the plug-in meets them: the object a pickup stands as, collecting it by walking over
// it on foot, the `collect` and `expect pickups` lines, and deleting its object.
#include "pickups.h"

#include <gtest/gtest.h>

#include <sstream>

#include "host/entity_creation.h"
#include "host/invoke.h"
#include "rules.h"
#include "scenario.h"
#include "sim_fixture.h"
#include "world.h"

namespace {

namespace n = bm::native;

class Pickups : public SimTest {
protected:
    bool run(const std::string& text) {
        err.str("");
        return sim::runScenarioText(session, text, "p.scenario", out, err);
    }
    static bool objectExists(int object) { return bm::invoke<bool>(n::DOES_PICKUP_OBJECT_EXIST, object); }
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(Pickups, CollectedOnFootByWalkingOverIt) {
    session.start();
    const int near = bm::createPackagePickup(bm::Vector3(10, 0, 70));
    const int far = bm::createPackagePickup(bm::Vector3(500, 0, 70));
    const int blip = bm::invoke<int>(n::ADD_BLIP_FOR_PICKUP, near);
    EXPECT_EQ(session.world().blips.at(blip).entity, near);
    // The game answers for the pickup's object; the pickup itself is of another kind and finds
    // nothing.
    const int nearObject = bm::invoke<int>(n::GET_PICKUP_OBJECT, near);
    EXPECT_EQ(sim::kindOfHandle(nearObject), sim::HandleKind::Object);
    EXPECT_EQ(sim::kindOfHandle(near), sim::HandleKind::Pickup);
    EXPECT_TRUE(objectExists(nearObject));
    sim::expectRuleFault(sim::Rule::WrongKind);
    EXPECT_FALSE(objectExists(near));
    ASSERT_TRUE(run("wait 1 frames\nexpect pickups 2\n")) << err.str();

    // Standing next to it is not enough, and a player in a vehicle drives over it.
    ASSERT_TRUE(
        run("move 12 0 70\nwait 1 frames\nexpect pickups 2\nenter vehicle\nmove 10 0 70\nwait 1 frames\n"
            "expect pickups 2\n"))
        << err.str();
    EXPECT_FALSE(run("collect\n"));
    EXPECT_NE(err.str().find("on foot"), std::string::npos) << err.str();

    ASSERT_TRUE(run("leave vehicle\ncollect\nexpect pickups 1\n")) << err.str();
    EXPECT_FALSE(objectExists(nearObject));
    EXPECT_EQ(sim::findEntity(near), nullptr);
    ASSERT_EQ(sim::collectedPickups().size(), 1u);
    EXPECT_EQ(sim::collectedPickups()[0].pickup, near);
    EXPECT_EQ(sim::collectedPickups()[0].kind, 0x80AB931Cu);
    EXPECT_NE(out.str().find("picked up the pickup at 10.0, 0.0, 70.0"), std::string::npos) << out.str();

    ASSERT_TRUE(run("collect 1\nexpect pickups 0\n")) << err.str();
    EXPECT_EQ(sim::findEntity(far), nullptr);
    EXPECT_FALSE(run("collect\n"));
    EXPECT_NE(err.str().find("no such pickup"), std::string::npos) << err.str();
    EXPECT_FALSE(run("expect pickups 1\n"));
    EXPECT_NE(err.str().find("found 0"), std::string::npos) << err.str();
}

TEST_F(Pickups, DeletingTheObjectRemovesThePickup) {
    session.start();
    const int pickup = bm::createPackagePickup(bm::Vector3(10, 0, 70));
    int object = bm::invoke<int>(n::GET_PICKUP_OBJECT, pickup);
    ASSERT_NE(object, 0);
    bm::invoke(n::DELETE_OBJECT, &object);
    EXPECT_EQ(sim::findEntity(pickup), nullptr);
    EXPECT_TRUE(sim::pickupsInWorld().empty());
    EXPECT_TRUE(sim::collectedPickups().empty());
}

}  // namespace
