// Setting up a site's hostile peds: each ped made, armed and configured as an enemy with its blip,
// a mission's guards placed in a row, and the ranges a mission gives them afterwards.
#include <algorithm>
#include <optional>
#include <string>

#include "host/entity_creation.h"
#include "missions/enemy_blips.h"
#include "missions/mission_entity_manager.h"
#include "missions/ped_answers.h"
#include "premises/guards.h"

namespace bm {
namespace {

using enemy_blip::kEnemyBlipScale;

constexpr std::int32_t kAmmunition = 25000;
constexpr std::uint32_t kDefaultWeapon = 0x13532244u;
// Combat attributes every managed ped fights with.
constexpr std::int32_t kCombatAttributes[] = {5, 46, 38, 55, 52, 53, 0, 43, 13};
constexpr std::int32_t kFlagsOn[] = {42, 397, 132, 249, 229, 395};
constexpr std::int32_t kFlagOff = 152;
// The all-round range of the visual field every managed ped is given.
constexpr float kPeripheralRange = 10.0f;
// How far beyond its range a ped is still asked whether it sees a body: the game sums the
// distance its own way, and a pair at the very edge is left to the game to decide.
constexpr float kNoticeMargin = 0.5f;

void nameBlip(int blip, const std::optional<std::string>& name) {
    if (!name) return;
    if (name->find('_') != std::string::npos) {
        invoke(native::SET_BLIP_NAME_FROM_TEXT_FILE, blip, name->c_str());
        return;
    }
    invoke(native::BEGIN_TEXT_COMMAND_SET_BLIP_NAME, "STRING");
    invoke(native::ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME, name->c_str());
    invoke(native::END_TEXT_COMMAND_SET_BLIP_NAME, blip);
}

}  // namespace

std::int32_t MissionEntityManager::addPed(const PedSetup& setup) {
    if (!active) return -1;
    const float seeing = setup.seeingRange;
    const float visualCentre = setup.visualCentre;
    const std::int32_t sprite = setup.blipSprite;
    const std::uint32_t weapon = setup.weapon;
    if (attackOnSight) invoke(native::SET_ENTITY_IS_TARGET_PRIORITY, playerPedThisFrame(), true, 0.0f);
    // The ped joins the list in the step that makes it, and its blip as soon as the game gives it:
    // a fault anywhere in the set-up below still leaves both to the clean-up. A ped the game would
    // not make is left out.
    const std::int32_t index = static_cast<std::int32_t>(peds.size());
    ManagedPed& p = peds.emplace_back();
    const int ped = createPed(setup.model, setup.position, setup.heading, p.ped);
    if (ped == 0) {
        peds.pop_back();
        return -1;
    }
    p.seeingRange = seeing;
    p.visualCentreAngle = visualCentre;
    p.blipSprite = sprite;
    p.index = index;
    bodies.reserve(peds.size());
    invoke(native::SET_ENTITY_AS_MISSION_ENTITY, ped, true, true);

    invoke(native::REMOVE_ALL_PED_WEAPONS, ped, false);
    if (setup.defaultWeapon) {
        invoke(native::GIVE_WEAPON_TO_PED, ped, kDefaultWeapon, kAmmunition, true, true);
        invoke<bool>(native::SET_CURRENT_PED_VEHICLE_WEAPON, ped, kDefaultWeapon);
    }
    invoke(native::GIVE_WEAPON_TO_PED, ped, weapon, kAmmunition, true, true);
    invoke(native::SET_CURRENT_PED_WEAPON, ped, weapon, true);

    p.cleanupRange = setup.cleanupRange > 0.0f ? setup.cleanupRange : seeing + 150.0f;
    EnemyBlip& b = p.blip;
    b.blip = invoke<int>(native::ADD_BLIP_FOR_ENTITY, ped);
    b.entity = ped;
    b.visibleRange = p.cleanupRange - 10.0f;
    b.name = setup.blipName;
    // Without its blip (the game made none) the ped fights on unmarked.
    b.active = b.blip != 0;
    if (b.active) {
        invoke(native::SET_BLIP_SCALE, b.blip, kEnemyBlipScale);
        invoke(native::SET_BLIP_COLOUR, b.blip, b.colour);
        if (sprite != -1) {
            invoke(native::SET_BLIP_SPRITE, b.blip, sprite);  // sent again with the enemy mode below
            b.sprite = sprite;
        }
        nameBlip(b.blip, setup.blipName);
    }

    // The enemy mark opens the combat set-up and is given again last, once the ped is complete:
    // both marks are meant, in this order.
    invoke(native::SET_PED_AS_ENEMY, ped, true);
    // The combat ability is sent twice on purpose, 1 before the attributes and 2 after them (2 is
    // what holds), and the combat movement a second time while the site keeps its extra combat
    // range (the missions that want one setting turn that off before adding their guards).
    invoke(native::SET_PED_COMBAT_ABILITY, ped, 1);
    invoke(native::SET_PED_COMBAT_MOVEMENT, ped, 2);
    for (std::int32_t attribute : kCombatAttributes) invoke(native::SET_PED_COMBAT_ATTRIBUTES, ped, attribute, true);
    invoke(native::SET_PED_COMBAT_ABILITY, ped, 2);
    if (extraCombatRange) invoke(native::SET_PED_COMBAT_MOVEMENT, ped, 2);
    invoke(native::SET_PED_ACCURACY, ped, 75);
    invoke(native::SET_PED_DROPS_WEAPONS_WHEN_DEAD, ped, false);
    invoke(native::SET_PED_MONEY, ped, 0);
    invoke(native::SET_PED_TARGET_LOSS_RESPONSE, ped, 1);
    invoke(native::SET_PED_AI_BLIP_HAS_CONE, ped, false);

    if (perceptionEnabled && (!alerted || !attackOnSight)) {
        invoke(native::SET_PED_SEEING_RANGE, ped, seeing);
        const float reach = std::max(seeing, kPeripheralRange) + kNoticeMargin;
        p.reachSquared = reach * reach;
        invoke(native::SET_PED_HEARING_RANGE, ped, 0.0f);
    }
    invoke(native::SET_PED_VISUAL_FIELD_PERIPHERAL_RANGE, ped, kPeripheralRange);
    invoke(native::SET_PED_VISUAL_FIELD_CENTER_ANGLE, ped, visualCentre);
    invoke(native::SET_PED_VISUAL_FIELD_MIN_ANGLE, ped, -50.0f);
    invoke(native::SET_PED_VISUAL_FIELD_MAX_ANGLE, ped, 50.0f);

    for (std::int32_t flag : kFlagsOn) invoke(native::SET_PED_CONFIG_FLAG, ped, flag, true);
    invoke(native::SET_PED_CONFIG_FLAG, ped, kFlagOff, false);
    invoke(native::SET_PED_DIES_WHEN_INJURED, ped, true);
    invoke(native::SET_PED_RELATIONSHIP_GROUP_HASH, ped, groupHash);
    invoke(native::SET_PED_TO_INFORM_RESPECTED_FRIENDS, ped, seeing, 100);
    invoke(native::SET_PED_KEEP_TASK, ped, true);

    p.active = true;
    p.reactionDelay = setup.reactionDelay;
    invoke(native::SET_ALLOW_LOCKON_TO_PED_IF_FRIENDLY, ped, false);
    invoke(native::SET_PED_CAN_BE_TARGETTED, ped, true);
    // The enemy mode, last: the blip's sprite again (it was set with the blip above) and the
    // enemy mark again; both repeats are meant.
    if (sprite != -1 && b.active) invoke(native::SET_BLIP_SPRITE, b.blip, sprite);
    invoke(native::SET_PED_AS_ENEMY, ped, true);
    ++pedCount;
    if (setup.onCreated) setup.onCreated(ped);
    return index;
}

void MissionEntityManager::spawnGuards(std::span<const Transform> placements, const GuardSetup& setup) {
    if (!active) return;
    for (std::size_t k = 0; k < placements.size(); ++k) {
        PedSetup one = setup.ped;
        one.position = placements[k].position;
        one.heading = placements[k].rotation.z;
        if (setup.beforeEach) setup.beforeEach(k, one);
        const std::int32_t index = addPed(one);
        if (index < 0) continue;  // the game would not make this one: the site goes on without it
        const int ped = peds[static_cast<std::size_t>(index)].ped;
        if (setup.firingPattern != 0) invoke(native::SET_PED_FIRING_PATTERN, ped, setup.firingPattern);
        if (setup.armour != 0) invoke(native::SET_PED_ARMOUR, ped, setup.armour);
        if (setup.afterEach) setup.afterEach(k, index);
        if (setup.hideUntilClose) hideUntilClose(index);
    }
    if (setup.standGuard) setGuardScenario();
}

void MissionEntityManager::hideUntilClose(std::int32_t pedIndex) {
    if (pedIndex < 0 || pedIndex >= static_cast<std::int32_t>(peds.size())) return;
    ManagedPed& p = peds[pedIndex];
    p.cleanupRange = 0.0f;
    p.blip.visibleRange = 0.0f;
    p.blip.shooting = false;
    p.blip.shotTime = gameTimer();
}

void MissionEntityManager::keepAtAnyRange(std::int32_t pedIndex) {
    if (pedIndex < 0 || pedIndex >= static_cast<std::int32_t>(peds.size())) return;
    peds[pedIndex].keptAtAnyRange = true;
}

void MissionEntityManager::setGuardScenario() const {
    std::vector<std::int32_t> handles;
    handles.reserve(peds.size());
    for (const ManagedPed& p : peds) handles.push_back(p.ped);
    bm::setGuardScenario(handles);
}

}  // namespace bm
