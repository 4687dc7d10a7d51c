// Map blip chains: each method is one native call, made at once and in the order of the chain, on
// the handle the creation returned; the handle is kept at the point of the chain that says so.
#include "ui/map_blip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "sim_fixture.h"
#include "world/faults.h"

namespace {

namespace n = bm::native;

// One expected call: its hash and its slots, each read the way it is written: "B" the handle the
// chain's blip has, text in quotes the string behind the slot, a number with a point a float,
// otherwise an integer.
struct Want {
    std::uint64_t hash;
    std::vector<std::string> slots;
};

struct Chain {
    const char* name;
    // Runs the chain, given a blip made before it; returns the handle its calls are made on.
    std::int32_t (*run)(std::int32_t made);
    std::vector<Want> calls;
};

const bm::Vector3 kPoint(12.5f, -40.25f, 7.0f);

const Chain kChains[] = {
    {"RouteToAPoint",
     [](std::int32_t) { return bm::MapBlip::atPoint(kPoint).routed().handle(); },
     {{n::ADD_BLIP_FOR_COORD, {"12.5", "-40.25", "7.0"}},
      {n::SET_BLIP_ROUTE, {"B", "1"}},
      {n::SET_BLIP_MARKER_LONG_DISTANCE, {"B", "1"}}}},
    {"HiddenDestination",
     [](std::int32_t) { return bm::MapBlip::atPoint(kPoint).hiddenDestination().handle(); },
     {{n::ADD_BLIP_FOR_COORD, {"12.5", "-40.25", "7.0"}},
      {n::SET_BLIP_DISPLAY, {"B", "0"}},
      {n::SET_BLIP_MARKER_LONG_DISTANCE, {"B", "1"}}}},
    {"FlashingThenStyled",
     [](std::int32_t) { return bm::MapBlip::atPoint(kPoint).flashFor(3000).style(501, 3, "BRS_NMRESUP").handle(); },
     {{n::ADD_BLIP_FOR_COORD, {"12.5", "-40.25", "7.0"}},
      {n::SET_BLIP_FLASH_TIMER, {"B", "3000"}},
      {n::SET_BLIP_SPRITE, {"B", "501"}},
      {n::SET_BLIP_COLOUR, {"B", "3"}},
      {n::SET_BLIP_NAME_FROM_TEXT_FILE, {"B", "\"BRS_NMRESUP\""}}}},
    {"AreaColouredAndFaint",
     [](std::int32_t) { return bm::MapBlip::area(kPoint, 50.0f).colour(5).alpha(64).handle(); },
     {{n::ADD_BLIP_FOR_RADIUS, {"12.5", "-40.25", "7.0", "50.0"}},
      {n::SET_BLIP_COLOUR, {"B", "5"}},
      {n::SET_BLIP_ALPHA, {"B", "64"}}}},
    // A handle from a list, made before the chain: only the chain's own calls.
    {"ExistingShownScaledRouteOff",
     [](std::int32_t made) { return bm::MapBlip(made).display(2).scale(0.5f).route(false).handle(); },
     {{n::SET_BLIP_DISPLAY, {"B", "2"}}, {n::SET_BLIP_SCALE, {"B", "0.5"}}, {n::SET_BLIP_ROUTE, {"B", "0"}}}},
};

void PrintTo(const Chain& c, std::ostream* os) { *os << c.name; }

class MapBlipChain : public SimTest, public ::testing::WithParamInterface<Chain> {};

TEST_P(MapBlipChain, MakesItsCallsInOrderOnTheHandle) {
    const Chain& chain = GetParam();
    const std::int32_t made = bm::MapBlip::atPoint(bm::Vector3(1.0f, 2.0f, 3.0f)).handle();
    const std::size_t from = session.calls().size();
    const std::int32_t handle = chain.run(made);
    EXPECT_NE(handle, 0);
    ASSERT_EQ(session.calls().size() - from, chain.calls.size());
    for (std::size_t k = 0; k < chain.calls.size(); ++k) {
        const sim::Call call = session.calls().at(from + k);
        const Want& want = chain.calls[k];
        SCOPED_TRACE("call " + std::to_string(k));
        EXPECT_EQ(call.hash(), want.hash);
        ASSERT_EQ(call.argc(), static_cast<int>(want.slots.size()));
        for (std::size_t s = 0; s < want.slots.size(); ++s) {
            const std::string& w = want.slots[s];
            const int slot = static_cast<int>(s);
            if (w == "B") {
                EXPECT_EQ(call.i(slot), handle) << "slot " << s;
            } else if (w.front() == '"') {
                EXPECT_EQ(call.text(slot), w.substr(1, w.size() - 2)) << "slot " << s;
            } else if (w.find('.') != std::string::npos) {
                EXPECT_FLOAT_EQ(call.f(slot), std::stof(w)) << "slot " << s;
            } else {
                EXPECT_EQ(call.i(slot), std::stoi(w)) << "slot " << s;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Chains, MapBlipChain, ::testing::ValuesIn(kChains),
                         [](const ::testing::TestParamInfo<Chain>& info) { return info.param.name; });

// A fault in the route call: a handle kept before it is already in its place, one kept after it is
// not, so the clean-up after the fault finds exactly what the chain had kept.
class MapBlipKept : public SimTest {};

TEST_F(MapBlipKept, WhereTheChainSays) {
    std::int32_t slot = 0;
    std::vector<std::int32_t> list;
    sim::injectFault(n::SET_BLIP_ROUTE);
    EXPECT_THROW(bm::MapBlip::atPoint(kPoint).into(slot).routed(), std::runtime_error);
    ASSERT_TRUE(session.calls().last(n::ADD_BLIP_FOR_COORD).has_value());
    EXPECT_EQ(slot, session.calls().last(n::ADD_BLIP_FOR_COORD)->resultInt());
    EXPECT_NE(slot, 0);

    sim::injectFault(n::SET_BLIP_ROUTE);
    EXPECT_THROW(bm::MapBlip::atPoint(kPoint).routed().appendTo(list), std::runtime_error);
    EXPECT_TRUE(list.empty());

    bm::MapBlip::atPoint(kPoint).appendTo(list).route(true).appendTo(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], list[1]);
    EXPECT_EQ(list[0], session.calls().last(n::ADD_BLIP_FOR_COORD)->resultInt());
}

}  // namespace
