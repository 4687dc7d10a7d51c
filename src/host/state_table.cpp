/*
 * Keeps three vectors of equal length indexed by state number, so finding a state's owner or step
 * is one index. Numbers between the added ranges stay null.
 */
#include "host/state_table.h"

#include <stdexcept>

namespace bm {

void StateTable::add(const StateSteps& steps) {
    if (steps.first < 0 || steps.first > steps.last || (steps.step == nullptr && steps.frameEnd == nullptr)) {
        throw std::logic_error("state range out of the ScriptState numbering");
    }
    const auto last = static_cast<std::size_t>(steps.last);
    if (owners_.size() <= last) {
        owners_.resize(last + 1, nullptr);
        steps_.resize(last + 1, nullptr);
        frameEnds_.resize(last + 1, nullptr);
    }
    // The whole range is checked before the first write, so an overlap throws without claiming a
    // state, though the vectors may already have grown.
    for (std::int32_t s = steps.first; s <= steps.last; ++s) {
        if (owners_[static_cast<std::size_t>(s)] != nullptr) throw std::logic_error("state handled twice");
    }
    for (std::int32_t s = steps.first; s <= steps.last; ++s) {
        const auto k = static_cast<std::size_t>(s);
        owners_[k] = &steps;
        steps_[k] = steps.step;
        frameEnds_[k] = steps.frameEnd;
    }
}

const StateSteps* StateTable::find(std::int32_t current) const {
    if (current < 0 || current >= size()) return nullptr;
    return owners_[static_cast<std::size_t>(current)];
}

}  // namespace bm
