// The set-up mission, ScriptState 10 to 14: the contact's call, the van with a crate of supplies
// at the docks, and the drive to the warehouse's delivery point. Delivered, the warehouse is full
// and producing; a wrecked van fails it and leaves the set-up still to do.
#pragma once

namespace bm {

class StateTable;

void registerSetUpMission(StateTable& table);

}  // namespace bm
