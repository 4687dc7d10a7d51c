/*
 * Tracks what the script made during a mission by stamping it at creation and filtering on that
 * stamp later. registerCreationStamps hooks the stamping onto the creation natives, so it has to
 * run before the script makes anything that should count. The counts and the leftover list then
 * walk the world's entities and blips and keep those whose stamp isMissionState accepts.
 */
#include "mission_world.h"

#include <cstdio>

#include "host/natives.h"
#include "script_host/native_call.h"
#include "script_host/script_context.h"

namespace sim {
namespace {

// Follow-ups of every native that makes an entity or a blip: the handle it returned gets the
// ScriptState of the moment.
void stampEntity(NativeCall& c) {
    if (!onScriptContext()) return;  // made by a test or a scenario, not by the running script
    // A creation that made nothing yields no entity here, so there is nothing to stamp.
    if (Entity* e = findEntity(c.returnedInt())) e->createdInState = scriptStateNow();
}

void stampBlip(NativeCall& c) {
    if (!onScriptContext()) return;
    auto it = world().blips.find(c.returnedInt());
    if (it != world().blips.end()) it->second.createdInState = scriptStateNow();
}

}  // namespace

void registerCreationStamps() {
    namespace n = bm::native;
    for (const std::uint64_t hash : {n::CREATE_PED, n::CREATE_PED_INSIDE_VEHICLE, n::CREATE_VEHICLE, n::CREATE_OBJECT,
                                     n::CREATE_PICKUP_ROTATE, n::CREATE_PORTABLE_PICKUP}) {
        extendHandler(hash, stampEntity);
    }
    for (const std::uint64_t hash :
         {n::ADD_BLIP_FOR_COORD, n::ADD_BLIP_FOR_RADIUS, n::ADD_BLIP_FOR_ENTITY, n::ADD_BLIP_FOR_PICKUP}) {
        extendHandler(hash, stampBlip);
    }
}

bool isMissionState(int state) {
    const ScriptProgress& progress = scriptProgress();
    // While no test for mission states has been set, no state counts as one, so the counts are 0
    // and the leftover list is empty.
    return progress.isMissionState && progress.isMissionState(state);
}

int missionEntitiesHeld(std::optional<std::uint32_t> model) {
    int n = 0;
    for (const auto& [handle, e] : world().entities) {
        // Existing is not enough: an entity the script has let go no longer counts, even if it is
        // still in the world.
        if (isMissionState(e.createdInState) && heldByScript(e) && (!model || e.model == *model)) ++n;
    }
    return n;
}

bool BlipFilter::matches(const Blip& b) const {
    // An unset property matches any blip, and the set ones must all match: with only sprite 1 and
    // route true given, colour, display and alpha play no part.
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
        // The same test as in missionEntitiesHeld without a model, so its count equals the number
        // of entity lines.
        if (!isMissionState(e.createdInState) || !heldByScript(e)) continue;
        std::snprintf(buffer, sizeof buffer, "entity %d of model 0x%08X made in state %d is still held", handle,
                      e.model, e.createdInState);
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
