// The business app's stretch of the demo road: from the desk chair, open the app, buy supplies,
// switch production on, buy an upgrade, close the app.
#pragma once

#include "session.h"
#include "transcript.h"

namespace sim {

// Starts with the player seated at the desk (ScriptState 8) and ends there. False if a step did
// not come about.
bool playBusinessAppDemo(Session& session, Transcript& transcript);

}  // namespace sim
