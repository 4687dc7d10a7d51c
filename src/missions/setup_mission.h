// The set-up mission, ScriptState 10 to 14: the contact's call, the van with a crate of supplies
// at the docks, and the drive to the warehouse's delivery point. Delivered, the warehouse is full
// and producing; a wrecked van fails it and leaves the set-up still to do.
#pragma once

#include <cstdint>

#include "missions/mission_definition.h"

namespace bm {

// The mission's states, ScriptState 10 to 14.
namespace setup_state {
enum State : std::int32_t {
    kCall = 10,  // the contact's call
    kBriefing,   // the van's location on the map
    kTitle,      // the title card, then the van and its crate
    kTravel,     // on the way to the van
    kDelivery,   // driving the van to the warehouse
};
}  // namespace setup_state

// What the set-up remembers between frames: whether the player sat in the van in the last frame.
struct SetUpRun {
    bool inCargoVehicle = false;
};

extern const MissionDefinition kSetUpMission;

}  // namespace bm
