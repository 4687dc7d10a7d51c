// What the start and the unload of the plug-in cost, beside the frames: the DLL attach through the
// script main's first frame (building the sites, the scan for the game's text routine, loading the
// save, composing the texts), and the script's end with the DLL detach (the last save, the log).
#pragma once

#include <cstdint>
#include <string>

namespace bmbench {

struct OneOffCost {
    std::uint64_t natives = 0;
    std::uint64_t allocations = 0;
};

struct StartUnloadCost {
    OneOffCost start;
    OneOffCost unload;
};

inline constexpr const char* kStartName = "start: DLL attach to the first frame";
inline constexpr const char* kUnloadName = "unload: the script's end and the DLL detach";
// The names of the callgrind dumps of the two, when run under it.
inline constexpr const char* kStartDump = "the start";
inline constexpr const char* kUnloadDump = "the unload";

// One session over an owned business: started, played for a while, ended. Under callgrind each
// of the two is dumped on its own. Returns false (with `problem` set) when the session went wrong.
bool measureStartAndUnload(bool underCallgrind, StartUnloadCost& cost, std::string& problem);

}  // namespace bmbench
