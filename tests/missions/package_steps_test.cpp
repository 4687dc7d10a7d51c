// The package dropped with its blip: the pickup (nothing asked of its object, which it has not
// made yet), then the blip on the pickup styled and flashing. The blip's handle reaches missionBlips element 0 where
// the steps say, so a fault in its styling leaves the clean-up the blip or not.
#include "missions/package_steps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "missions/mission_flow.h"
#include "missions/mission_record.h"
#include "sim_fixture.h"
#include "world/faults.h"

namespace {

namespace n = bm::native;

struct Drop {
    const char* name;
    bool timedHelp;
};

const Drop kDrops[] = {
    {"CarrierMissions", true},
    {"CourierHunt", false},
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures instead
// of its raw bytes.
void PrintTo(const Drop& d, std::ostream* os) { *os << d.name; }

class PackageDrop : public SimTest, public ::testing::WithParamInterface<Drop> {
protected:
    bm::PackageSteps steps() const {
        bm::PackageSteps s;
        s.timedHelp = GetParam().timedHelp;
        return s;
    }
    const bm::Vector3 where{120.0f, -35.5f, 30.0f};
};

TEST_P(PackageDrop, PickupThenItsFlashingBlip) {
    const std::size_t from = session.calls().size();
    bm::dropPackageWithBlip(where, steps());
    std::vector<std::uint64_t> want = {
        n::CREATE_PICKUP_ROTATE, n::ADD_BLIP_FOR_PICKUP,          n::SET_BLIP_SPRITE,
        n::SET_BLIP_COLOUR,      n::SET_BLIP_NAME_FROM_TEXT_FILE, n::SET_BLIP_FLASH_TIMER};
    if (GetParam().timedHelp) want.push_back(n::GET_GAME_TIMER);  // kStepTimer restarted
    EXPECT_EQ(session.calls().hashes(from), want);

    const sim::Call pickup = *session.calls().last(n::CREATE_PICKUP_ROTATE);
    EXPECT_FLOAT_EQ(pickup.f(1), where.x);
    EXPECT_FLOAT_EQ(pickup.f(3), where.z);
    const sim::Call blip = *session.calls().last(n::ADD_BLIP_FOR_PICKUP);
    EXPECT_EQ(blip.i(0), pickup.resultInt());
    EXPECT_EQ(session.calls().last(n::SET_BLIP_SPRITE)->i(1), 501);
    EXPECT_EQ(session.calls().last(n::SET_BLIP_COLOUR)->i(1), 2);
    EXPECT_EQ(session.calls().last(n::SET_BLIP_NAME_FROM_TEXT_FILE)->text(1), "BRS_NMRESUP");
    EXPECT_EQ(session.calls().last(n::SET_BLIP_FLASH_TIMER)->i(1), 3000);

    const bm::MissionRecord& m = bm::mission();
    EXPECT_EQ(m.missionPickups, std::vector<std::int32_t>{pickup.resultInt()});
    EXPECT_EQ(m.missionBlips, std::vector<std::int32_t>{blip.resultInt()});
}

TEST_P(PackageDrop, AFaultInTheStylingLeavesTheBlipKept) {
    sim::injectFault(n::SET_BLIP_SPRITE);
    EXPECT_THROW(bm::dropPackageWithBlip(where, steps()), std::runtime_error);
    const bm::MissionRecord& m = bm::mission();
    EXPECT_EQ(m.missionBlips, std::vector<std::int32_t>{session.calls().last(n::ADD_BLIP_FOR_PICKUP)->resultInt()});
    bm::cleanupMission();
}

// Row names become test name suffixes, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Missions, PackageDrop, ::testing::ValuesIn(kDrops),
                         [](const ::testing::TestParamInfo<Drop>& info) { return info.param.name; });

}  // namespace
