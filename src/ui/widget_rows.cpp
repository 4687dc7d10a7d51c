/*
 * Draws a stack of timer bars from the bottom of the screen upwards, the first row in the list
 * lowest. Callers build rows with makeRow and the setters and append them to a shared list, which
 * holds pointers only; drawRows then runs each frame. It draws nothing until the texture
 * dictionary has loaded, and from then on hides the HUD texts the rows would cover. Positions are
 * fractions of the screen, with y growing downwards.
 */
#include "ui/widget_rows.h"

#include "host/enciphered_text.h"
#include "host/invoke.h"
#include "ui/on_screen_text.h"

namespace bm {
namespace {

// The game's timer-bar textures: a dark translucent background and a white one tinted with the
// highlight colour.
const std::string& rowDictionary() { return BM_TEXT("timerbars"); }
const std::string& backgroundTexture() { return BM_TEXT("all_black_bg"); }
const std::string& highlightTexture() { return BM_TEXT("all_white_bg"); }

// The three names as the draw calls take them, looked up once: the rows are drawn every frame.
struct RowTextureNames {
    // These pointers are kept for good, so the strings behind them must neither move nor change.
    const char* dictionary;
    const char* background;
    const char* highlight;
};
const RowTextureNames& rowTextureNames() {
    static const RowTextureNames names{rowDictionary().c_str(), backgroundTexture().c_str(),
                                       highlightTexture().c_str()};
    return names;
}

constexpr double kBarWidth = 0.069;
// Left edge of the bar. Rectangles are placed by their centre, so the full bar sits at 0.8785 +
// 0.069 / 2 = 0.913.
constexpr double kBarLeft = 0.8785;

// One row text (a title or a value) with its settings, drawn at y. Inlined into its two callers,
// whose arguments go to it in registers: it runs for every row text of every frame.
[[gnu::always_inline]] inline void drawRowText(const std::string& text, bool isLabel, std::int32_t labelHash,
                                               std::int32_t font, const Colour& colour, float scale,
                                               std::int32_t justification, float wrap, float y) {
    // The settings apply to the text drawn next, so they must come before the command that draws
    // it.
    invoke(native::SET_TEXT_FONT, font);
    invoke(native::SET_TEXT_SCALE, 0.0f, scale);
    invoke(native::SET_TEXT_COLOUR, colour.red, colour.green, colour.blue, colour.alpha);
    invoke(native::SET_TEXT_JUSTIFICATION, justification);
    invoke(native::SET_TEXT_WRAP, 0.0f, wrap);
    if (isLabel) {
        // With -1 the text itself is the label's name; with a hash the text is ignored.
        if (labelHash == -1) {
            invoke(native::BEGIN_TEXT_COMMAND_DISPLAY_TEXT, text.c_str());
        } else {
            invoke(native::BEGIN_TEXT_COMMAND_DISPLAY_TEXT, "STRING");
            invoke(native::ADD_TEXT_COMPONENT_SUBSTRING_TEXT_LABEL_HASH_KEY, static_cast<std::uint32_t>(labelHash));
        }
    } else if (text.size() < 100) {
        invoke(native::BEGIN_TEXT_COMMAND_DISPLAY_TEXT, "STRING");
        invoke(native::ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME, text.c_str());
    } else {
        // More than 99 characters do not fit one component, so this label, which takes several,
        // replaces "STRING".
        invoke(native::BEGIN_TEXT_COMMAND_DISPLAY_TEXT, "jamyfafi");
        pushLongText(text);
    }
    invoke(native::END_TEXT_COMMAND_DISPLAY_TEXT, 0.795f, y, 0);
}

void drawTitle(const WidgetRow& row, float y) {
    drawRowText(row.title, row.titleIsLabel, row.titleLabelHash, row.titleFont, row.titleColour, row.titleScale,
                row.titleJustification, row.titleWrap, y);
}

void drawValue(const WidgetRow& row, float y) {
    // A thin row uses a fixed scale for its value and ignores valueScale.
    drawRowText(row.value, row.valueIsLabel, row.valueLabelHash, row.valueFont, row.valueColour,
                row.thin ? 0.425f : row.valueScale, row.valueJustification, row.valueWrap, y);
}

// Inlined as drawRowText is: it runs for every row of every frame.
[[gnu::always_inline]] inline void drawSprite(const char* dictionary, const char* texture, float cy, float height,
                                              const Colour& c) {
    invoke(native::DRAW_SPRITE, dictionary, texture, 0.874f, cy, 0.165f, height, 0.0f, c.red, c.green, c.blue, c.alpha,
           0, 0);
}

void drawRect(double x, double y, double width, const Colour& c) {
    invoke(native::DRAW_RECT, x, y, width, 0.011f, c.red, c.green, c.blue, c.alpha, 0);
}

void drawBackgroundAndTitle(const WidgetRow& row, double y, const RowTextureNames& names) {
    // Each position is worked out in double and sent as the float the game takes.
    const float cy = static_cast<float>(y + (row.thin ? 0.012 : 0.008));
    const float height = static_cast<float>(row.thin ? 0.028 : 0.035);
    // A red of -1 means no highlight. The highlight goes first so that the translucent background
    // darkens it instead of being covered by it.
    if (row.highlightColour.red != -1) drawSprite(names.dictionary, names.highlight, cy, height, row.highlightColour);
    drawSprite(names.dictionary, names.background, cy, height, Colour{255, 255, 255, 140});
    drawTitle(row, static_cast<float>(row.thin ? y + 0.002 : y));
}

// Draw mode 0 draws nothing, 1 stops after background and title, and other modes add the value or
// the bar. A visible row that draws nothing still takes up its place in the stack.
void drawRow(const WidgetRow& row, double y, const RowTextureNames& names) {
    if (row.kind != kRowTextLine && row.kind != kRowProgressBar) return;
    if (row.drawMode == 0) return;
    drawBackgroundAndTitle(row, y, names);
    if (row.drawMode == 1) return;
    if (row.kind == kRowTextLine) {
        drawValue(row, static_cast<float>(row.thin ? y - 0.0045 : y - 0.011));
        return;
    }
    const double barY = y + 0.012;
    // Later rectangles cover earlier ones, so the order is back, fill, dividers.
    drawRect(0.913, barY, kBarWidth, row.backColour);
    drawRect(row.fillCentre, barY, row.fillWidth, row.fillColour);
    for (std::int32_t i = 1; i <= row.dividers; ++i) {
        // Spaces the dividers evenly: three of them split the bar into four parts, at 0.89575,
        // 0.913 and 0.93025.
        drawRect(i * kBarWidth / (row.dividers + 1) + kBarLeft, barY, 0.0015, Colour{0, 0, 0, 255});
    }
}

}  // namespace

WidgetRow makeRow(std::int32_t kind, const std::string& title, const std::string& value) {
    WidgetRow row;
    row.kind = kind;
    row.title = title;
    if (value != "NO_TEXT") row.value = value;
    row.visible = true;
    return row;
}

void setRowTitle(WidgetRow& row, const std::string& text, bool isLabel) {
    row.title = text;
    row.titleIsLabel = isLabel;
    // Clears an earlier hash, which would otherwise win over the new text when isLabel is true.
    row.titleLabelHash = -1;
}

void setRowTitleLabel(WidgetRow& row, std::uint32_t labelHash) {
    row.titleIsLabel = true;
    row.titleLabelHash = static_cast<std::int32_t>(labelHash);
}

void setRowValue(WidgetRow& row, std::string_view text) {
    row.value.assign(text);
    row.valueIsLabel = false;
    row.valueLabelHash = -1;
}

// Keeps the fill's left edge fixed by moving its centre along with its width: 0.5 gives a width of
// 0.0345 and a centre of 0.89575, while 0 gives no width at the left edge. Returns that centre.
double setRowFraction(WidgetRow& row, double fraction) {
    if (fraction > 1.0) {
        fraction = 1.0;
    } else if (!(fraction >= 0.0)) {
        fraction = 0.0;  // negative, or not a number
    }
    row.fraction = fraction;
    row.fillWidth = fraction * kBarWidth;
    row.fillCentre = row.fillWidth * 0.5 + kBarLeft;
    return row.fillCentre;
}

// Stores the row's address, so the row must stay alive and in place until clearRows; a vector of
// rows that grows would leave the pointer dangling.
void appendRow(WidgetRow& row) { timerBarRows().rows.push_back(&row); }
// An index past the end throws std::out_of_range.
WidgetRow& rowAt(std::size_t index) { return *timerBarRows().rows.at(index); }
void clearRows() { timerBarRows().rows.clear(); }

void hideHudUnderRows() {
    const WidgetDrawList& list = timerBarRows();
    // Until the textures are there no row is drawn, so the game's own texts stay up.
    if (list.rows.empty() || !list.texturesLoaded) return;
    // The vehicle name, the area name, the vehicle class and the street name, one call each (a
    // loop over them costs more than the calls).
    invoke(native::HIDE_HUD_COMPONENT_THIS_FRAME, 6);
    invoke(native::HIDE_HUD_COMPONENT_THIS_FRAME, 7);
    invoke(native::HIDE_HUD_COMPONENT_THIS_FRAME, 8);
    invoke(native::HIDE_HUD_COMPONENT_THIS_FRAME, 9);
}

void drawRows(bool wholeHudHidden) {
    WidgetDrawList& list = timerBarRows();
    const auto& rows = list.rows;
    if (rows.empty()) return;
    const RowTextureNames& names = rowTextureNames();
    if (!list.texturesLoaded) {
        if (!invoke<bool>(native::HAS_STREAMED_TEXTURE_DICT_LOADED, names.dictionary)) {
            // Asked again each frame until the dictionary is loaded; after that the flag saves the
            // query.
            invoke(native::REQUEST_STREAMED_TEXTURE_DICT, names.dictionary, 0);
            return;
        }
        list.texturesLoaded = true;
    }
    if (!wholeHudHidden) hideHudUnderRows();
    // This alignment shifts whatever is drawn until the reset below, so the code between must not
    // return early.
    invoke(native::SET_SCRIPT_GFX_ALIGN, 82, 66);
    invoke(native::SET_SCRIPT_GFX_ALIGN_PARAMS, 0.0f, 0.0f, 0.952f, 0.949f);
    // Starts 0.036 higher while the game's busy spinner is on, to leave room for it.
    double y = invoke<bool>(native::BUSYSPINNER_IS_ON) ? 0.887 : 0.923;
    for (const WidgetRow* row : rows) {
        // A hidden row takes no step, so the rows above it close the gap.
        if (!row->visible) continue;
        drawRow(*row, y, names);
        // After a normal row at 0.923 the next is at 0.8831, after a thin one at 0.8911.
        y -= row->thin ? 0.0319 : 0.0399;
    }
    invoke(native::RESET_SCRIPT_GFX_ALIGN);
}

}  // namespace bm
