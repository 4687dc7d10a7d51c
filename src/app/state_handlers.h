// What runs in ScriptState: the premises, the desk and every mission of the list, each one
// definition from its own file, put into the state table once; and the step of the current state.
#pragma once

#include <cstdint>

namespace bm {

// Fills the state table and the conversation catalogue from the premises, the desk and the list
// of missions; once for each fresh plug-in state (the later calls do nothing).
void buildStateTable();

// Runs the step of `current` for this frame; a state nothing handles does nothing.
void runStateHandler(std::int32_t current);
// Runs what the owner of `current` draws at the end of the frame, where it has such a step.
void runFrameEndHandler(std::int32_t current);

}  // namespace bm
