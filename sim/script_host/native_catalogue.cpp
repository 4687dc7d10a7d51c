/*
 * Looks natives up in a table compiled in from native_catalogue.inc, by hash through an index or
 * by name through a linear scan.
 */
#include "native_catalogue.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace sim {
namespace {

constexpr NativeInfo kNatives[] = {
#include "native_catalogue.inc"
};

}  // namespace

const NativeInfo* findNative(std::uint64_t hash) {
    // Built on first use. The pointers stay valid because the table is static, and a repeated hash
    // keeps its first entry.
    static const std::unordered_map<std::uint64_t, const NativeInfo*> byHash = [] {
        std::unordered_map<std::uint64_t, const NativeInfo*> map;
        for (const NativeInfo& info : kNatives) map.emplace(info.hash, &info);
        return map;
    }();
    auto it = byHash.find(hash);
    return it == byHash.end() ? nullptr : it->second;
}

const NativeInfo* findNative(std::string_view name) {
    auto it = std::find_if(std::begin(kNatives), std::end(kNatives),
                           [&](const NativeInfo& info) { return info.name == name; });
    return it == std::end(kNatives) ? nullptr : &*it;
}

}  // namespace sim
