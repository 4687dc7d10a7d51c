/*
 * Draws shapes and text into an array of RGB pixels in memory and encodes it as a PNG. Shapes and
 * glyphs end in blend, which drops pixels outside the canvas and mixes by alpha and coverage, so
 * callers may draw partly or wholly outside and later drawing covers earlier. Measuring and
 * drawing text share one layout routine, so a measured text breaks and fits just as it is drawn.
 * The font's FreeType face is shared between calls and keeps its last pixel size, which layout
 * sets before it reads any metrics.
 */
#include "canvas.h"

#include <ft2build.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include FT_FREETYPE_H
#include <png.h>

namespace sim::pictures {

// Kept out of the header so that users of Canvas need no FreeType headers. sizePixels is the size
// last set on the face; 0 matches no size layout asks for, so the first text sets it.
struct Font::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int sizePixels = 0;
};

Font::Font(const std::string& path) : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->library) != 0) throw std::runtime_error("FreeType cannot start");
    if (FT_New_Face(impl_->library, path.c_str(), 0, &impl_->face) != 0) {
        // The destructor does not run when a constructor throws, so the library is released by
        // hand here.
        FT_Done_FreeType(impl_->library);
        throw std::runtime_error("cannot load the font " + path);
    }
}

Font::~Font() {
    // The face goes first: closing the library also destroys its faces, and this handle would then
    // be stale.
    FT_Done_Face(impl_->face);
    FT_Done_FreeType(impl_->library);
}

Font& Font::standard() {
    // The search runs once. If it throws, the static stays uninitialised and the next call
    // searches again. The font is not deleted, so it stays usable while other statics are
    // destroyed.
    static Font* font = [] {
        std::vector<std::string> candidates;
        if (const char* own = std::getenv("BRINDLEMOOR_FONT")) candidates.emplace_back(own);
        candidates.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        candidates.emplace_back("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
        for (const std::string& path : candidates) {
            // A font that fails to load is passed over for the next, including one named in the
            // environment.
            try {
                return new Font(path);
            } catch (const std::runtime_error&) {
            }
        }
        throw std::runtime_error("no font found: install fonts-dejavu-core or set BRINDLEMOOR_FONT");
    }();
    return *font;
}

namespace {

// A pixel bound from a coordinate in pixels, kept just outside the canvas when it lies beyond it
// (far off, infinite or not a number), so that loops over a shape stay short and defined.
int pixelBound(double v, int limit) {
    // Written as a negation because comparisons with NaN are false, so NaN ends here too.
    // Converting it or a huge value to int would be undefined. With a limit of 100, 5000 gives 101
    // and -40 gives -1.
    if (!(v > -1)) return -1;
    if (v > limit + 1) return limit + 1;
    return static_cast<int>(v);
}

}  // namespace

Canvas::Canvas(int width, int height, Rgb background)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, background) {}

void Canvas::blend(int x, int y, Rgba colour, double coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Alpha and coverage multiply: alpha 255 on a half-covered pixel mixes at 0.5.
    const double a = std::clamp(colour.a / 255.0 * coverage, 0.0, 1.0);
    if (a <= 0) return;
    Rgb& p = pixels_[static_cast<std::size_t>(y) * width_ + x];
    auto mix = [a](std::uint8_t under, int over) {
        // With a = 0.25, 100 under 200 gives 75 + 50 = 125. The new colour is clamped first
        // because Rgba holds plain ints.
        return static_cast<std::uint8_t>(std::lround(under * (1 - a) + std::clamp(over, 0, 255) * a));
    };
    p = Rgb{mix(p.r, colour.r), mix(p.g, colour.g), mix(p.b, colour.b)};
}

void Canvas::fillRect(double left, double top, double width, double height, Rgba colour) {
    // Pixels count as covered when their centre is inside; a sliver thinner than a pixel still
    // shows as one pixel so dividers stay visible.
    int x0 = pixelBound(std::round(left), width_);
    int x1 = pixelBound(std::round(left + width), width_);
    int y0 = pixelBound(std::round(top), height_);
    int y1 = pixelBound(std::round(top + height), height_);
    // Left 10.1 and width 0.3 round to 10 at both ends, so x1 becomes 11 and one column is drawn.
    // A width of zero or less stays empty.
    if (width > 0 && x1 == x0) ++x1;
    if (height > 0 && y1 == y0) ++y1;
    // Clamping comes after the widening, so a sliver outside the canvas ends up as an empty range.
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, width_), y1 = std::min(y1, height_);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) blend(x, y, colour, 1.0);
}

void Canvas::fillCircle(double cx, double cy, double radius, Rgba colour) {
    const int x0 = pixelBound(std::floor(cx - radius), width_), x1 = pixelBound(std::ceil(cx + radius), width_);
    const int y0 = pixelBound(std::floor(cy - radius), height_), y1 = pixelBound(std::ceil(cy + radius), height_);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // Coverage falls from 1 to 0 across one pixel at the rim, which smooths it. For radius
            // 4 a pixel centre at distance 3.5 gets 1, at 4 gets 0.5 and at 4.5 gets 0.
            blend(x, y, colour, std::clamp(radius - d + 0.5, 0.0, 1.0));
        }
}

void Canvas::ring(double cx, double cy, double radius, double thickness, Rgba colour) {
    const double outer = radius + thickness / 2, inner = radius - thickness / 2;
    const int x0 = pixelBound(std::floor(cx - outer), width_), x1 = pixelBound(std::ceil(cx + outer), width_);
    const int y0 = pixelBound(std::floor(cy - outer), height_), y1 = pixelBound(std::ceil(cy + outer), height_);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // The nearer of the two edges sets the coverage. Radius 90 and thickness 2 give edges
            // at 89 and 91: full at distance 90, half at 91.
            blend(x, y, colour, std::clamp(std::min(outer - d, d - inner) + 0.5, 0.0, 1.0));
        }
}

void Canvas::line(double x0, double y0, double x1, double y1, double thickness, Rgba colour) {
    const double length = std::hypot(x1 - x0, y1 - y0);
    if (!std::isfinite(length)) return;
    // A disc is set about every pixel along the line, so the discs overlap and a translucent
    // colour builds up. The cap bounds the work for ends far outside, and the lower bound of 1
    // makes a line of no length a dot.
    const int steps = static_cast<int>(std::clamp(std::ceil(length), 1.0, 4.0 * (width_ + height_)));
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        fillCircle(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, thickness / 2, colour);
    }
}

void Canvas::darken(double amount) {
    const double keep = 1.0 - std::clamp(amount, 0.0, 1.0);
    for (Rgb& p : pixels_) {
        p.r = static_cast<std::uint8_t>(std::lround(p.r * keep));
        p.g = static_cast<std::uint8_t>(std::lround(p.g * keep));
        p.b = static_cast<std::uint8_t>(std::lround(p.b * keep));
    }
}

namespace {

// The next code point of a UTF-8 text; a byte that starts no valid sequence stands for itself.
char32_t nextCodePoint(const std::string& s, std::size_t& i) {
    // The index must be inside the text. For the bytes C3 A9, C3 announces one more byte and keeps
    // its low bits, 3; then 3 << 6 | 0x29 gives 0xE9.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // A sequence cut off by the end of the text is not read past it: its lead byte stands alone.
    if (i + extra >= s.size() + (extra ? 0 : 1)) extra = 0;
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Only the lead byte is used up, so a character right after a broken sequence is still
            // decoded.
            ++i;
            return lead;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

}  // namespace

Rgba gameTextColour(char code, Rgba standard) {
    // The game's HUD colours for its text colour codes, at the text's own alpha.
    static const struct {
        char code;
        Rgba colour;
    } kColours[] = {
        {'r', {224, 50, 50, 255}},   {'g', {114, 204, 114, 255}}, {'b', {93, 182, 229, 255}},
        {'y', {240, 200, 80, 255}},  {'o', {234, 142, 80, 255}},  {'p', {132, 102, 226, 255}},
        {'c', {139, 139, 139, 255}}, {'m', {99, 99, 99, 255}},    {'u', {0, 0, 0, 255}},
        {'w', {240, 240, 240, 255}},
    };
    for (const auto& k : kColours) {
        if (k.code == code) return Rgba{k.colour.r, k.colour.g, k.colour.b, standard.a};
    }
    return standard;
}

Canvas::Extent Canvas::layout(Font& font, const std::string& utf8, double x, double y, double pixelHeight, Rgba colour,
                              double maxWidth, bool draw) {
    Font::Impl& f = *font.impl_;
    // Sizes beyond the screen (or not a number) are kept to what a glyph can be drawn at.
    const int size = pixelHeight > 4 ? static_cast<int>(std::lround(std::min(pixelHeight, 2.0 * height_))) : 4;
    if (f.sizePixels != size) {
        FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(size));
        f.sizePixels = size;
    }
    // FreeType gives these metrics in 64ths of a pixel, for the size set just above.
    const double ascender = f.face->size->metrics.ascender / 64.0;
    const double lineHeight = f.face->size->metrics.height / 64.0;
    auto advanceOf = [&](char32_t cp) {
        // A glyph that cannot be loaded has no width, in line with the drawing below, which skips
        // it without moving the pen.
        if (FT_Load_Char(f.face, cp, FT_LOAD_DEFAULT) != 0) return 0.0;
        return f.face->glyph->advance.x / 64.0;
    };

    // Split into lines, breaking before a word that would pass maxWidth.
    std::vector<std::string> lines(1);
    double lineWidth = 0, widest = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        if (utf8[i] == '\n') {
            widest = std::max(widest, lineWidth);
            lines.emplace_back();
            lineWidth = 0;
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < utf8.size() && utf8[end] != ' ' && utf8[end] != '\n') ++end;
        // The space goes with the word before it, so it counts towards the break and the line's
        // width.
        if (end < utf8.size() && utf8[end] == ' ') ++end;
        const std::string word = utf8.substr(i, end - i);
        double wordWidth = 0;
        for (std::size_t k = 0; k < word.size();) {
            if (word[k] == kStyleSwitch) {  // a style switch takes no room
                // This may step past the end when the switch is the last byte; the loop's
                // comparison allows for that.
                k += 2;
                continue;
            }
            wordWidth += advanceOf(nextCodePoint(word, k));
        }
        // With maxWidth 100, a line of 80 and a word of 30 start a new line. A word wider than
        // maxWidth on an empty line stays there, so no blank line comes before it.
        if (maxWidth > 0 && lineWidth > 0 && lineWidth + wordWidth > maxWidth) {
            widest = std::max(widest, lineWidth);
            lines.emplace_back();
            lineWidth = 0;
        }
        lines.back() += word;
        lineWidth += wordWidth;
        i = end;
    }
    widest = std::max(widest, lineWidth);

    if (draw) {
        double baseline = y + ascender;
        // Colour and weight are declared outside the loop over lines, so a switch lasts across
        // line breaks.
        Rgba current = colour;
        bool bold = false;
        for (const std::string& text : lines) {
            double pen = x;
            for (std::size_t k = 0; k < text.size();) {
                if (text[k] == kStyleSwitch) {
                    const char code = k + 1 < text.size() ? text[k + 1] : 's';
                    if (code == 'h') {
                        bold = !bold;
                    } else {
                        current = code == 's' ? colour : gameTextColour(code, colour);
                        if (code == 's') bold = false;
                    }
                    k += 2;
                    continue;
                }
                // nextCodePoint has already moved k on, so skipping a glyph that fails cannot loop
                // forever.
                if (FT_Load_Char(f.face, nextCodePoint(text, k), FT_LOAD_RENDER) != 0) continue;
                const FT_GlyphSlot g = f.face->glyph;
                const FT_Bitmap& bitmap = g->bitmap;
                // The pen keeps its fraction and is rounded for each glyph anew, so rounding
                // errors do not add up along the line.
                const int left = static_cast<int>(std::lround(pen)) + g->bitmap_left;
                const int top = static_cast<int>(std::lround(baseline)) - g->bitmap_top;
                // Bold: the glyph again one pixel to the right.
                for (int pass = 0; pass < (bold ? 2 : 1); ++pass)
                    for (unsigned row = 0; row < bitmap.rows; ++row)
                        for (unsigned col = 0; col < bitmap.width; ++col) {
                            // Rows are stepped by pitch because it can differ from the bitmap's
                            // width.
                            const unsigned char cover = bitmap.buffer[row * bitmap.pitch + col];
                            if (cover)
                                blend(left + pass + static_cast<int>(col), top + static_cast<int>(row), current,
                                      cover / 255.0);
                        }
                // Bold adds nothing to the advance, which keeps measured widths right for bold
                // text too.
                pen += g->advance.x / 64.0;
            }
            baseline += lineHeight;
        }
    }
    return Extent{widest, lineHeight * static_cast<double>(lines.size())};
}

Canvas::Extent Canvas::text(Font& font, const std::string& utf8, double x, double y, double pixelHeight, Rgba colour,
                            double maxWidth) {
    return layout(font, utf8, x, y, pixelHeight, colour, maxWidth, true);
}

Canvas::Extent Canvas::measure(Font& font, const std::string& utf8, double pixelHeight, double maxWidth) {
    return layout(font, utf8, 0, 0, pixelHeight, Rgba{}, maxWidth, false);
}

bool Canvas::writePng(const std::string& path) const {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    // libpng reports an error by jumping back here, so this branch cleans up for the png calls
    // below it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width_), static_cast<png_uint_32>(height_), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height_; ++y) {
        // Rgb holds three bytes in the order r, g, b, so a row of pixels already has the layout
        // announced in the header.
        auto* row =
            const_cast<png_bytep>(reinterpret_cast<const png_byte*>(&pixels_[static_cast<std::size_t>(y) * width_]));
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes what is still buffered, so a late write error shows up in this result.
    return std::fclose(file) == 0;
}

}  // namespace sim::pictures
