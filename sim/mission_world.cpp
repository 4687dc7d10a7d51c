/*
 * Finds what a mission has left behind, by testing the script state recorded on each entity and
 * blip when it was made against the range of mission states. Counting and listing share that test.
 * An entity must also still be held by the script, while a blip counts for as long as it is in the
 * world's map. Nothing here changes the world.
 */
#include "mission_world.h"

#include <cstdio>

#include "host/script_state.h"

namespace sim {

bool isMissionState(int state) { return state >= bm::state::kSetUpStart && state <= bm::state::kLastMissionState; }

int missionEntitiesHeld(std::optional<std::uint32_t> model) {
    int n = 0;
    for (const auto& [handle, e] : world().entities) {
        if (isMissionState(e.createdInState) && heldByScript(e) && (!model || e.model == *model)) ++n;
    }
    return n;
}

// A field left unset in the filter accepts any value, so a filter with nothing set matches every
// blip.
bool BlipFilter::matches(const Blip& b) const {
    return (!sprite || b.sprite == *sprite) && (!colour || b.colour == *colour) &&
           (!display || b.display == *display) && (!alpha || b.alpha == *alpha) && (!route || b.route == *route);
}

int missionBlips(const BlipFilter& filter) {
    int n = 0;
    for (const auto& [handle, b] : world().blips) {
        if (isMissionState(b.createdInState) && filter.matches(b)) ++n;
    }
    return n;
}

std::vector<std::string> missionLeftovers() {
    std::vector<std::string> out;
    char buffer[128];
    for (const auto& [handle, e] : world().entities) {
        if (!isMissionState(e.createdInState) || !heldByScript(e)) continue;
        std::snprintf(buffer, sizeof buffer, "entity %d of model 0x%08X made in state %d is still held", handle, e.model,
                      e.createdInState);
        out.emplace_back(buffer);
    }
    for (const auto& [handle, b] : world().blips) {
        if (!isMissionState(b.createdInState)) continue;
        std::snprintf(buffer, sizeof buffer, "blip %d (sprite %d) added in state %d is still on the map", handle,
                      b.sprite, b.createdInState);
        out.emplace_back(buffer);
    }
    return out;
}

}  // namespace sim
