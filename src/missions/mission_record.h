// What a running mission owns: its lists of world objects, its values and points, and the entity
// manager of its hostile peds. cleanupMission hands all of it back to the game in one place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/vector3.h"
#include "missions/mission_entity_manager.h"

namespace bm {

struct MissionRecord {
    std::vector<std::int32_t> missionBlips;     // each mission gives the meaning of each index
    std::vector<std::int32_t> missionVehicles;  // element 0 is the cargo vehicle where there is one
    std::vector<std::int32_t> missionPeds;      // peds a mission creates itself (couriers, drivers)
    std::vector<std::int32_t> missionObjects;   // props (the supply crate)
    std::vector<std::int32_t> missionPickups;   // the dropped package, 0 once the player took it
    // The sale's portable packages among missionObjects: the game keeps them in the world, so the
    // clean-up deletes them instead of letting them go.
    std::vector<std::int32_t> droppedPackages;
    std::vector<std::int32_t> missionEffects;                         // looped effects (the sale's flares)
    std::vector<std::int32_t> sellVehicles;                           // the sale's extra vehicles
    std::vector<std::int32_t> dropBlips;                              // the sale's drop-off blips
    std::vector<std::vector<std::optional<Vector3>>> dropPointLists;  // the sale's, empty once served
    std::vector<std::int32_t> missionValues{0};                       // flags, label hashes, counters and indices
    std::vector<Vector3> missionPoints;
    std::vector<Transform> missionPlacements;
    std::vector<float> missionHeadings;
    MissionEntityManager entities;
    const char* loggedName = nullptr;  // the running mission as the log names it; null: none
};

MissionRecord& mission();

// A named element of one of the record's lists. A mission reads and writes its lists only
// through slots of its own, each with one meaning for the whole mission, so no step indexes a
// list by a bare number:
//     constexpr BlipSlot kCargoBlip{0};
//     kCargoBlip.in(m) = blip;
template <class T, std::vector<T> MissionRecord::*List>
struct ListSlot {
    std::size_t index = 0;

    // The element, or an empty one (0: no handle) while the list does not hold it yet.
    T orEmptyIn(const MissionRecord& m) const { return heldIn(m) ? (m.*List)[index] : T{}; }
    // The element; the list must already hold it (a mission fills its lists in slot order).
    T& in(MissionRecord& m) const { return (m.*List)[index]; }
    const T& in(const MissionRecord& m) const { return (m.*List)[index]; }
    // Whether the list holds the element yet.
    bool heldIn(const MissionRecord& m) const { return index < (m.*List).size(); }
    // The element, the list first padded with empty elements up to it where it is shorter.
    T& ensuredIn(MissionRecord& m) const {
        std::vector<T>& list = m.*List;
        if (list.size() <= index) list.resize(index + 1, T{});
        return list[index];
    }
};

// A run of slots of one list, one for each element of something a mission walks (a courier, a
// sale vehicle, a drop-off point): element n has slot `first + n`.
template <class Slot>
struct SlotRun {
    std::size_t first = 0;
    constexpr Slot slot(std::size_t n) const { return Slot{first + n}; }
    constexpr Slot slot(std::int32_t n) const { return Slot{first + static_cast<std::size_t>(n)}; }
};

using BlipSlot = ListSlot<std::int32_t, &MissionRecord::missionBlips>;
using VehicleSlot = ListSlot<std::int32_t, &MissionRecord::missionVehicles>;
using PedSlot = ListSlot<std::int32_t, &MissionRecord::missionPeds>;
using ObjectSlot = ListSlot<std::int32_t, &MissionRecord::missionObjects>;
using PickupSlot = ListSlot<std::int32_t, &MissionRecord::missionPickups>;
using ValueSlot = ListSlot<std::int32_t, &MissionRecord::missionValues>;
using PointSlot = ListSlot<Vector3, &MissionRecord::missionPoints>;
using PlacementSlot = ListSlot<Transform, &MissionRecord::missionPlacements>;
using HeadingSlot = ListSlot<float, &MissionRecord::missionHeadings>;
using SellVehicleSlot = ListSlot<std::int32_t, &MissionRecord::sellVehicles>;
using DropBlipSlot = ListSlot<std::int32_t, &MissionRecord::dropBlips>;

}  // namespace bm
