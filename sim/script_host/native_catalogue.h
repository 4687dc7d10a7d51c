// What the simulator knows of every native the plug-in may call: its public name, how many slots
// it takes, which of them are strings (traced as text) or pointers, and which hold handles of
// which kind.
#pragma once

#include <cstdint>
#include <string_view>

namespace sim {

struct NativeInfo {
    std::uint64_t hash;
    std::string_view name;
    int slotCount;
    std::string_view kinds;  // one letter a slot: i int/bool/handle, f float, s string, p pointer
    // One letter a slot as the game reads it: P ped, V vehicle, O object, K pickup, B blip, C camera,
    // E any entity (ped, vehicle or object); lower case the address of such a handle; n the address
    // of a plain 32-bit value, 3 of a vector; "." anything else.
    std::string_view handles;
    char returns;  // the kind of handle the native returns, in the same letters; 3 a vector, - nothing, . a value
};

// Null when the hash is not a native the plug-in is meant to call.
const NativeInfo* findNative(std::uint64_t hash);
const NativeInfo* findNative(std::string_view name);

}  // namespace sim
