// Waiting for game assets: each loader requests the asset once and yields a frame at a time
// until the game has it. There is no time limit: every asset asked for is one of our own fixed
// names or hashes.
#pragma once

#include <cstdint>
#include <string>

namespace bm {

void loadAnimDict(const char* name);
inline void loadAnimDict(const std::string& name) { loadAnimDict(name.c_str()); }
void loadModel(std::uint32_t model);

}  // namespace bm
