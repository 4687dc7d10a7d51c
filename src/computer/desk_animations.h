// The desk scenes: taking the office chair, turning to the computer, turning away from it and
// standing up, each a synchronized scene on the player and the chair. Each blocks the script
// (a frame at a time) until its animation has gone far enough. False when the scene could not
// play (no chair, or its animations never loaded): the player is left as they were.
#pragma once

namespace bm {

bool sitDown();
bool turnToComputer();
bool standUp();
bool turnFromComputer();

}  // namespace bm
