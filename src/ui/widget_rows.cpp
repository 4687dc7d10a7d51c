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

constexpr double kBarWidth = 0.069;
constexpr double kBarLeft = 0.8785;

struct RowText {
    const std::string& text;
    bool isLabel;
    std::int32_t labelHash;
    std::int32_t font;
    const Colour& colour;
    double scale;
    std::int32_t justification;
    double wrap;
};

void drawRowText(const RowText& t, double y) {
    invoke(native::SET_TEXT_FONT, t.font);
    invoke(native::SET_TEXT_SCALE, 0.0f, t.scale);
    invoke(native::SET_TEXT_COLOUR, t.colour.red, t.colour.green, t.colour.blue, t.colour.alpha);
    invoke(native::SET_TEXT_JUSTIFICATION, t.justification);
    invoke(native::SET_TEXT_WRAP, 0.0f, t.wrap);
    if (t.isLabel) {
        if (t.labelHash == -1) {
            invoke(native::BEGIN_TEXT_COMMAND_DISPLAY_TEXT, t.text.c_str());
        } else {
            invoke(native::BEGIN_TEXT_COMMAND_DISPLAY_TEXT, "STRING");
            invoke(native::ADD_TEXT_COMPONENT_SUBSTRING_TEXT_LABEL_HASH_KEY, static_cast<std::uint32_t>(t.labelHash));
        }
    } else if (t.text.size() < 100) {
        invoke(native::BEGIN_TEXT_COMMAND_DISPLAY_TEXT, "STRING");
        invoke(native::ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME, t.text.c_str());
    } else {
        invoke(native::BEGIN_TEXT_COMMAND_DISPLAY_TEXT, "jamyfafi");
        pushLongText(t.text);
    }
    invoke(native::END_TEXT_COMMAND_DISPLAY_TEXT, 0.795f, y, 0);
}

void drawSprite(const std::string& texture, double cy, double height, const Colour& c) {
    invoke(native::DRAW_SPRITE, rowDictionary().c_str(), texture.c_str(), 0.874f, cy, 0.165f, height, 0.0f, c.red,
           c.green, c.blue, c.alpha, 0, 0);
}

void drawRect(double x, double y, double width, const Colour& c) {
    invoke(native::DRAW_RECT, x, y, width, 0.011f, c.red, c.green, c.blue, c.alpha, 0);
}

void drawBackgroundAndTitle(const WidgetRow& row, double y) {
    const double cy = y + (row.thin ? 0.012 : 0.008);
    const double height = row.thin ? 0.028 : 0.035;
    if (row.highlightColour.red != -1) drawSprite(highlightTexture(), cy, height, row.highlightColour);
    drawSprite(backgroundTexture(), cy, height, Colour{255, 255, 255, 140});
    drawRowText(RowText{row.title, row.titleIsLabel, row.titleLabelHash, row.titleFont, row.titleColour, row.titleScale,
                        row.titleJustification, row.titleWrap},
                row.thin ? y + 0.002 : y);
}

void drawRow(const WidgetRow& row, double y) {
    if (row.kind != kRowTextLine && row.kind != kRowProgressBar) return;
    if (row.drawMode == 0) return;
    drawBackgroundAndTitle(row, y);
    if (row.drawMode == 1) return;
    if (row.kind == kRowTextLine) {
        drawRowText(RowText{row.value, row.valueIsLabel, row.valueLabelHash, row.valueFont, row.valueColour,
                            row.thin ? 0.425 : row.valueScale, row.valueJustification, row.valueWrap},
                    row.thin ? y - 0.0045 : y - 0.011);
        return;
    }
    const double barY = y + 0.012;
    drawRect(0.913, barY, kBarWidth, row.backColour);
    drawRect(row.fillCentre, barY, row.fillWidth, row.fillColour);
    for (std::int32_t i = 1; i <= row.dividers; ++i) {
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

WidgetDrawList& timerBarRows() {
    static WidgetDrawList list;
    return list;
}

void appendRow(WidgetRow& row) { timerBarRows().rows.push_back(&row); }
WidgetRow& rowAt(std::size_t index) { return *timerBarRows().rows.at(index); }
void clearRows() { timerBarRows().rows.clear(); }
void resetWidgetDrawList() { timerBarRows() = WidgetDrawList{}; }

void drawRows(bool wholeHudHidden) {
    WidgetDrawList& list = timerBarRows();
    const auto& rows = list.rows;
    if (rows.empty()) return;
    if (!list.texturesLoaded) {
        const std::string& dictionary = rowDictionary();
        if (!invoke<bool>(native::HAS_STREAMED_TEXTURE_DICT_LOADED, dictionary.c_str())) {
            invoke(native::REQUEST_STREAMED_TEXTURE_DICT, dictionary.c_str(), 0);
            return;
        }
        list.texturesLoaded = true;
    }
    if (!wholeHudHidden) {
        for (const int component : {6, 7, 8, 9}) invoke(native::HIDE_HUD_COMPONENT_THIS_FRAME, component);
    }
    invoke(native::SET_SCRIPT_GFX_ALIGN, 82, 66);
    invoke(native::SET_SCRIPT_GFX_ALIGN_PARAMS, 0.0f, 0.0f, 0.952f, 0.949f);
    double y = invoke<bool>(native::BUSYSPINNER_IS_ON) ? 0.887 : 0.923;
    for (const WidgetRow* row : rows) {
        if (!row->visible) continue;
        drawRow(*row, y);
        y -= row->thin ? 0.0319 : 0.0399;
    }
    invoke(native::RESET_SCRIPT_GFX_ALIGN);
}

}  // namespace bm
