// The gang brawl: a building whose door is kept unlocked; inside, the wanted level is held at zero
// and the player's weapons are put away while fifteen gang members fight, one of the first ten
// carrying the supplies. Collecting its package gives the weapons and the wanted level back; the
// player carries it to the premises door on foot.
#pragma once

#include <array>
#include <cstdint>

#include "host/vector3.h"
#include "missions/mission_definition.h"
#include "missions/mission_record.h"

namespace bm {

// The mission's states, ScriptState 45 to 52.
namespace gang_brawl_state {
enum State : std::int32_t {
    kCall = 45,  // the opening: the contact's call, the briefing and the title card
    kTravel = kCall + kMissionOpeningStates,
    kWalkIn,
    kFight,
    kCollect,
    kDeliver,
};
}  // namespace gang_brawl_state

// The gang member that carries the supplies, once the gang is spawned: its ped.
inline constexpr ValueSlot kBrawlCarrierPed{0};

// The fifteen gang members' places, in the order they are added.
const std::array<Transform, 15>& gangPlacements();

// The weapon a gang member gets from a draw of 0 to 5: unarmed below 5.
std::uint32_t gangMemberWeapon(std::int32_t draw);
// The blip sprite of member `index`: only the first ten show one.
std::int32_t gangMemberSprite(std::size_t index);

// States 45 to 52.
extern const MissionDefinition kGangBrawlMission;

}  // namespace bm
