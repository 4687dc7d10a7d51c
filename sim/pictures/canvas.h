// A picture of the screen in memory: RGB pixels, filled shapes blended by alpha, text in a real
// font, and the PNG file it becomes. Only the simulator draws; the plug-in never links this.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sim::pictures {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 255;
};

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// A style switch inside a text drawn on a canvas: this byte, then one letter. The letter is one of
// the game's text colour codes (r g b y o p c m u w: the colour from there on; s: back to the
// text's own colour and weight) or h (bold on, or off again).
inline constexpr char kStyleSwitch = '\x1b';
// The colour a game text colour code stands for, at the alpha of `standard`; `standard` itself
// for a letter that is no colour code.
Rgba gameTextColour(char code, Rgba standard);

// Draws text with a TrueType font; one per program, loaded once.
class Font {
public:
    // The font file from the environment (BRINDLEMOOR_FONT) or a Debian font package; throws
    // std::runtime_error when none can be loaded.
    static Font& standard();
    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    struct Impl;

private:
    friend class Canvas;
    std::unique_ptr<Impl> impl_;
};

class Canvas {
public:
    Canvas(int width, int height, Rgb background);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

    // Shapes in pixels; anything outside the canvas is clipped.
    void fillRect(double left, double top, double width, double height, Rgba colour);
    void fillCircle(double cx, double cy, double radius, Rgba colour);
    void ring(double cx, double cy, double radius, double thickness, Rgba colour);
    void line(double x0, double y0, double x1, double y1, double thickness, Rgba colour);
    // Darkens the whole picture: 0 leaves it, 1 makes it black.
    void darken(double amount);

    // Text with its top-left corner at (x, y), `pixelHeight` tall; lines break at '\n' and, when
    // maxWidth > 0, before a word that would go past it. Returns the width and height it took.
    struct Extent {
        double width = 0, height = 0;
    };
    Extent text(Font& font, const std::string& utf8, double x, double y, double pixelHeight, Rgba colour,
                double maxWidth = 0);
    Extent measure(Font& font, const std::string& utf8, double pixelHeight, double maxWidth = 0);

    // Writes the picture as an 8-bit RGB PNG; false when the file cannot be written.
    bool writePng(const std::string& path) const;

private:
    void blend(int x, int y, Rgba colour, double coverage);
    Extent layout(Font& font, const std::string& utf8, double x, double y, double pixelHeight, Rgba colour,
                  double maxWidth, bool draw);

    int width_, height_;
    std::vector<Rgb> pixels_;
};

}  // namespace sim::pictures
