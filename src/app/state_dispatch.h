// The spine's dispatch: the one table of ScriptState handlers, built once from what the
// premises, the computer and each mission register.
#pragma once

#include <cstdint>

namespace bm {

class StateTable;

const StateTable& stateTable();
// Runs the handler of `current` for this frame; a state nothing handles does nothing.
void runStateHandler(std::int32_t current);

}  // namespace bm
