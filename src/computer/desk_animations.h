// The desk scenes: taking the office chair, turning to the computer, turning away from it and
// standing up, each a synchronized scene on the player and the chair. Each blocks the script
// (a frame at a time) until its animation has gone far enough.
#pragma once

namespace bm {

void sitDown();
void turnToComputer();
void standUp();
void turnFromComputer();

}  // namespace bm
