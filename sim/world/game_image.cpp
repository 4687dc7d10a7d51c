#include "game_image.h"

#include <cstring>
#include <stdexcept>

#include "host/game_image.h"
#include "world.h"

namespace sim {

const std::uint8_t kRoutineBytes[22] = {0x48, 0x89, 0x5C, 0x24, 0x08, 0x48, 0x89, 0x6C, 0x24, 0x18, 0x89,
                                        0x54, 0x24, 0x10, 0x56, 0x57, 0x41, 0x56, 0x48, 0x83, 0xEC, 0x20};
const std::uint8_t kTableCallerBytes[14] = {0x84, 0xC0, 0x74, 0x34, 0x48, 0x8D, 0x0D,
                                            0x00, 0x00, 0x00, 0x00, 0x48, 0x8B, 0xD3};

GameImageModel& gameImage() {
    static GameImageModel image;
    return image;
}

void buildGameImage(const GameImageLayout& layout) {
    GameImageModel& image = gameImage();
    image = GameImageModel{};
    image.bytes.assign(layout.size, 0);
    // Filler: a cheap generator of bytes weighted towards the ones compiled code is full of, so
    // scans meet many near misses (0x48, 0x89, 0x24 ...) as they would in the game.
    static constexpr std::uint8_t common[] = {0x00, 0x48, 0x89, 0x8B, 0x24, 0xCC, 0x4C, 0x8D, 0x0F, 0x83, 0xC0};
    std::uint32_t state = 0x2545F491u;
    for (std::uint8_t& b : image.bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        b = (state & 0x300) ? static_cast<std::uint8_t>(state) : common[(state >> 12) % sizeof common];
    }
    if (layout.size < 4096) {
        if (layout.plantRoutine || layout.plantTable) throw std::invalid_argument("game image too small to plant");
        return;
    }
    image.routineOffset = layout.size - 2048;
    image.callerOffset = layout.size - 1024;
    image.tableOffset = layout.size - 512;
    if (layout.plantRoutine) std::memcpy(&image.bytes[image.routineOffset], kRoutineBytes, sizeof kRoutineBytes);
    if (layout.plantTable) {
        std::memcpy(&image.bytes[image.callerOffset], kTableCallerBytes, sizeof kTableCallerBytes);
        // rip-relative: the table lies displacement bytes after the end of the lea (caller + 11).
        const auto displacement = static_cast<std::int32_t>(image.tableOffset - (image.callerOffset + 11));
        std::memcpy(&image.bytes[image.callerOffset + 7], &displacement, sizeof displacement);
    }
}

void resetGameImage() { buildGameImage(GameImageLayout{}); }

}  // namespace sim

namespace bm::platform {

const std::uint8_t* mainModuleStart() {
    const auto& bytes = sim::gameImage().bytes;
    return bytes.empty() ? nullptr : bytes.data();
}

std::size_t mainModuleSize(const std::uint8_t* start) {
    const auto& bytes = sim::gameImage().bytes;
    return start == bytes.data() ? bytes.size() : 0;
}

const char* callGameTextRoutine(std::uintptr_t routine, std::uintptr_t table, std::uint32_t labelHash) {
    sim::GameImageModel& image = sim::gameImage();
    const auto base = reinterpret_cast<std::uintptr_t>(image.bytes.data());
    // In the game a wrong address would crash the process; here it ends the script loudly.
    if (routine != base + image.routineOffset || table != base + image.tableOffset) {
        throw std::logic_error("the game text routine was called at a wrong address");
    }
    image.routineCalls.push_back(labelHash);
    const std::string* text = sim::findLabel(labelHash);
    if (!text) sim::noteMissingLabelHash(labelHash);
    return text ? text->c_str() : nullptr;
}

}  // namespace bm::platform
