// Player control, HUD and radar, weapon switching and cash, as the game sees them.
#include "host/player_control.h"

#include <gtest/gtest.h>

#include <optional>

#include "host/cash.h"
#include "sim_fixture.h"
#include "world/ped_state.h"
#include "world/world.h"

namespace {

namespace n = bm::native;

// Runs the player helpers against the simulated game and checks both the native calls they make
// and the state they leave behind. The session's call log keeps growing within a test, so a test
// notes its length before calling a helper and examines the calls from that point. For control and
// for the HUD and radar the whole call sequence is compared, so an added, dropped or reordered
// native fails the test. Cash is checked in both directions through the simulated statistics,
// including reads that give no value.
class PlayerSituation : public SimTest {};

TEST_F(PlayerSituation, ControlIsSetForEachFlagAskingForThePlayerEachTime) {
    for (const bool enable : {false, true}) {
        const std::size_t from = session.calls().size();
        bm::setPlayerControl(enable);
        EXPECT_EQ(session.calls().hashes(from),
                  (std::vector<std::uint64_t>{n::PLAYER_ID, n::SET_PLAYER_CONTROL, n::PLAYER_ID, n::SET_PLAYER_CONTROL,
                                              n::PLAYER_ID, n::SET_PLAYER_CONTROL}));
        const int flags[] = {32, 16, 0};
        for (int k = 0; k < 3; ++k) {
            // Each control call follows its own PLAYER_ID call, so the three sit at from + 1, from
            // + 3 and from + 5, with flags 32, 16 and 0 in that order.
            const auto call = session.calls().at(from + 1 + 2 * k);
            EXPECT_EQ(call.i(0), 0);  // the player
            EXPECT_EQ(call.i(1), enable ? 1 : 0);
            EXPECT_EQ(call.i(2), flags[k]);
        }
        EXPECT_EQ(session.world().playerState.control, enable);
    }
}

TEST_F(PlayerSituation, HudAndRadarChangeOnlyWhenNotAlreadySo) {
    struct Case {
        bool hudShown, radarShown, show;
        std::vector<std::uint64_t> calls;
    };
    // The radar is asked about only when the HUD is already as wanted; one mismatch is enough to
    // set both. The two combinations left out, false/false/true and true/false/false, have the HUD
    // wrong as well and so take the same path as the second and fifth rows.
    const Case cases[] = {
        {true, false, true, {n::IS_HUD_HIDDEN, n::IS_RADAR_HIDDEN, n::DISPLAY_HUD, n::DISPLAY_RADAR}},
        {false, true, true, {n::IS_HUD_HIDDEN, n::DISPLAY_HUD, n::DISPLAY_RADAR}},
        {true, true, true, {n::IS_HUD_HIDDEN, n::IS_RADAR_HIDDEN}},
        {false, false, false, {n::IS_HUD_HIDDEN, n::IS_RADAR_HIDDEN}},
        {true, true, false, {n::IS_HUD_HIDDEN, n::DISPLAY_HUD, n::DISPLAY_RADAR}},
        {false, true, false, {n::IS_HUD_HIDDEN, n::IS_RADAR_HIDDEN, n::DISPLAY_HUD, n::DISPLAY_RADAR}},
    };
    for (const Case& c : cases) {
        session.world().playerState.hudShown = c.hudShown;
        session.world().playerState.radarShown = c.radarShown;
        const std::size_t from = session.calls().size();
        bm::setHudAndRadar(c.show);
        EXPECT_EQ(session.calls().hashes(from), c.calls) << c.hudShown << c.radarShown << c.show;
        for (const auto& call : session.calls().find(n::DISPLAY_HUD)) {
            // The search covers the whole log, and earlier rows may have asked for the opposite
            // value, so calls from before this row are passed over.
            if (call.index() >= from) {
                EXPECT_EQ(call.i(0), c.show ? 1 : 0);
            }
        }
        EXPECT_EQ(session.world().playerState.hudShown, c.show);
        EXPECT_EQ(session.world().playerState.radarShown, c.show);
    }
}

TEST_F(PlayerSituation, ForbiddingWeaponSwitchingPutsThePlayerOnUnarmedFirst) {
    const int ped = session.world().playerPed;
    ASSERT_EQ(sim::weaponInHand(ped), sim::kWeaponPistol);
    bm::setWeaponSwitching(true);
    // Allowing switching must leave the weapon in hand alone; only forbidding it changes the
    // weapon.
    EXPECT_EQ(session.calls().count(n::SET_CURRENT_PED_WEAPON), 0u);
    EXPECT_EQ(sim::weaponInHand(ped), sim::kWeaponPistol);
    EXPECT_TRUE(sim::canSwitchWeapons(ped));

    const std::size_t from = session.calls().size();
    bm::setWeaponSwitching(false);
    // The order matters here: the weapon is changed first, and selection is forbidden after that.
    EXPECT_TRUE(session.calls().hasSubsequence({n::SET_CURRENT_PED_WEAPON, n::SET_CAN_PED_SELECT_ALL_WEAPONS}, from));
    const auto weapon = session.calls().last(n::SET_CURRENT_PED_WEAPON);
    EXPECT_EQ(weapon->i(0), ped);
    EXPECT_EQ(weapon->slot(1), 0xA2719263u);
    EXPECT_EQ(weapon->i(2), 0);
    EXPECT_EQ(session.calls().last(n::SET_CAN_PED_SELECT_ALL_WEAPONS)->i(1), 0);
    EXPECT_EQ(sim::weaponInHand(ped), sim::kWeaponUnarmed);
    EXPECT_FALSE(sim::canSwitchWeapons(ped));
}

TEST_F(PlayerSituation, CashIsTheStatisticOfThePlayersCharacter) {
    // Pairs of character model and cash statistic. The last model matches none of the others and
    // is expected to fall back to the statistic of the third row.
    const std::pair<std::uint32_t, std::uint32_t> byModel[] = {
        {0x9B22DBAFu, 0x44BD6982u}, {0x9B810FA2u, 0x8D75047Du}, {0x0D7114C9u, 0x0324C31Du}, {0x12345678u, 0x0324C31Du}};
    // The value grows by 1000 with each row, so a read that used another row's statistic would
    // show a wrong amount.
    int value = 1000;
    for (const auto& [model, statistic] : byModel) {
        sim::player().model = model;
        session.world().playerState.stats[statistic] = value;
        EXPECT_EQ(bm::readCash(), std::optional<std::int32_t>(value));
        const auto read = session.calls().last(n::STAT_GET_INT);
        EXPECT_EQ(read->slot(0), statistic);
        EXPECT_EQ(read->i(2), -1);
        // Five more than the value just stored, so a write that did nothing would be noticed.
        bm::setCash(value + 5);
        EXPECT_EQ(session.world().playerState.stats[statistic], value + 5);
        const auto write = session.calls().last(n::STAT_SET_INT);
        EXPECT_EQ(write->slot(0), statistic);
        EXPECT_EQ(write->i(1), value + 5);
        EXPECT_EQ(write->i(2), 1);
        value += 1000;
    }
    // The game answering no read: nothing read, whatever the out value was left holding.
    session.world().playerState.stats[sim::kCashStatMichael] = 7000;
    sim::player().model = 0x0D7114C9u;
    session.world().playerState.statReadsFail = true;
    EXPECT_EQ(bm::readCash(), std::nullopt);
    session.world().playerState.statReadsFail = false;
    // The failure is not remembered: the next read that the game answers gives the 7000 stored
    // before it.
    EXPECT_EQ(bm::readCash(), std::optional<std::int32_t>(7000));
    session.world().playerState.stats.clear();  // a statistic the game does not have
    // A missing statistic gives no value rather than 0, so a caller can tell it from a player
    // without money.
    EXPECT_EQ(bm::readCash(), std::nullopt);
}

}  // namespace
