// The world doors whose lock state the script holds while a mission needs them (the main loop
// re-applies it every frame), and handing them back.
#pragma once

#include <cstdint>

#include "host/vector3.h"

namespace bm {

// From the next frame on, the closest door of the model at the point stays unlocked. The state it
// has now is remembered for releaseDoorLocks.
void keepDoorUnlocked(std::uint32_t model, const Vector3& point);
// Every held door goes back to the lock state it had when it was added; the list is emptied.
void releaseDoorLocks();

}  // namespace bm
