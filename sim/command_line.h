// The simulator's command line (README, "The simulator"): the demo road, an idle run or a
// scenario file, traced or not. brindlemoor-sim and the Windows runner share it; each adds flags
// of its own through the hooks below.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "session/session.h"

namespace sim {

// Thrown by a program's hook for a bad flag: the message is printed with the usage, exit 2.
struct CommandLineError {
    std::string message;
};

struct CommandLineProgram {
    const char* name = "brindlemoor-sim";
    const char* extraFlags = "";  // after the shared flags in the usage line
    const char* extraUsage = "";  // lines after the shared ones
    // One of the program's own flags: false when `arg` is none of them. `value()` takes the next
    // argument, null when there is none.
    std::function<bool(std::string_view arg, const std::function<const char*()>& value)> flag;
    // After the flags are read: throws CommandLineError when the program's own do not fit.
    std::function<void()> checkFlags;
    // After the files are checked, before the session: throws CommandLineError.
    std::function<void()> prepare;
    // When the session is made, before the plug-in is loaded.
    std::function<void(Session&)> sessionMade;
    // After the session has ended: false when the program's own part failed (it says why).
    std::function<bool()> finish;
};

// A whole positive number, or nothing.
std::optional<int> parsePositive(std::string_view text);

// Parses the flags, plays the session and returns the process's exit status.
int runCommandLine(int argc, char** argv, const CommandLineProgram& program = {});

}  // namespace sim
