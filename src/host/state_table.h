// The one map from a ScriptState number to the steps that run it each frame. The premises, the
// desk and every mission describe their own range of states in one definition in their own file;
// the spine builds the table once from the list of definitions and dispatches through it.
#pragma once

#include <cstdint>
#include <vector>

namespace bm {

// Runs one frame of the state `current`; it reads and sets ScriptState itself.
using StateHandler = void (*)(std::int32_t current);

// One owner of a range of ScriptState numbers: what the log calls it, its states first..last
// (inclusive), the step that runs in the frame's state slot and, where it draws over the rest of
// the frame, the step that runs at the frame's end (either may be null).
struct StateSteps {
    const char* name = nullptr;
    std::int32_t first = 0;
    std::int32_t last = 0;
    StateHandler step = nullptr;
    StateHandler frameEnd = nullptr;
};

class StateTable {
public:
    // Hands the states steps.first..steps.last to `steps`, which must outlive the table. A state
    // may be added only once.
    void add(const StateSteps& steps);
    // The owner of `current`, or nullptr when nothing owns it.
    const StateSteps* find(std::int32_t current) const;
    // The step of `current`, or nullptr. Asked every frame: one bounds test and one load.
    StateHandler step(std::int32_t current) const { return at(steps_, current); }
    StateHandler frameEnd(std::int32_t current) const { return at(frameEnds_, current); }
    // One past the highest state any owner holds.
    std::int32_t size() const { return static_cast<std::int32_t>(owners_.size()); }

private:
    static StateHandler at(const std::vector<StateHandler>& handlers, std::int32_t current) {
        const auto k = static_cast<std::size_t>(current);
        return k < handlers.size() ? handlers[k] : nullptr;
    }

    std::vector<const StateSteps*> owners_;
    std::vector<StateHandler> steps_;
    std::vector<StateHandler> frameEnds_;
};

// The one table of the running script, filled once by the spine before its first frame; a
// subsystem reads the owner of a state from it (the log's name of the running mission).
StateTable& stateTable();

}  // namespace bm
