// The game image on Windows: the main module of the game process, and a direct call of the
// game's label-text routine found in it.
#include "host/game_image.h"

// windows.h must come before psapi.h.
#include <windows.h>
// clang-format off
#include <psapi.h>
// clang-format on

namespace bm::platform {

const std::uint8_t* mainModuleStart() { return reinterpret_cast<const std::uint8_t*>(GetModuleHandleA(nullptr)); }

std::size_t mainModuleSize(const std::uint8_t* start) {
    MODULEINFO info{};
    HMODULE module = reinterpret_cast<HMODULE>(const_cast<std::uint8_t*>(start));
    if (!K32GetModuleInformation(GetCurrentProcess(), module, &info, sizeof info)) return 0;
    return info.SizeOfImage;
}

const char* callGameTextRoutine(std::uintptr_t routine, std::uintptr_t table, std::uint32_t labelHash) {
    using Routine = const char* (*)(void* table, std::uint32_t hash);
    return reinterpret_cast<Routine>(routine)(reinterpret_cast<void*>(table), labelHash);
}

}  // namespace bm::platform
