#include "host/state_table.h"

#include <stdexcept>

namespace bm {

void StateTable::add(std::int32_t first, std::int32_t last, StateHandler handler) {
    if (first < 0 || last >= state::kCount || first > last || handler == nullptr) {
        throw std::logic_error("state range out of the ScriptState numbering");
    }
    for (std::int32_t s = first; s <= last; ++s) {
        if (handlers_[static_cast<std::size_t>(s)] != nullptr) throw std::logic_error("state handled twice");
        handlers_[static_cast<std::size_t>(s)] = handler;
    }
}

StateHandler StateTable::find(std::int32_t current) const {
    if (current < 0 || current >= state::kCount) return nullptr;
    return handlers_[static_cast<std::size_t>(current)];
}

}  // namespace bm
