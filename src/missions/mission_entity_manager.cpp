#include "missions/mission_entity_manager.h"

#include <random>

#include "host/invoke.h"
#include "host/random.h"
#include "host/vector3.h"
#include "missions/enemy_blips.h"

namespace bm {
namespace {

using enemy_blip::kBlipHidden;
using enemy_blip::setDisplay;

// Host-game relationship groups the site's group keeps neutral towards (the last three both ways).
constexpr std::uint32_t kNeutralTowards[] = {0x02B8FA80u, 0x47033600u};
constexpr std::uint32_t kNeutralBothWays[] = {0xF50B51B7u, 0xA49E591Cu, 0xE3D976F3u};
constexpr std::int32_t kRespect = 1;
constexpr std::int32_t kNeutral = 3;
constexpr std::int32_t kHate = 5;

std::string groupName() {
    static constexpr char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::mt19937 engine(randomSeed());
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
    std::string name(12, ' ');
    for (char& c : name) c = kAlphabet[pick(engine)];
    return name;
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
    alerted = false;
    alertReason = AlertReason::kNone;
}

}  // namespace bm
