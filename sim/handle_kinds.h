// Handles as the game hands them out: each kind of thing (peds, vehicles, objects, pickups, blips,
// cameras) takes its handles from a range of its own, so a handle tells what kind it is and a
// native given one of another kind finds nothing.
#pragma once

namespace sim {

enum class HandleKind { None, Ped, Vehicle, Object, Pickup, Blip, Camera };

// Handles of one kind run from firstHandle(kind) upwards, kHandleRange of them.
inline constexpr int kHandleRange = 0x100000;

constexpr int firstHandle(HandleKind kind) { return static_cast<int>(kind) * kHandleRange + 1; }

constexpr HandleKind kindOfHandle(int handle) {
    if (handle <= 0) return HandleKind::None;
    const int range = handle / kHandleRange;
    if (range < static_cast<int>(HandleKind::Ped) || range > static_cast<int>(HandleKind::Camera))
        return HandleKind::None;
    return static_cast<HandleKind>(range);
}

const char* handleKindName(HandleKind kind);

}  // namespace sim
