// The simulated game executable: a byte buffer with the label-text routine's first instructions
// and a caller of it (whose lea names the text table) planted in it. Calling "the routine" at the
// planted address looks the hash up in the world's label table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sim {

struct GameImageModel {
    std::vector<std::uint8_t> bytes;
    std::size_t routineOffset = 0;  // where the routine's pattern starts
    std::size_t callerOffset = 0;   // where the table pattern starts
    std::size_t tableOffset = 0;    // where the text table lies
    // Hashes the routine was called with, in order.
    std::vector<std::uint32_t> routineCalls;
};

GameImageModel& gameImage();

struct GameImageLayout {
    std::size_t size = 1 << 18;
    bool plantRoutine = true;
    bool plantTable = true;
};
// Rebuilds the image (filler that looks like code, both patterns placed near the end).
void buildGameImage(const GameImageLayout& layout);
void resetGameImage();

// The bytes the plug-in scans for.
extern const std::uint8_t kRoutineBytes[22];
extern const std::uint8_t kTableCallerBytes[14];

}  // namespace sim
