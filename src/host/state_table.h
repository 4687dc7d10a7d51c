// The one map from a ScriptState number to the handler that runs it each frame. The premises,
// the computer and every mission add their own range of states from their own file; the spine
// builds the table once and dispatches through it.
#pragma once

#include <array>
#include <cstdint>

#include "host/script_state.h"

namespace bm {

// Runs one frame of the state `current`; it reads and sets ScriptState itself.
using StateHandler = void (*)(std::int32_t current);

class StateTable {
public:
    // Hands the states first..last (inclusive) to `handler`. A state may be added only once.
    void add(std::int32_t first, std::int32_t last, StateHandler handler);
    // The handler of `current`, or nullptr when nothing handles it (or it is out of range).
    StateHandler find(std::int32_t current) const;

private:
    std::array<StateHandler, state::kCount> handlers_{};
};

}  // namespace bm
