/*
 * Asks the game for the closest vehicle node and turns the answer into a transform. A failed query
 * and the later test for failure share one fallback function, so the two cannot drift apart.
 */
#include "host/road_nodes.h"

#include <cstdint>

#include "host/invoke.h"

namespace bm {
namespace {

// The game writes a vector out as three 8-byte slots, a float in the low half of each.
struct GameVectorOut {
    float x = 0;
    std::uint32_t padX = 0;
    float y = 0;
    std::uint32_t padY = 0;
    float z = 0;
    std::uint32_t padZ = 0;
};
static_assert(sizeof(GameVectorOut) == 24);

}  // namespace

namespace {
Transform fallbackNode() { return Transform(2016.0f, 2017.0f, 0.0f, 52200.0f, 52201.0f, 88840.0f); }
}  // namespace

Transform roadNodeNear(const Vector3& point) {
    GameVectorOut node;
    float heading = 0.0f;
    int lanes = 0;
    const bool found = invoke<bool>(native::GET_NTH_CLOSEST_VEHICLE_NODE_WITH_HEADING, point.x, point.y, point.z, 1,
                                    &node, &heading, &lanes, 1, 3.0f, 0);
    if (!found) return fallbackNode();
    return Transform(node.x, node.y, node.z, 0.0f, 0.0f, heading);
}

// Exact float comparison works because both sides come from the same literals. Rotation x settles
// it: a found node has 0 there and the fallback 52200, so even a real node at (2016, 2017, 0) is
// told apart.
bool isRoadNodeFallback(const Transform& node) {
    const Transform fallback = fallbackNode();
    return node.position.x == fallback.position.x && node.position.y == fallback.position.y &&
           node.position.z == fallback.position.z && node.rotation.x == fallback.rotation.x;
}

}  // namespace bm
