// Typed native calls. Every argument takes one 64-bit slot: 32-bit values (ints, bools, handles,
// hashes) zero-extended into the low half, floats as their bit pattern in the low half, strings
// and out-values as addresses, 64-bit values as they are. Nothing here allocates.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>

#include "host/natives.h"
#include "host/script_hook.h"

namespace bm {

// A vector result: three 8-byte slots, each holding one float in its low half.
struct GameVector {
    float x = 0;
    float y = 0;
    float z = 0;
};

// Turns one argument into its 64-bit slot, choosing the branch at compile time. Pointers, arrays
// and strings go in as bare addresses, so the caller's storage must live until the native returns;
// a temporary std::string written in the invoke call does.
template <class T>
constexpr std::uint64_t toSlot(const T& value) {
    using V = std::decay_t<T>;
    if constexpr (std::is_same_v<V, bool>) {
        return value ? 1u : 0u;
    } else if constexpr (std::is_same_v<V, float>) {
        return std::bit_cast<std::uint32_t>(value);
    } else if constexpr (std::is_same_v<V, double>) {
        // Natives take 32-bit floats, so a plain literal such as 1.5 is narrowed first and goes in
        // as 0x3FC00000.
        return std::bit_cast<std::uint32_t>(static_cast<float>(value));
    } else if constexpr (std::is_array_v<T>) {
        // Tests T, not V: decay has already turned an array's V into a pointer.
        return reinterpret_cast<std::uintptr_t>(&value[0]);
    } else if constexpr (std::is_pointer_v<V>) {
        return reinterpret_cast<std::uintptr_t>(value);
    } else if constexpr (std::is_same_v<V, std::string>) {
        return reinterpret_cast<std::uintptr_t>(value.c_str());
    } else if constexpr (std::is_same_v<V, std::uint64_t> || std::is_same_v<V, std::int64_t>) {
        return static_cast<std::uint64_t>(value);
    } else if constexpr (std::is_enum_v<V>) {
        return static_cast<std::uint32_t>(static_cast<std::underlying_type_t<V>>(value));
    } else {
        static_assert(std::is_integral_v<V> && sizeof(V) <= 4, "unsupported native argument");
        // Through uint32_t so the sign does not spread: -1 becomes 0x00000000FFFFFFFF.
        return static_cast<std::uint32_t>(value);
    }
}

template <class R>
R fromSlots(const std::uint64_t* slots) {
    if constexpr (std::is_void_v<R>) {
        (void)slots;
    } else if constexpr (std::is_same_v<R, bool>) {
        // Only the low half counts; bits left in the upper half must not make a false result true.
        return static_cast<std::uint32_t>(slots[0]) != 0;
    } else if constexpr (std::is_same_v<R, float>) {
        return std::bit_cast<float>(static_cast<std::uint32_t>(slots[0]));
    } else if constexpr (std::is_same_v<R, GameVector>) {
        // Read slot by slot because GameVector packs its floats 4 bytes apart while the slots are
        // 8 apart.
        return GameVector{std::bit_cast<float>(static_cast<std::uint32_t>(slots[0])),
                          std::bit_cast<float>(static_cast<std::uint32_t>(slots[1])),
                          std::bit_cast<float>(static_cast<std::uint32_t>(slots[2]))};
    } else if constexpr (std::is_same_v<R, const char*>) {
        return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(slots[0]));
    } else if constexpr (std::is_same_v<R, std::string>) {
        const char* text = reinterpret_cast<const char*>(static_cast<std::uintptr_t>(slots[0]));
        // Constructing a std::string from null is undefined, so a null answer becomes an empty
        // text.
        return text ? std::string(text) : std::string();
    } else if constexpr (std::is_same_v<R, std::uint64_t>) {
        return slots[0];
    } else {
        static_assert(std::is_integral_v<R> && sizeof(R) <= 4, "unsupported native result");
        return static_cast<R>(static_cast<std::uint32_t>(slots[0]));
    }
}

// R comes first so that callers name only the result type and the arguments are deduced.
template <class R = void, class... Args>
R invoke(NativeHash hash, const Args&... args) {
    // The order is fixed: init, pushes, call. The comma fold pushes left to right, matching the
    // native's parameter order.
    shv::nativeInit(hash);
    (shv::nativePush64(toSlot(args)), ...);
    return fromSlots<R>(shv::nativeCall());
}

}  // namespace bm
