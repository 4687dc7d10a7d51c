// What the DLL entry point does, kept free of Windows types so the simulator can call it too.
#pragma once

#include <cstdint>

namespace bm {

inline constexpr std::uint32_t kProcessDetach = 0;
inline constexpr std::uint32_t kProcessAttach = 1;

// Attach registers scriptMain; detach writes a save left unwritten and unregisters the module;
// any other reason does nothing.
// Always returns 1 (TRUE).
int dllEntry(void* module, std::uint32_t reason);

}  // namespace bm
