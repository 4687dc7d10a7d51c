// What the game drew in one frame, as the plug-in's text and drawing commands asked for it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// One component of a text command: a literal text, or a game label by hash.
struct TextComponent {
    bool isLabel = false;
    std::string text;  // the literal, or the label's text as the game knows it
    std::uint32_t labelHash = 0;
};

struct ScreenText {
    std::string format;  // the format label the command was opened with
    std::vector<TextComponent> components;
    std::string text;    // a label format's own text, then the components run together, labels resolved
    int durationMs = 0;  // subtitles only
};

// The script drawing alignment in force when something was drawn (SET_SCRIPT_GFX_ALIGN).
struct DrawAlignment {
    bool set = false;
    int horizontal = 0;  // 'R' = 82 ...
    int vertical = 0;    // 'B' = 66 ...
    float x = 0, y = 0, w = 0, h = 0;
};

struct Colour {
    int r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Colour&) const = default;
};

// The text settings that apply to the next screen text drawn (the game resets them after it).
struct TextStyle {
    int font = 0;
    float scaleX = 0, scale = 0;
    Colour colour{255, 255, 255, 255};
    int justification = 1;
    float wrapStart = 0, wrapEnd = 1;
};

struct PlacedText {
    ScreenText text;
    float x = 0, y = 0;
    TextStyle style;
    DrawAlignment alignment;
};

struct Sprite {
    std::string dictionary, texture;
    float x = 0, y = 0, w = 0, h = 0, heading = 0;
    Colour colour;
    DrawAlignment alignment;
};

struct Rectangle {
    float x = 0, y = 0, w = 0, h = 0;
    Colour colour;
    DrawAlignment alignment;
};

struct Marker {
    int type = 0;
    float position[3] = {}, direction[3] = {}, rotation[3] = {}, scale[3] = {};
    Colour colour;
    bool bob = false, faceCamera = false;
    int p19 = 0;
    bool rotate = false;
    std::string textureDictionary, textureName;  // empty when none was given
    bool drawOnEntities = false;
};

struct ScreenFrame {
    int frame = 0;
    std::vector<ScreenText> helpTexts;
    std::vector<ScreenText> subtitles;
    std::vector<PlacedText> texts;
    std::vector<Sprite> sprites;
    std::vector<Rectangle> rectangles;
    std::vector<Marker> markers;
    std::vector<int> hiddenHudComponents;
};

inline ScreenFrame emptyScreenFrame(int frame) {
    ScreenFrame screen;
    screen.frame = frame;
    return screen;
}

}  // namespace sim
