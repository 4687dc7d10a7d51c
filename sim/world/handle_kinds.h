// Handles as the game hands them out: each kind of thing (peds, vehicles, objects, pickups, blips,
// cameras) takes its handles from a range of its own, so a handle tells what kind it is and a
// native given one of another kind finds nothing.
#pragma once

namespace sim {

enum class HandleKind { None, Ped, Vehicle, Object, Pickup, Blip, Camera };

// Handles of one kind run from firstHandle(kind) to lastHandle(kind) (0x100001 to 0x1FFFFF for
// peds), inside a range of kHandleRange.
inline constexpr int kHandleRange = 0x100000;

constexpr int firstHandle(HandleKind kind) { return static_cast<int>(kind) * kHandleRange + 1; }
constexpr int lastHandle(HandleKind kind) { return static_cast<int>(kind) * kHandleRange + kHandleRange - 1; }

// The handle `next` holds, `next` moved on: past the last handle of the kind it starts again at
// the first, as the game reuses the handles of things gone, skipping those still in use, so no
// handle ever leaves its kind's range.
template <class InUse>
int takeHandle(int& next, HandleKind kind, InUse inUse) {
    for (int tries = 0; tries <= lastHandle(kind) - firstHandle(kind); ++tries) {
        if (next < firstHandle(kind) || next > lastHandle(kind)) next = firstHandle(kind);
        const int handle = next++;
        if (!inUse(handle)) return handle;
    }
    return 0;  // every handle of the kind in use: the game makes nothing
}

constexpr HandleKind kindOfHandle(int handle) {
    if (handle <= 0) return HandleKind::None;
    const int range = handle / kHandleRange;
    if (range < static_cast<int>(HandleKind::Ped) || range > static_cast<int>(HandleKind::Camera))
        return HandleKind::None;
    return static_cast<HandleKind>(range);
}

const char* handleKindName(HandleKind kind);

}  // namespace sim
