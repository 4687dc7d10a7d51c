// A scenario's way from the owned warehouse's door into the business app: in through the door,
// across to the desk, down on the chair, turned to the computer; the app is open at the end.
#pragma once

#include <string>

namespace bmtest {

// `door` is the door's position and heading, "X Y Z HEADING".
inline std::string fromTheDoorToTheApp(const std::string& door) {
    return "move " + door + R"(
wait 2 frames
press 0 51
wait until state 7 within 400 frames
wait until control within 200 frames
move 1087.244 -3194.306 -38.993465 -133.9995
wait 2 frames
press 0 51
wait until state 8 within 600 frames
wait 2 frames
press 0 201
wait until state 9 within 600 frames
wait 1 frames
)";
}

}  // namespace bmtest
