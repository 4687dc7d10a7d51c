// How the simulator holds the plug-in: linked into it (the simulator, the tests) or loaded from the
// built Brindlemoor.asi as the game would load it (the Windows runner).
#pragma once

#include <string>
#include <vector>

namespace sim {

// Puts the plug-in's process-wide records back to their start values before a session.
void resetPlugin();
// The DLL attach: the plug-in registers its script main.
void attachPlugin();
// The DLL detach: the plug-in unregisters its script main; its log is in the file afterwards.
void detachPlugin();
// Waits for the background work a frame handed the plug-in (its save writer), so runs stay
// repeatable.
void settlePlugin();
// What went wrong loading or unloading the plug-in (empty when nothing did).
std::vector<std::string> pluginProblems();

}  // namespace sim
