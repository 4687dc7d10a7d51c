// What a running mission has put into the simulated world: the entities the plug-in created while
// a mission state (10 to 60) was current and still holds, and the blips it added then that are
// still on the map. After a mission has ended both are empty.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "world.h"

namespace sim {

// Stamps each entity and blip the plug-in makes with the ScriptState it was made in, as a
// follow-up of the natives that make them.
void registerCreationStamps();

bool isMissionState(int state);

// Entities made in a mission state that exist and are still held by the script; of one model
// when `model` is given.
int missionEntitiesHeld(std::optional<std::uint32_t> model = std::nullopt);

// Blips added in a mission state that are still on the map, filtered by the given properties.
struct BlipFilter {
    std::optional<int> sprite;
    std::optional<int> colour;
    std::optional<int> display;
    std::optional<int> alpha;
    std::optional<bool> route;
    bool matches(const Blip& b) const;
};
int missionBlips(const BlipFilter& filter = {});

// One line for each held mission entity and each mission blip left in the world.
std::vector<std::string> missionLeftovers();

}  // namespace sim
