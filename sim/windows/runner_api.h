// What the runner program and the runner's ScriptHookV.dll share: the program hands its own image
// (the stand-in for the game's executable, which the plug-in scans) to the DLL, which plays the
// session; the program's stand-in text routine asks the DLL for the label's text.
#pragma once

#include <cstdint>

struct RunnerImage {
    const void* base;     // the program's module
    const void* routine;  // its stand-in for the game's label-text routine
    const void* table;    // the text table a caller of the routine names
};

extern "C" {
// Plays the command line (the simulator's flags, plus the runner's own) against the plug-in.
int brindlemoorRunnerMain(int argc, char** argv, const RunnerImage* image);
// The label's text for the stand-in routine, or null when the game has none.
const char* brindlemoorGameText(const void* table, std::uint32_t labelHash);
}
