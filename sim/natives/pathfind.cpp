// The road network: the nth closest vehicle node to a point with its heading, none when no road
// lies within the search radius.
#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "host/natives.h"
#include "natives/register_all.h"
#include "script_host/native_call.h"
#include "world/world.h"

namespace sim {

void registerPathfindNatives() {
    namespace n = bm::native;
    // nthClosest counts from 1 (1 = the closest node).
    setHandler(n::GET_NTH_CLOSEST_VEHICLE_NODE_WITH_HEADING, [](NativeCall& c) {
        const float x = c.f(0), y = c.f(1), z = c.f(2);
        std::vector<std::pair<float, const RoadNode*>> near;
        for (const RoadNode& node : world().roadNodes) {
            const float d =
                std::sqrt((node.x - x) * (node.x - x) + (node.y - y) * (node.y - y) + (node.z - z) * (node.z - z));
            if (d <= kRoadNodeSearchRadius) near.emplace_back(d, &node);
        }
        std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        const std::size_t nth = static_cast<std::size_t>(std::max(1, c.i(3)));
        if (nth > near.size()) return;
        const RoadNode& node = *near[nth - 1].second;
        // The position goes out as the game's padded vector: three floats, each in an 8-byte slot.
        if (auto* out = c.p<std::uint64_t>(4)) {
            out[0] = std::bit_cast<std::uint32_t>(node.x);
            out[1] = std::bit_cast<std::uint32_t>(node.y);
            out[2] = std::bit_cast<std::uint32_t>(node.z);
        }
        if (float* heading = c.p<float>(5)) *heading = node.heading;
        if (int* lanes = c.p<int>(6)) *lanes = 2;
        c.retBool(true);
    });
}

}  // namespace sim
