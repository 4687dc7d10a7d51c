#include "missions/mission_entity_manager.h"

#include <algorithm>
#include <limits>
#include <random>

#include "host/entity_creation.h"
#include "host/frame_answers.h"
#include "host/invoke.h"
#include "host/road_nodes.h"
#include "host/vehicle_condition.h"
#include "premises/guards.h"

namespace bm {
namespace {

constexpr float kFarCleanupRange = 2500.0f;
constexpr std::int32_t kAmmunition = 25000;
constexpr std::uint32_t kDefaultWeapon = 0x13532244u;
constexpr std::uint32_t kCrewWeapon = 0xAF113F99u;
constexpr std::int32_t kEnemySprite = 270;
constexpr std::int32_t kEnemyColour = 1;
constexpr float kEnemyBlipScale = 0.7f;
constexpr float kVehicleBlipFadeWidth = 40.0f;
constexpr float kSpawnDistance = 55.0f;
// Host-game relationship groups the site's group keeps neutral towards (the last three both ways).
constexpr std::uint32_t kNeutralTowards[] = {0x02B8FA80u, 0x47033600u};
constexpr std::uint32_t kNeutralBothWays[] = {0xF50B51B7u, 0xA49E591Cu, 0xE3D976F3u};
constexpr std::int32_t kRespect = 1;
constexpr std::int32_t kNeutral = 3;
constexpr std::int32_t kHate = 5;
// Combat attributes every managed ped fights with.
constexpr std::int32_t kCombatAttributes[] = {5, 46, 38, 55, 52, 53, 0, 43, 13};
constexpr std::int32_t kFlagsOn[] = {42, 397, 132, 249, 229, 395};
constexpr std::int32_t kFlagOff = 152;
constexpr std::int32_t kSightTrace = 287;
constexpr std::int32_t kBlipHidden = 0;
constexpr std::int32_t kBlipShown = 2;
// The all-round range of the visual field every managed ped is given.
constexpr float kPeripheralRange = 10.0f;
// How far beyond its range a ped is still asked whether it sees a body: the game sums the
// distance its own way, and a pair at the very edge is left to the game to decide.
constexpr float kNoticeMargin = 0.5f;

int playerPed() { return playerPedThisFrame(); }
Vector3 positionOf(int entity) { return Vector3(invoke<GameVector>(native::GET_ENTITY_COORDS, entity, true)); }

float distanceFrom(const Vector3& from, int entity) { return distanceTo(from, positionOf(entity)); }

// Sends the blip's alpha when it is not the one last sent.
void sendAlpha(int blip, std::int32_t& sent, std::int32_t alpha) {
    if (alpha == sent) return;
    invoke(native::SET_BLIP_ALPHA, blip, alpha);
    sent = alpha;
}

int healthOf(int entity) { return invoke<int>(native::GET_ENTITY_HEALTH, entity); }
bool exists(int entity) { return invoke<bool>(native::DOES_ENTITY_EXIST, entity); }
int vehicleOf(int ped) { return invoke<int>(native::GET_VEHICLE_PED_IS_IN, ped, false); }
bool wrecked(int vehicle) { return isCargoVehicleWrecked(vehicle); }
// A blip the game never made (0) is not there to show or hide.
void setDisplay(int blip, std::int32_t mode) {
    if (blip != 0) invoke(native::SET_BLIP_DISPLAY, blip, mode);
}

// The handle is passed through a copy: the record keeps it, so others can still see the body.
void releasePed(int ped) { invoke(native::SET_PED_AS_NO_LONGER_NEEDED, &ped); }

void orderAttack(int ped, int target) {
    invoke(native::TASK_COMBAT_PED, ped, target, 0, 16);
    invoke(native::SET_PED_HIGHLY_PERCEPTIVE, ped, true);
}

std::string groupName() {
    static constexpr char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::mt19937 engine(randomSeed());
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
    std::string name(12, ' ');
    for (char& c : name) c = kAlphabet[pick(engine)];
    return name;
}

void nameBlip(int blip, const std::string& name) {
    if (name == "NULL") return;
    if (name.find('_') != std::string::npos) {
        invoke(native::SET_BLIP_NAME_FROM_TEXT_FILE, blip, name.c_str());
        return;
    }
    invoke(native::BEGIN_TEXT_COMMAND_SET_BLIP_NAME, "STRING");
    invoke(native::ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME, name.c_str());
    invoke(native::END_TEXT_COMMAND_SET_BLIP_NAME, blip);
}

}  // namespace

void MissionEntityManager::begin(bool perception) {
    if (active) clear();
    // The own-ranges frame of a mission that ended in that frame is not this mission's.
    useOwnRanges = false;
    active = true;
    extraCombatRange = true;
    attackOnSight = true;
    perceptionEnabled = perception;
    const std::string name = groupName();
    invoke<bool>(native::ADD_RELATIONSHIP_GROUP, name.c_str(), &groupHash);
    // The hate towards group 0 names no ped's group: the site's peds turn on the player through
    // their enemy mark and their combat orders, so a guard fights only once it has noticed him.
    invoke(native::SET_RELATIONSHIP_BETWEEN_GROUPS, kHate, groupHash, 0);
    invoke(native::SET_RELATIONSHIP_BETWEEN_GROUPS, kRespect, groupHash, groupHash);
    for (std::uint32_t other : kNeutralTowards) {
        invoke(native::SET_RELATIONSHIP_BETWEEN_GROUPS, kNeutral, groupHash, other);
    }
    for (std::uint32_t other : kNeutralBothWays) {
        invoke(native::SET_RELATIONSHIP_BETWEEN_GROUPS, kNeutral, groupHash, other);
        invoke(native::SET_RELATIONSHIP_BETWEEN_GROUPS, kNeutral, other, groupHash);
    }
}

std::int32_t MissionEntityManager::addPed(const PedSetup& setup) {
    if (!active) return -1;
    const float seeing = setup.seeingRange;
    const float visualCentre = setup.visualCentre;
    const std::int32_t sprite = setup.blipSprite;
    const std::uint32_t weapon = setup.weapon;
    if (attackOnSight) invoke(native::SET_ENTITY_IS_TARGET_PRIORITY, playerPed(), true, 0.0f);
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
            invoke(native::SET_BLIP_SPRITE, b.blip, sprite);
            b.sprite = sprite;
        }
        nameBlip(b.blip, setup.blipName);
    }

    invoke(native::SET_PED_AS_ENEMY, ped, true);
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

void MissionEntityManager::addAttackerVehicle(std::uint32_t pedModel, std::int32_t passengerCount,
                                              std::uint32_t vehicleModel,
                                              const std::function<void(std::int32_t)>& onCreated) {
    if (!active) return;
    const int player = playerPed();
    // The group joins the list in the step that makes its vehicle, and its blip and crew as the
    // game gives them: a fault anywhere below still leaves all of it to the clean-up.
    const std::size_t groupIndex = attackerVehicles.size();
    attackerVehicles.emplace_back();
    const auto group = [this, groupIndex]() -> AttackerVehicle& { return attackerVehicles[groupIndex]; };
    const Vector3 above = sum(positionOf(player), Vector3(0.0f, 0.0f, 100.0f));
    // Without a vehicle there is no wave: a crew on foot beside the player would be broken up at
    // once and let the next wave come in the same frame.
    if (createVehicle(vehicleModel, above, -1.0f, false, group().vehicle) == 0) {
        attackerVehicles.pop_back();
        return;
    }
    const int vehicle = group().vehicle;
    invoke(native::SET_ENTITY_AS_MISSION_ENTITY, vehicle, true, true);
    const float ahead = invoke<bool>(native::IS_GAMEPLAY_CAM_LOOKING_BEHIND) ? kSpawnDistance : -kSpawnDistance;
    const Vector3 point(invoke<GameVector>(native::GET_OFFSET_FROM_ENTITY_IN_WORLD_COORDS, player, 0.0f, ahead, 0.0f));
    const Transform node = roadNodeNear(point);
    if (isRoadNodeFallback(node)) {
        // No road near the player: the fallback point lies far beyond the crew's clean-up
        // range, so the group would be broken up in the frame it came. Nothing is sent.
        invoke(native::DELETE_VEHICLE, &group().vehicle);
        attackerVehicles.pop_back();
        return;
    }
    const float heading = node.rotation.z;
    invoke(native::SET_ENTITY_COORDS, vehicle, node.position.x, node.position.y, node.position.z, true, false, false,
           false);
    invoke(native::SET_ENTITY_HEADING, vehicle, heading);
    invoke(native::APPLY_FORCE_TO_ENTITY, vehicle, 3, 0.0f, 50.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, true, true, true, false,
           true);
    const Vector3 at = positionOf(vehicle);
    PedSetup crew;
    crew.model = pedModel;
    crew.position = at;
    crew.heading = heading;
    crew.weapon = kCrewWeapon;
    crew.seeingRange = 20.0f;
    crew.blipSprite = kEnemySprite;
    crew.visualCentre = 65.0f;
    crew.cleanupRange = 0.0f;
    // A crew member the game would not make is left out (-1).
    auto addCrew = [&] {
        const std::int32_t member = addPed(crew);
        if (member < 0) return member;
        ManagedPed& p = peds[static_cast<std::size_t>(member)];
        setDisplay(p.blip.blip, kBlipHidden);
        p.vehicleGroup = static_cast<std::int32_t>(groupIndex);
        return member;
    };
    group().driver = addCrew();
    if (group().driver < 0) {
        // Nobody to drive it: the wave does not come.
        invoke(native::DELETE_VEHICLE, &group().vehicle);
        attackerVehicles.pop_back();
        return;
    }
    for (std::int32_t k = 0; k < passengerCount; ++k) {
        const std::int32_t member = addCrew();
        if (member >= 0) group().passengers.push_back(member);
    }

    group().vehicleBlip = invoke<int>(native::ADD_BLIP_FOR_ENTITY, vehicle);
    const int vehicleBlip = group().vehicleBlip;
    if (vehicleBlip != 0) {
        invoke(native::SET_BLIP_SPRITE, vehicleBlip, kEnemySprite);
        invoke(native::SET_BLIP_COLOUR, vehicleBlip, kEnemyColour);
        invoke(native::SET_BLIP_FLASH_TIMER, vehicleBlip, 2000);
    }
    const int driver = peds[static_cast<std::size_t>(group().driver)].ped;
    invoke(native::SET_DRIVER_ABILITY, driver, 0.15f);
    invoke(native::SET_DRIVER_AGGRESSIVENESS, driver, 0.15f);
    if (vehicleOf(driver) != vehicle) invoke(native::SET_PED_INTO_VEHICLE, driver, vehicle, -1);
    for (const std::int32_t k : group().passengers) {
        const int passenger = peds[static_cast<std::size_t>(k)].ped;
        if (vehicleOf(passenger) != vehicle) invoke(native::SET_PED_INTO_VEHICLE, passenger, vehicle, -2);
    }

    if ((alerted || !perceptionEnabled) && attackOnSight) {
        startPursuit(group(), player);
    } else if (perceptionEnabled && !alerted) {
        // Until the site is alerted the driver's blip stands for the whole group.
        AttackerVehicle& g = group();
        g.blipDeferred = true;
        const ManagedPed& driverRecord = peds[static_cast<std::size_t>(g.driver)];
        g.deferredSprite = driverRecord.blipSprite;
        const int driverBlip = driverRecord.blip.blip;
        setDisplay(g.vehicleBlip, kBlipHidden);
        if (driverBlip != 0) invoke(native::SET_BLIP_SCALE, driverBlip, 1.0f);
        setDisplay(driverBlip, kBlipShown);
        if (driverBlip != 0) invoke(native::SET_BLIP_SPRITE, driverBlip, kEnemySprite);
    }
    if (onCreated) onCreated(driver);
}

std::int32_t MissionEntityManager::countActiveAttackerVehicles() const {
    std::int32_t n = 0;
    for (const AttackerVehicle& g : attackerVehicles) n += g.finished ? 0 : 1;
    return n;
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

std::int32_t MissionEntityManager::Frame::count() {
    if (!frameCountKnown) {
        frameCount = invoke<int>(native::GET_FRAME_COUNT);
        frameCountKnown = true;
    }
    return frameCount;
}

std::int32_t MissionEntityManager::Frame::now() {
    if (!timerKnown) {
        timer = gameTimer();
        timerKnown = true;
    }
    return timer;
}

[[gnu::always_inline]] inline bool MissionEntityManager::existsNow(ManagedPed& p) {
    if (p.existsIn != frame.number) {
        p.existsNow = exists(p.ped);
        p.existsIn = frame.number;
    }
    return p.existsNow;
}

// The vehicle the ped sits in, asked once in this update (nothing in the update seats a ped).
int MissionEntityManager::vehicleNow(ManagedPed& p) {
    if (p.vehicleIn != frame.number) {
        p.vehicleNow = vehicleOf(p.ped);
        p.vehicleIn = frame.number;
    }
    return p.vehicleNow;
}

// Whether the ped lives in this update, each question asked once and only while the answer is
// open: a gone handle is asked nothing more (the game would misread it), and a ped that is not
// injured has health left.
[[gnu::always_inline]] inline bool MissionEntityManager::living(ManagedPed& p) {
    if (p.aliveIn != frame.number) {
        p.aliveIn = frame.number;
        p.livingNow = existsNow(p) && (!injured(p) || healthOf(p.ped) > 0);
    }
    return p.livingNow;
}

// Dead or hurt beyond fighting in this update: what a guard that sees it takes for a body.
[[gnu::always_inline]] inline bool MissionEntityManager::injured(ManagedPed& p) {
    if (p.injuredIn != frame.number) {
        p.injuredIn = frame.number;
        p.injuredNow = existsNow(p) && invoke<bool>(native::IS_PED_INJURED, p.ped);
    }
    return p.injuredNow;
}

// Within the distance at which the ped can notice anyone, summed from this update's positions
// across the ground: whichever way the game measures, a target farther than this is out of its
// sight. A ped given no seeing range has an infinite reach and leaves every test to the game.
[[gnu::always_inline]] inline bool MissionEntityManager::withinReach(ManagedPed& p, const Vector3& at) {
    const GameVector& from = positionNow(p);
    const float dx = from.x - at.x, dy = from.y - at.y;
    return dx * dx + dy * dy <= p.reachSquared;
}

// The ped's position in this update (and its distance from the player), read once.
[[gnu::always_inline]] inline const GameVector& MissionEntityManager::positionNow(ManagedPed& p) {
    if (p.positionIn != frame.number) askPosition(p);
    return p.positionNow;
}

// Asks where the ped stands (and works out its distance from the player), whatever is known.
[[gnu::always_inline]] inline void MissionEntityManager::askPosition(ManagedPed& p) {
    const GameVector at = invoke<GameVector>(native::GET_ENTITY_COORDS, p.ped, true);
    // Field by field: the record is written straight from the answer, not through a copy.
    p.positionNow.x = at.x;
    p.positionNow.y = at.y;
    p.positionNow.z = at.z;
    p.distanceNow = distance(frame.playerAt.x, frame.playerAt.y, frame.playerAt.z, at.x, at.y, at.z);
    p.positionIn = frame.number;
}

void MissionEntityManager::markReleased(ManagedPed& p) {
    p.released = true;
    p.releasedIn = frame.number;
}

// Runs for every ped in every frame: kept inside the update's loop (as is the perception step).
[[gnu::always_inline]] inline void MissionEntityManager::updateBlip(ManagedPed& p) {
    EnemyBlip& b = p.blip;
    if (!b.active) return;
    if (!living(p)) {
        setDisplay(b.blip, kBlipHidden);
        invoke(native::REMOVE_BLIP, &b.blip);
        b.blip = 0;
        b.active = false;
        return;
    }
    // Only a blip a vehicle group drove (in some frame) needs this frame's count to compare.
    if (b.lastFrame != -1 && b.lastFrame == frame.count()) return;
    const std::int32_t now = frame.now();
    const bool shootingNow = invoke<bool>(native::IS_PED_SHOOTING, b.entity);
    if (!b.shooting && shootingNow) {
        b.shooting = true;
        b.shotTime = now;
        sendAlpha(b.blip, b.sentAlpha, 255);
    }
    if (b.shooting) {
        if (shootingNow) {
            b.shotTime = now;
            return;
        }
        const double passed = now - b.shotTime;
        if (passed <= b.holdTime) return;
        if (passed > b.holdTime + b.fadeTime) {
            b.shooting = false;
            return;
        }
        sendAlpha(b.blip, b.sentAlpha, static_cast<std::int32_t>(255.0 - (passed - b.holdTime) / b.fadeTime * 255.0));
        return;
    }
    // Full within the visible range, fading out over the fade width beyond it. The position of the
    // clean-up step serves unless the ped was moved since.
    positionNow(p);
    const float d = p.distanceNow;
    std::int32_t alpha = 255;
    if (d >= b.visibleRange + b.fadeWidth) {
        alpha = 0;
    } else if (d >= b.visibleRange) {
        alpha = static_cast<std::int32_t>(255.0f - (d - b.visibleRange) / b.fadeWidth * 255.0f);
    }
    sendAlpha(b.blip, b.sentAlpha, alpha);
}

void MissionEntityManager::restoreDeferredBlips(AttackerVehicle& g) {
    setDisplay(g.vehicleBlip, g.finished || wrecked(g.vehicle) ? kBlipHidden : kBlipShown);
    ManagedPed& driver = peds[static_cast<std::size_t>(g.driver)];
    // Both blips change hands and looks: their alpha is sent again.
    g.sentAlpha = -1;
    driver.blip.sentAlpha = -1;
    if (!driver.released && driver.blip.blip != 0) {
        const int blip = driver.blip.blip;
        invoke(native::SET_BLIP_SPRITE, blip, g.deferredSprite);
        invoke(native::SET_BLIP_SCALE, blip, kEnemyBlipScale);
        setDisplay(blip, vehicleOf(driver.ped) == g.vehicle ? kBlipHidden : kBlipShown);
    }
    g.blipDeferred = false;
}

void MissionEntityManager::startPursuit(AttackerVehicle& g, int player) {
    const ManagedPed& driver = peds[static_cast<std::size_t>(g.driver)];
    if (!driver.released) invoke(native::TASK_VEHICLE_CHASE, driver.ped, player);
    for (const std::int32_t k : g.passengers) {
        invoke(native::ADD_VEHICLE_SUBTASK_ATTACK_PED, peds[static_cast<std::size_t>(k)].ped, player);
    }
    if (g.blipDeferred) restoreDeferredBlips(g);
}

void MissionEntityManager::detach(AttackerVehicle& g, std::int32_t member) {
    ManagedPed& p = peds[static_cast<std::size_t>(member)];
    p.vehicleGroup = -1;
    if (g.blipDeferred && member == g.driver) restoreDeferredBlips(g);
    p.blip.sentAlpha = -1;
    if (!living(p)) {
        setDisplay(p.blip.blip, kBlipHidden);
        releasePed(p.ped);
        markReleased(p);
        return;
    }
    invoke(native::CLEAR_PED_TASKS, p.ped);
    if ((alerted || !perceptionEnabled) && attackOnSight) orderAttack(p.ped, frame.player);
    setDisplay(p.blip.blip, kBlipShown);
}

void MissionEntityManager::breakUp(AttackerVehicle& g) {
    int vehicle = g.vehicle;
    invoke(native::SET_ENTITY_AS_NO_LONGER_NEEDED, &vehicle);
    // Let go: the vehicle is the game's now (maybe the player's soon) and is never handed back,
    // also when what follows is cut short by a fault.
    g.vehicleLetGo = true;
    detach(g, g.driver);
    for (const std::int32_t k : g.passengers) detach(g, k);
    setDisplay(g.vehicleBlip, kBlipHidden);
    g.finished = true;
}

void MissionEntityManager::updateAttackerVehicle(AttackerVehicle& g) {
    const bool isWrecked = wrecked(g.vehicle);
    if (!isWrecked) {
        std::erase_if(g.passengers, [&](std::int32_t k) {
            ManagedPed& record = peds[static_cast<std::size_t>(k)];
            if (!existsNow(record) || vehicleNow(record) == g.vehicle) return false;
            detach(g, k);
            return true;
        });
    }
    // The flags first: a released ped is asked nothing.
    ManagedPed& driverRecord = peds[static_cast<std::size_t>(g.driver)];
    const int driver = driverRecord.ped;
    const bool driverGone =
        driverRecord.released || !living(driverRecord) ||
        (invoke<bool>(native::IS_PED_IN_ANY_VEHICLE, driver, false) && vehicleOf(driver) != g.vehicle);
    bool crewLeft = false;
    for (const std::int32_t k : g.passengers) {
        ManagedPed& p = peds[static_cast<std::size_t>(k)];
        if (p.released) continue;
        if (living(p) && vehicleNow(p) == g.vehicle) {
            crewLeft = true;
            break;
        }
    }
    if (driverGone && !crewLeft) {
        breakUp(g);
        return;
    }
    // The driver's blip stands for the group only while he drives it: once he is gone and the
    // crew drives on, the vehicle's blip takes over (his own goes with his record).
    if (g.blipDeferred && driverGone) restoreDeferredBlips(g);
    int blip = g.vehicleBlip;
    std::int32_t* sent = &g.sentAlpha;
    if (g.blipDeferred) {
        EnemyBlip& driverBlip = driverRecord.blip;
        blip = driverBlip.blip;
        sent = &driverBlip.sentAlpha;
        driverBlip.lastFrame = frame.count();
    }
    const float d = distanceFrom(frame.playerAt, g.vehicle);
    std::int32_t alpha = 255;
    if (d > g.visibleRange + kVehicleBlipFadeWidth) {
        alpha = 0;
    } else if (d >= g.visibleRange) {
        alpha = static_cast<std::int32_t>(255.0f - (d - g.visibleRange) * 6.375f);
    }
    sendAlpha(blip, *sent, alpha);
    if (isWrecked) breakUp(g);
}

void MissionEntityManager::alertSite() {
    alerted = 1;
    for (const ManagedPed& p : peds) {
        if (p.vehicleGroup == -1 && !p.released) orderAttack(p.ped, frame.player);
    }
    for (AttackerVehicle& g : attackerVehicles) {
        if (!g.finished) startPursuit(g, frame.player);
    }
}

// True when the ped noticed the player (and was ordered to attack) or a body this frame.
[[gnu::always_inline]] inline bool MissionEntityManager::perceive(ManagedPed& p) {
    const int player = frame.player;
    if (withinReach(p, frame.playerAt) &&
        invoke<bool>(native::IS_TARGET_PED_IN_PERCEPTION_AREA, p.ped, player, -1.0f, -1.0f, -1.0f, -1.0f) &&
        invoke<bool>(native::HAS_ENTITY_CLEAR_LOS_TO_ENTITY, p.ped, player, kSightTrace)) {
        alertReason = alert_reason::kSawPlayer;
        if (!attackOnSight) return false;
        invoke(native::TASK_COMBAT_PED, p.ped, player, 0, 16);
        return true;
    }
    // A body seen already in this mission keeps every ped reacting: seeing another changes nothing.
    if (!p.reactsToBodies || alertReason == alert_reason::kSawBody) return false;
    // The bodies of this frame, gathered for the first ped that looks (dead or injured is the same
    // for every ped that looks); a body left to the game is asked where it lies.
    if (!frame.bodiesKnown) {
        bodies.clear();
        for (ManagedPed& other : peds) {
            if (!injured(other)) continue;
            const GameVector& at = positionNow(other);
            bodies.push_back(Body{other.index, other.ped, at.x, at.y});
        }
        frame.bodiesKnown = true;
    }
    if (bodies.empty()) return false;
    // Only a body within the ped's reach is put to the game's sight test (the distance first: it
    // rules out most pairs).
    const GameVector& from = positionNow(p);
    const float reachSquared = p.reachSquared;
    for (const Body& body : bodies) {
        const float dx = from.x - body.x, dy = from.y - body.y;
        if (dx * dx + dy * dy > reachSquared || body.index == p.index) continue;
        if (invoke<bool>(native::IS_TARGET_PED_IN_PERCEPTION_AREA, p.ped, body.ped, -1.0f, -1.0f, -1.0f, -1.0f) &&
            invoke<bool>(native::HAS_ENTITY_CLEAR_LOS_TO_ENTITY, p.ped, body.ped, kSightTrace)) {
            alertReason = alert_reason::kSawBody;
            break;
        }
    }
    return false;
}

void MissionEntityManager::update() {
    if (!active) return;
    ++frame.number;
    if (frame.number == 0) ++frame.number;  // 0 marks "never asked"
    frame.frameCountKnown = false;
    frame.timerKnown = false;
    frame.bodiesKnown = false;
    frame.player = playerPed();
    frame.playerAt = playerPositionThisFrame();

    // Every ped still held is placed once: the clean-up, its blip and the guards' sight of it
    // use that position. Nothing has asked it yet in this update.
    for (ManagedPed& p : peds) {
        if (p.released) continue;
        askPosition(p);
        if (p.keptAtAnyRange) continue;
        const float range = useOwnRanges ? p.cleanupRange : kFarCleanupRange;
        if (p.distanceNow > range) {
            invoke(native::SET_ENTITY_COORDS, p.ped, 9999.0f, 9999.0f, 0.0f, true, false, false, false);
            p.positionIn = 0;  // moved: asked again where it stands
            releasePed(p.ped);
            // Marked released only once the game has let it go: a fault before leaves it held
            // for the clean-up.
            markReleased(p);
        }
    }
    useOwnRanges = false;

    for (AttackerVehicle& g : attackerVehicles) {
        if (!g.finished) updateAttackerVehicle(g);
    }

    for (ManagedPed& p : peds) {
        if (!p.active) continue;
        // Released in an earlier frame: nothing more to do with it, except a blip still held up by a
        // shot, which fades out as any other and is then left alone.
        if (p.released && p.releasedIn != frame.number) {
            if (p.blip.active && p.blip.shooting) updateBlip(p);
            continue;
        }
        if (!p.released && !living(p)) {
            if (p.existsNow) releasePed(p.ped);
            markReleased(p);
        }
        updateBlip(p);
        // Once the site is hostile nobody reacts again: a second alert would restart every ped's
        // combat and every pursuit.
        if (alerted) continue;
        bool orderedToAttack = false;
        if (!p.released && perceptionEnabled) orderedToAttack = perceive(p);
        const bool inCombat = invoke<bool>(native::IS_PED_IN_COMBAT, p.ped, frame.player);
        if (!inCombat && !orderedToAttack && alertReason != alert_reason::kSawBody) continue;
        invoke(native::SET_PED_HIGHLY_PERCEPTIVE, p.ped, true);
        const std::int32_t now = frame.now();
        if (!p.suspicious) {
            p.suspicious = true;
            p.suspicionStart = now;
        } else if (now - p.suspicionStart > p.reactionDelay) {
            p.suspicious = false;
            // A guard killed before its delay ran out raises no alarm.
            if (living(p)) {
                if (alertReason == alert_reason::kNone) alertReason = alert_reason::kAfterDelay;
                alertSite();
                return;
            }
        }
    }
    if (alerted && perceptionEnabled) perceptionEnabled = false;
}

void MissionEntityManager::clear() {
    clear([](const std::function<void()>& step) { step(); });
}

void MissionEntityManager::clear(const StepRunner& run) {
    // A released ped is the game's again: only the ones the script still holds are deleted.
    for (ManagedPed& p : peds) {
        if (p.ped != 0 && !p.released)
            run([&p] {
                invoke(native::DELETE_PED, &p.ped);
                p.ped = 0;
            });
    }
    for (AttackerVehicle& g : attackerVehicles) {
        if (g.finished) continue;
        run([&g] {
            if (!g.vehicleLetGo && g.vehicle != 0) invoke(native::DELETE_VEHICLE, &g.vehicle);
            g.vehicle = 0;
            setDisplay(g.vehicleBlip, kBlipHidden);
            g.finished = true;
        });
    }
    // Nothing the mission put on the map outlives it: the blips of released peds and of broken-up
    // groups too. A blip removed is forgotten at once, so a clean-up run again after a fault
    // removes nothing twice.
    for (ManagedPed& p : peds) {
        if (p.blip.blip != 0)
            run([&p] {
                invoke(native::REMOVE_BLIP, &p.blip.blip);
                p.blip.blip = 0;
                p.blip.active = false;
            });
    }
    for (AttackerVehicle& g : attackerVehicles) {
        if (g.vehicleBlip != 0)
            run([&g] {
                invoke(native::REMOVE_BLIP, &g.vehicleBlip);
                g.vehicleBlip = 0;
            });
    }
    if (active) {
        run([this] {
            invoke(native::REMOVE_RELATIONSHIP_GROUP, groupHash);
            active = false;
        });
    }
    peds.clear();
    attackerVehicles.clear();
    active = false;
    // A mission that asked for its own ranges and ended in the same frame never had the update
    // that resets the flag; the next mission's guards must not be cleaned up at range 0.
    useOwnRanges = false;
    pedCount = 0;
    alerted = 0;
    alertReason = alert_reason::kNone;
}

}  // namespace bm
