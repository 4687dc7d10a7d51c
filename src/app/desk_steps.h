// The desk's state, the business app open on the computer: the app draws over everything else in
// the frame, so it runs at the frame's end, and the spine carries out the choice it hands back.
#pragma once

#include "host/state_table.h"

namespace bm {

extern const StateSteps kDeskSteps;

}  // namespace bm
