/*
 * Runs a resupply mission from the drive to a building, through a fight inside it, to a package
 * carried to the door on foot. The step that belongs to the current ScriptState runs, and it moves
 * the mission on by writing the next state there. What must outlast a frame sits in the mission
 * record: the gang's places, added once the title card is done, the carrier's ped and one lead
 * blip. Entering the building takes away weapon switching and the wanted level, and collecting the
 * package has to give both back.
 */
#include "missions/gang_brawl_mission.h"

#include "host/asset_loading.h"
#include "host/door_locks.h"
#include "host/entity_creation.h"
#include "host/invoke.h"
#include "host/label_text.h"
#include "host/player_control.h"
#include "host/random.h"
#include "host/script_hook.h"
#include "host/script_state.h"
#include "host/timer.h"
#include "missions/mission_flow.h"
#include "missions/mission_record.h"
#include "missions/package_steps.h"
#include "missions/resupply_steps.h"
#include "ui/blips_markers.h"
#include "ui/map_blip.h"
#include "ui/on_screen_text.h"

namespace bm {
namespace {

namespace st = gang_brawl_state;

constexpr std::int32_t kConversation = 7;
constexpr NumberedConversation kConversations[] = {{kConversation, conversationCode("BRAW", "RE")}};
constexpr std::uint32_t kSiteName = 0x04D1C76Cu;
constexpr std::uint32_t kGangModel = 0x4F46D607u;
constexpr std::uint32_t kAttackerVehicleModel = 0x17420102u;
constexpr std::uint32_t kDoorModel = 0x3B31D040u;
constexpr float kApproachDistance = 50.0f;
constexpr float kEntryDistance = 1.0f;
constexpr std::uint32_t kTravelCarrier = 0x5546AADCu;
constexpr std::uint32_t kFightCarrier = 0x876DAED3u;
constexpr std::uint32_t kFightTarget = 0x4DF22FBBu;
constexpr std::uint32_t kHelpInside = 0xD09EE582u;

constexpr Vector3 kSitePoint(-565.11804f, 273.376f, 83.01971f);
constexpr Vector3 kInnerPoint(-564.75195f, 277.48413f, 83.13639f);
constexpr Vector3 kDoorPoint(-565.1712f, 276.6259f, 83.2863f);

// The one blip that leads to the supplies: the site's, then the inner point's, then the package's
// and the door's (kPackageBlip); 0 between them.
constexpr BlipSlot kLeadBlip = kPackageBlip;

// Once the title card is done: the gang's places.
void markSite() {
    MissionRecord& m = mission();
    m.missionPlacements.insert(m.missionPlacements.end(), gangPlacements().begin(), gangPlacements().end());
    MapBlip::atPoint(kSitePoint).into(kLeadBlip.ensuredIn(m)).required("the site's blip").routed();
}

// Used by both the travel and the walk-in step, so the objective stays the same until the player
// is inside. The site's name is set into it in yellow.
void showTravelObjective() { showSubtitle(composeObjective(kTravelCarrier, "~y~", kSiteName)); }

// Waits until the player is nearer than 50 to the site point; at exactly 50 it still waits. The
// state is written last, so the walk-in step starts with the inner point's blip made and the door
// handled.
void travelStep() {
    showTravelObjective();
    MissionRecord& m = mission();
    if (distanceTo(kSitePoint, runtime().playerPosition) >= kApproachDistance) return;
    removeBlip(kLeadBlip.in(m));
    kLeadBlip.in(m) = 0;  // gone until the inner point's blip replaces it
    invoke(native::ON_ENTER_MP);
    // Map data the game never finishes does not hold the mission for good: it goes on without.
    waitUntilLoaded(AssetWait("Map data", "gang building"), [] { return !invoke<bool>(native::ARE_ANY_CCS_PENDING); });
    MapBlip::atPoint(kInnerPoint).into(kLeadBlip.in(m)).required("the building's blip");
    keepDoorUnlocked(kDoorModel, kDoorPoint);
    runtime().scriptState = st::kWalkIn;
}

void spawnGang() {
    MissionRecord& m = mission();
    MissionEntityManager& gang = m.entities;
    gang.begin(true);
    // The upper bound is included, so the draw is 0 to 9. The carrier is thus one of the ten
    // members with a blip sprite, and its sprite and blip name are the same as the other nine's.
    const std::int32_t carrier = randomInt(9);
    GuardSetup setup;
    setup.ped.model = kGangModel;
    setup.ped.defaultWeapon = false;
    // Each member's sprite is its place's and its weapon is drawn as it is placed.
    setup.beforeEach = [](std::size_t i, PedSetup& member) {
        member.weapon = gangMemberWeapon(randomInt(5));
        member.blipSprite = gangMemberSprite(i);
    };
    // Here i counts the places and index is the ped's entry in the manager. The carrier is matched
    // by the first, then looked up and kept by the second. With a draw of 3 only place 3 passes
    // the test, and its ped goes into the slot the fight step watches.
    setup.afterEach = [&m, &gang, carrier](std::size_t i, std::int32_t index) {
        const ManagedPed& added = gang.peds[static_cast<std::size_t>(index)];
        if (i <= 9) MapBlip(added.blip.blip).name("BLIP_ENEMY");
        if (static_cast<std::int32_t>(i) != carrier) return;
        kBrawlCarrierPed.ensuredIn(m) = added.ped;
        gang.keepAtAnyRange(index);
    };
    gang.spawnGuards(m.missionPlacements, setup);
    // The package drops where the carrier lies: without the carrier the mission cannot go on.
    required(kBrawlCarrierPed.orEmptyIn(m), "the gang member who carries the supplies");
    // The fight step measures its help text from here. Restarting after the spawning keeps the
    // time spent creating peds out of that count.
    namedTimerRestart(kStepTimer);
}

void walkInStep() {
    showTravelObjective();
    MissionRecord& m = mission();
    if (distanceTo(kInnerPoint, runtime().playerPosition) >= kEntryDistance) return;
    removeBlip(kLeadBlip.in(m));
    kLeadBlip.in(m) = 0;  // the package blip takes the element once it drops
    // The current level is cleared first and the ceiling lowered after it. With the maximum at 0
    // no new stars can come during the fight.
    setWantedLevelNow(0);
    shv::scriptWait(1);
    invoke(native::SET_MAX_WANTED_LEVEL, 0);
    setWeaponSwitching(false);
    spawnGang();
    runtime().scriptState = st::kFight;
}

void fightStep() {
    // The key joins both labels, the sentence in the upper 32 bits and the target in the lower,
    // here 0x876DAED34DF22FBB, so the remembered text belongs to this pair alone.
    showSubtitle(rememberText((static_cast<std::uint64_t>(kFightCarrier) << 32) | kFightTarget, 0, [] {
        return replacePlaceholder(labelText(kFightCarrier), "~a~", literalReplacement(labelText(kFightTarget)), false);
    }));
    if (elapsed(namedTimer(kStepTimer)) < 4000) showHelpLabel(kHelpInside);
    const MissionRecord& m = mission();
    if (kBrawlCarrierPed.heldIn(m) && dropPackageWhereCarrierLies(kBrawlCarrierPed.in(m))) {
        runtime().scriptState = st::kCollect;
    }
}

// Undoes the two limits set by walkInStep. The 5 is the highest level allowed again, not a level
// given to the player.
void giveBackWeaponsAndWantedLevel() {
    invoke(native::SET_MAX_WANTED_LEVEL, 5);
    setWeaponSwitching(true);
}

void collectStep() {
    if (runPackageCollectStep(giveBackWeaponsAndWantedLevel)) runtime().scriptState = st::kDeliver;
}

void deliverStep() {
    mission().entities.useOwnRangesThisFrame();
    runVehicleAttackerWaves(1, kGangModel, kAttackerVehicleModel);
    runOnFootDelivery();
}

// The opening takes states 45 to 47, so the first entry here is 48 and the last 52.
constexpr MissionStep kSteps[] = {
    {st::kTravel, travelStep},   {st::kWalkIn, walkInStep},   {st::kFight, fightStep},
    {st::kCollect, collectStep}, {st::kDeliver, deliverStep},
};

Transform member(float x, float y, float z, float heading) { return Transform(x, y, z, 0.0f, 0.0f, heading); }

}  // namespace

// The order matters: places 0 to 9 get the blip sprite and can hold the carrier, places 10 to 14
// do neither. The table is built on the first call and the same one is returned afterwards.
const std::array<Transform, 15>& gangPlacements() {
    static const std::array<Transform, 15> placements = {
        member(-553.3636f, 282.3392f, 82.17632f, 108.84642f),
        member(-553.5777f, 288.12772f, 82.17632f, 143.16554f),
        member(-556.2218f, 289.86102f, 82.17624f, 171.74245f),
        member(-559.6664f, 286.91812f, 82.17644f, -166.853f),
        member(-561.9722f, 292.2722f, 87.576324f, 88.28049f),
        member(-564.03546f, 292.4259f, 87.121925f, 79.91694f),
        member(-567.1691f, 293.08807f, 85.37649f, -179.8845f),
        member(-559.32434f, 286.3791f, 85.37649f, -123.19233f),
        member(-558.7569f, 289.81308f, 85.37649f, -127.12252f),
        member(-567.7054f, 282.51053f, 82.97636f, -92.33835f),
        member(-557.90204f, 290.04416f, 82.176315f, -157.96188f),
        member(-554.9382f, 287.05228f, 82.17626f, 160.05247f),
        member(-553.83026f, 279.40167f, 82.176445f, 122.92071f),
        member(-567.9017f, 283.9094f, 82.976654f, -174.92307f),
        member(-562.1265f, 281.48297f, 82.176254f, -137.82727f),
    };
    return placements;
}

// The spawn draws with randomInt(5), whose bound is included: of the six values 0 to 5 only the 5
// gives the second weapon.
std::uint32_t gangMemberWeapon(std::int32_t draw) { return draw < 5 ? 0xA2719263u : 0x958A4A8Fu; }

// The limit of 9 has to agree with the carrier draw and with the blip naming in spawnGang;
// otherwise a member without a sprite could be the carrier.
std::int32_t gangMemberSprite(std::size_t index) { return index <= 9 ? 432 : -1; }

const MissionDefinition kGangBrawlMission = {
    .states = {"resupply, gang brawl", st::kCall, st::kDeliver, runResupplyState<kGangBrawlMission>},
    .kind = MissionKind::kResupply,
    .opening = {kConversation, markSite, OpeningChoice::kAfterTitle},
    .steps = kSteps,
    .conversations = kConversations,
};

}  // namespace bm
