// The front end's state as the game keeps it.
#include "frontend.h"

namespace sim {

FrontendState& frontendState() {
    static FrontendState state;
    return state;
}

void resetFrontend() { frontendState() = FrontendState{}; }

}  // namespace sim
