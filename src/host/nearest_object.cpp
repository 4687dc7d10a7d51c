/*
 * Takes a snapshot of the world's object handles and scans it linearly, asking the game for each
 * one's model before its position and keeping the closest match.
 */
#include "host/nearest_object.h"

#include <array>

#include "host/invoke.h"

namespace bm {

int nearestObjectOfModel(std::uint32_t model, const Vector3& point) {
    Vector3 from = point;
    if (point.isUnset()) {
        from = Vector3(invoke<GameVector>(native::GET_ENTITY_COORDS, invoke<int>(native::PLAYER_PED_ID), 1));
    }
    std::array<int, kWorldObjectCapacity> objects{};
    const int count = shv::worldGetAllObjects(objects.data(), kWorldObjectCapacity);
    // VDIST2 gives squared distance, which orders objects the same way without a root; the start
    // value lies beyond any real map distance.
    float best = 1.0e27f;
    int result = -1;
    for (int i = 0; i < count && i < kWorldObjectCapacity; ++i) {
        const int object = objects[static_cast<std::size_t>(i)];
        if (invoke<std::uint32_t>(native::GET_ENTITY_MODEL, object) != model) continue;
        const GameVector at = invoke<GameVector>(native::GET_ENTITY_COORDS, object, 1);
        const float d = invoke<float>(native::VDIST2, from.x, from.y, from.z, at.x, at.y, at.z);
        if (d < best) {
            best = d;
            result = object;
        }
    }
    return result;
}

}  // namespace bm
