// The desk scenes: taking the office chair, turning to the computer, turning away from it and
// standing up, each a synchronized scene on the player and the chair. Each blocks the script
// (a frame at a time) until its animation has gone far enough. False when the scene could not
// play (no chair, or its animations never loaded): the player is left as they were. `chair` is
// the office chair the premises made on entering (0 or -1: none).
#pragma once

#include <cstdint>

namespace bm {

bool sitDown(std::int32_t chair);
bool turnToComputer(std::int32_t chair);
bool standUp(std::int32_t chair);
bool turnFromComputer(std::int32_t chair);

}  // namespace bm
