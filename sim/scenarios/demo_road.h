// The built-in demo road: plays the business as a player would and narrates it.
#pragma once

#include <ostream>

#include "session/session.h"

namespace sim {

// The road as a scenario (README, "Scenario files").
const char* demoRoadScript();
// Plays the road in an already started session; returns false if something on it went wrong.
bool playDemoRoad(Session& session, std::ostream& out);

}  // namespace sim
