// What a running mission owns: its lists of world objects, its values and points, and the entity
// manager of its hostile peds. cleanupMission hands all of it back to the game in one place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/vector3.h"
#include "missions/mission_entity_manager.h"

namespace bm {

struct MissionRecord {
    std::vector<std::int32_t> missionBlips;     // each mission gives the meaning of each index
    std::vector<std::int32_t> missionVehicles;  // element 0 is the cargo vehicle where there is one
    std::vector<std::int32_t> missionPeds;      // peds a mission creates itself (couriers, drivers)
    std::vector<std::int32_t> missionObjects;   // props (the supply crate)
    std::vector<std::int32_t> missionPickups;   // the dropped package
    // The object of each missionPickups entry, taken once when the pickup is made: the game asks
    // whether a package still lies there of its object, not of the pickup.
    std::vector<std::int32_t> pickupObjects;
    // The sale's portable packages among missionObjects: the game keeps them in the world, so the
    // clean-up deletes them instead of letting them go.
    std::vector<std::int32_t> droppedPackages;
    std::vector<std::int32_t> missionEffects;  // looped effects (the sale's flares)
    std::vector<std::int32_t> sellVehicles;    // the sale's extra vehicles
    std::vector<std::int32_t> dropBlips;       // the sale's drop-off blips
    std::vector<std::vector<Vector3>> dropPointLists;
    std::vector<std::int32_t> missionValues{0};  // flags, label hashes, counters and indices
    std::vector<Vector3> missionPoints;
    std::vector<Transform> missionPlacements;
    std::vector<float> missionHeadings;
    MissionEntityManager entities;
    const char* loggedName = nullptr;  // the running mission as the log names it; null: none
};

MissionRecord& mission();
void resetMissionRecord();

// Writes element 0 of missionValues, adding it when the list is empty.
void setFirstMissionValue(std::int32_t value);

}  // namespace bm
