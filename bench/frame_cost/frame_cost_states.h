// The steady states whose per-frame cost is measured: each is reached from a fresh session by a
// few scenario lines and then held while frames are counted.
#pragma once

#include <vector>

namespace bmbench {

struct FrameCostState {
    const char* name;      // the row of the table and the key of the baseline file
    const char* saveFile;  // Brindlemoor.ini at start-up, or null for none
    const char* setup;     // scenario lines that lead into the state
    const char* holds;     // scenario lines that pass only while the state still holds
};

const std::vector<FrameCostState>& frameCostStates();
// The table with the sale's states in each of its variants (frame_cost_sale_states.cpp) after it.
std::vector<FrameCostState> withSaleVariantStates(const std::vector<FrameCostState>& states);

}  // namespace bmbench
