// What one call of the periodic save costs the thread that makes it, with nothing changed and
// with one value changed: instructions (under callgrind), heap allocations and wall time.
#pragma once

#include <string>

namespace bmbench {

// Prints the table; with `instructions`, runs `self` again under callgrind for those figures.
// Returns the exit status of the tool.
int runSaveCost(const std::string& self, int saves, bool instructions);
// The run under callgrind: `saves` saves of the kind named (changed or unchanged).
int measureSavesUnderCallgrind(const std::string& kind, int saves);

// One measured save, in a function of its own so that callgrind collects only inside it.
void measuredSave(bool change);

}  // namespace bmbench
