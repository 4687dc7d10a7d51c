// The simulator's command line (README, "The simulator"): the demo road, an idle run or a
// scenario file, traced or not. brindlemoor-sim and the Windows runner share it.
#pragma once

namespace sim {

// How the program names itself in its usage and messages, and the flags it adds of its own
// (handled before the shared ones are parsed).
struct CommandLineProgram {
    const char* name = "brindlemoor-sim";
    const char* extraFlags = "";  // after the name in the usage line
    const char* extraUsage = "";  // lines after the shared ones
};

// Parses the flags, plays the session and returns the process's exit status.
int runCommandLine(int argc, char** argv, const CommandLineProgram& program = {});

}  // namespace sim
