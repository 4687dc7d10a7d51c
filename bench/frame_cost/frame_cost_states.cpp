#include "frame_cost_states.h"

namespace bmbench {
namespace {

// Premises owned (site 0), past the first visit, producing.
const char* const kOwned =
    "[Factory]\r\nValid=1\r\nID=0\r\nSupply=60\r\nFirstTime=0\r\nProductVL=10\r\nProducing=1";

#define DOOR "move 51.55811 6485.7476 31.428875 -44.583473\n"
#define ENTER DOOR "wait 2 frames\npress 0 51\nwait until control within 2000 frames\n"
#define DESK ENTER "move 1087.244 -3194.306 -38.993465 -133.9995\nwait 2 frames\npress 0 51\nwait until state 8 within 600 frames\n"

}  // namespace

// One line per state: its save file, the lines that lead into it, the lines that show it held.
// A mission's waiting state is one more line: its save file, the lines that start the mission
// and bring it to the wait (a click in the app, a drive, a phone answer), and an expect of the
// mission's state number.
const std::vector<FrameCostState>& frameCostStates() {
    static const std::vector<FrameCostState> states = {
        {"outside, nothing owned", nullptr, "move 200 -900 30\nwait 10 frames\n", "expect no help\n"},
        {"at a site door, nothing owned", nullptr, "cash 2000000\n" DOOR "wait 10 frames\n",
         "expect help contains $1, 305, 000\n"},
        {"owned, outside", kOwned, "move 200 -900 30\nwait 10 frames\n", "expect state 0\nexpect no help\n"},
        {"owned, at the door", kOwned, DOOR "wait 10 frames\n", "expect help label 0x6D96BA1F\n"},
        {"inside", kOwned, ENTER "move 1090 -3190 -38.99 0\nwait 10 frames\n", "expect state 7\n"},
        {"at the desk", kOwned, DESK "wait 10 frames\n", "expect help label 0x60B4288A\n"},
        {"in the app", kOwned, DESK "press 0 201\nwait until state 9 within 600 frames\nwait 10 frames\n",
         "expect app open\n"},
        {"phone ringing", kOwned, "move 200 -900 30\nphone ring 2\nwait 10 frames\n", "expect phone ringing\n"},
        {"phone call", kOwned, "move 200 -900 30\nphone ring 2\nwait 5 frames\nphone answer\nwait 10 frames\n",
         "expect phone connected\n"},
    };
    return states;
}

}  // namespace bmbench
