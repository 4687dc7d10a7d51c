// One native call as a handler sees it: the pushed slots, decoded on demand, and the result
// slots it writes.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace sim {

struct NativeCall {
    std::uint64_t hash = 0;
    const std::uint64_t* args = nullptr;
    int argc = 0;
    std::uint64_t* result = nullptr;  // at least 3 slots, zeroed before the handler runs

    std::uint64_t slot(int k) const { return k < argc ? args[k] : 0; }
    std::int32_t i(int k) const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(slot(k))); }
    std::uint32_t u(int k) const { return static_cast<std::uint32_t>(slot(k)); }
    bool b(int k) const { return u(k) != 0; }
    float f(int k) const { return std::bit_cast<float>(u(k)); }
    const char* s(int k) const { return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(slot(k))); }
    std::string str(int k) const {
        const char* text = s(k);
        return text ? std::string(text) : std::string();
    }
    template <class T>
    T* p(int k) const {
        return reinterpret_cast<T*>(static_cast<std::uintptr_t>(slot(k)));
    }

    // The int result a handler wrote (read by follow-ups).
    std::int32_t returnedInt() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(result[0])); }
    void ret(std::int32_t v) { result[0] = static_cast<std::uint32_t>(v); }
    void retBool(bool v) { result[0] = v ? 1 : 0; }
    void retFloat(float v) { result[0] = std::bit_cast<std::uint32_t>(v); }
    void retVec(float x, float y, float z) {
        result[0] = std::bit_cast<std::uint32_t>(x);
        result[1] = std::bit_cast<std::uint32_t>(y);
        result[2] = std::bit_cast<std::uint32_t>(z);
    }
    // The text must outlive the call (a string the world keeps, or a literal).
    void retText(const char* text) { result[0] = reinterpret_cast<std::uintptr_t>(text); }
};

using Handler = void (*)(NativeCall&);

// Installs every domain's handlers (the native handlers' folder defines it); the host calls it
// before its first session.
void registerAllNatives();

// Installs the handler for a hash; each domain's registration function calls this.
void setHandler(std::uint64_t hash, Handler handler);
Handler findHandler(std::uint64_t hash);
// Swaps a handler in for a while (benchmarks that count only the plug-in's side of a call) and
// returns the one it replaced, to be put back the same way.
Handler replaceHandler(std::uint64_t hash, Handler handler);
// Adds a follow-up that runs after the native's handler: a domain that keeps its own state about
// what another domain's native does (a ped whose tasks are cleared leaves its scene).
void extendHandler(std::uint64_t hash, Handler followUp);

}  // namespace sim
