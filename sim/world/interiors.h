// Interiors of the game map: found by a point once their map placement is loaded, disabled,
// pinned, and dressed with named entity sets that show after a refresh.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "world.h"

namespace sim {

struct Interior {
    std::string placement;  // the map placement that must be requested before it is found
    Vec3 centre;
    float radius = 0;
    bool disabled = false;
    bool pinned = false;
    std::set<std::string> activeSets;  // switched on now
    std::set<std::string> shownSets;   // what the player sees: the active sets at the last refresh
    int refreshes = 0;
    // Objects of the placement, created in the world when the placement is first requested.
    std::vector<std::pair<std::uint32_t, Vec3>> fixtures;
    bool fixturesPlaced = false;
};

struct InteriorState {
    std::map<int, Interior> interiors;
    std::set<std::string> requestedPlacements;
    int enterMpCalls = 0;       // ON_ENTER_MP: the additional map data
    int mapDataReadyFrame = 0;  // the frame from which the additional map data has loaded
    int instancePriorityMode = 0;
};

InteriorState& interiorState();
void resetInteriors();

// The id the game gives the drug warehouse interior.
constexpr int kWarehouseInterior = 247041;
// The office computer on the warehouse desk.
constexpr std::uint32_t kWarehouseComputerModel = 0x16F21C62u;
Interior& warehouseInterior();

}  // namespace sim
