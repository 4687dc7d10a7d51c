// What the simulator knows of every native the plug-in may call: its public name, how many slots
// it takes, and which of them are strings (traced as text) or pointers.
#pragma once

#include <cstdint>
#include <string_view>

namespace sim {

struct NativeInfo {
    std::uint64_t hash;
    std::string_view name;
    int slotCount;
    std::string_view kinds;  // one letter a slot: i int/bool/handle, f float, s string, p pointer
};

// Null when the hash is not a native the plug-in is meant to call.
const NativeInfo* findNative(std::uint64_t hash);
const NativeInfo* findNative(std::string_view name);

}  // namespace sim
