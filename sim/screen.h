// What the game drew in one frame, as the plug-in's text and drawing commands asked for it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// One component of a text command: a literal text, or a game label by hash.
struct TextComponent {
    bool isLabel = false;
    std::string text;          // the literal, or the label's text as the game knows it
    std::uint32_t labelHash = 0;
};

struct ScreenText {
    std::string format;  // the format label the command was opened with
    std::vector<TextComponent> components;
    std::string text;  // the components run together, labels resolved
    int durationMs = 0;  // subtitles only
};

struct ScreenFrame {
    int frame = 0;
    std::vector<ScreenText> helpTexts;
    std::vector<ScreenText> subtitles;
};

}  // namespace sim
