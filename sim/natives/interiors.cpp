// Interiors and their entity sets; map placements; the additional map data switch.
#include "world/interiors.h"

#include <cmath>

#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/host.h"
#include "script_host/native_call.h"
#include "world/world.h"

namespace sim {

namespace {

// Models interiors by id, the map placements that bring some of them into the world, and the wait
// for additional map data. Requesting a placement makes its interiors findable by position and
// creates their fixtures. Entity sets work in two steps: activating or deactivating edits the
// wanted sets, and a refresh makes them the shown ones. Handlers that take an interior id look it
// up here and do nothing when it is unknown.
Interior* interior(const NativeCall& c) {
    auto& all = interiorState().interiors;
    auto it = all.find(c.i(0));
    return it == all.end() ? nullptr : &it->second;
}

}  // namespace

void registerInteriorNatives() {
    namespace n = bm::native;
    // The additional map data takes the usual asset delay to load; until then the game reports
    // content still pending.
    setHandler(n::ON_ENTER_MP, [](NativeCall&) {
        ++interiorState().enterMpCalls;
        // With a delay of 2, a call at frame 10 leaves content pending at 10 and 11 and ready at
        // 12. Calling again restarts the wait.
        interiorState().mapDataReadyFrame = currentFrame() + world().loadDelayFrames;
    });
    setHandler(n::ARE_ANY_CCS_PENDING,
               [](NativeCall& c) { c.retBool(currentFrame() < interiorState().mapDataReadyFrame); });
    setHandler(n::SET_INSTANCE_PRIORITY_MODE, [](NativeCall& c) { interiorState().instancePriorityMode = c.i(0); });
    setHandler(n::REQUEST_IPL, [](NativeCall& c) {
        InteriorState& s = interiorState();
        s.requestedPlacements.insert(c.str(0));
        for (auto& [id, in] : s.interiors) {
            // The fixturesPlaced mark makes a repeated request harmless; without it each one would
            // create the same objects again.
            if (in.placement != c.str(0) || in.fixturesPlaced) continue;
            for (const auto& [model, at] : in.fixtures) createEntity(EntityKind::Object, model, at);
            in.fixturesPlaced = true;
        }
    });
    setHandler(n::GET_INTERIOR_AT_COORDS, [](NativeCall& c) {
        const InteriorState& s = interiorState();
        for (const auto& [id, in] : s.interiors) {
            // An interior tied to a placement cannot be found until that placement is requested;
            // one with an empty placement is always considered.
            if (!in.placement.empty() && !s.requestedPlacements.count(in.placement)) continue;
            const float dx = c.f(0) - in.centre.x, dy = c.f(1) - in.centre.y, dz = c.f(2) - in.centre.z;
            // The interior is a sphere with its edge included: an offset of (3, 4, 0) is 5 away
            // and inside a radius of 5. Where spheres overlap, the first in map order wins, not
            // the nearest.
            if (std::sqrt(dx * dx + dy * dy + dz * dz) <= in.radius) {
                c.ret(id);
                return;
            }
        }
        c.ret(0);
    });
    setHandler(n::DISABLE_INTERIOR, [](NativeCall& c) {
        if (Interior* in = interior(c)) in->disabled = c.b(1);
    });
    setHandler(n::PIN_INTERIOR_IN_MEMORY, [](NativeCall& c) {
        if (Interior* in = interior(c)) in->pinned = true;
    });
    setHandler(n::ACTIVATE_INTERIOR_ENTITY_SET, [](NativeCall& c) {
        // Nothing shown changes yet; the set waits in activeSets for a refresh.
        if (Interior* in = interior(c)) in->activeSets.insert(c.str(1));
    });
    setHandler(n::DEACTIVATE_INTERIOR_ENTITY_SET, [](NativeCall& c) {
        if (Interior* in = interior(c)) in->activeSets.erase(c.str(1));
    });
    setHandler(n::REFRESH_INTERIOR, [](NativeCall& c) {
        if (Interior* in = interior(c)) {
            // The whole collection is copied, so sets deactivated since the last refresh disappear
            // as well as new ones appearing.
            in->shownSets = in->activeSets;
            ++in->refreshes;
        }
    });
}

}  // namespace sim
