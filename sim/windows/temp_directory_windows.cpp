/*
 * Creates a new folder under the system's temporary folder, trying up to 100 pseudo-random names.
 */
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "session/temp_directory.h"

namespace sim {

std::string makeTempDirectory() {
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path();
    std::uint64_t seed = GetTickCount64() ^ (std::uint64_t{GetCurrentProcessId()} << 32);
    for (int attempt = 0; attempt < 100; ++attempt) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        char name[32];
        std::snprintf(name, sizeof name, "brindlemoor-%06llx", static_cast<unsigned long long>(seed >> 40));
        const fs::path dir = base / name;
        std::error_code error;
        // False also means the folder already exists, so a taken name leads to the next seed, and
        // the caller never shares another run's folder.
        if (fs::create_directory(dir, error)) return dir.string();
    }
    throw std::runtime_error("cannot create a temporary directory");
}

}  // namespace sim
