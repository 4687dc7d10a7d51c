// The stack of timer-bar rows at the bottom right of the screen: text lines (title and value) and
// progress bars (title and bar), drawn every frame from the draw list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/game_utilities.h"

namespace bm {

inline constexpr std::int32_t kRowTextLine = 32;
inline constexpr std::int32_t kRowProgressBar = 35;

struct WidgetRow {
    std::int32_t kind = 0;
    bool thin = false;
    Colour highlightColour{-1, -1, -1, -1};  // drawn under the background when red is not -1
    std::int32_t titleFont = 0;
    Colour titleColour{240, 240, 240, 255};
    float titleScale = 0.288f;
    std::int32_t titleJustification = 2;
    float titleWrap = 0.867f;
    std::int32_t valueFont = 0;
    Colour valueColour{240, 240, 240, 255};
    float valueScale = 0.494f;
    std::int32_t valueJustification = 2;
    float valueWrap = 0.95f;
    Colour backColour{155, 155, 155, 140};
    Colour fillColour{240, 240, 240, 140};
    double fillWidth = 0;
    double fillCentre = 0;
    double fraction = 0;
    bool visible = false;  // rows made with makeRow are visible
    std::string title;
    std::string value = "A";
    bool titleIsLabel = false;
    bool valueIsLabel = false;
    std::int32_t dividers = 0;
    std::int32_t drawMode = 2;  // 0 nothing, 1 background and title, 2 everything
    std::int32_t titleLabelHash = -1;
    std::int32_t valueLabelHash = -1;
};

// A visible row of the kind; the value "NO_TEXT" keeps the default value "A".
WidgetRow makeRow(std::int32_t kind, const std::string& title, const std::string& value = "NO_TEXT");
void setRowTitle(WidgetRow& row, const std::string& text, bool isLabel);
void setRowTitleLabel(WidgetRow& row, std::uint32_t labelHash);
// Copies the text into the row's own string, which keeps its room from one value to the next.
void setRowValue(WidgetRow& row, std::string_view text);
// Clamps to 0..1 (not a number gives 0), derives the fill and returns the new fill centre.
double setRowFraction(WidgetRow& row, double fraction);

// The draw list: references to rows owned elsewhere, the first drawn lowest on the screen.
struct WidgetDrawList {
    std::vector<WidgetRow*> rows;
    bool texturesLoaded = false;  // the row textures stay loaded once they are: nothing releases them
};
extern WidgetDrawList* const timerBarRowsRecord;  // a view into the plug-in's state, read inline
inline WidgetDrawList& timerBarRows() { return *timerBarRowsRecord; }
void appendRow(WidgetRow& row);
WidgetRow& rowAt(std::size_t index);
void clearRows();

// Every frame: draws the visible rows of the draw list once the row textures have loaded. Unless
// the whole HUD is hidden in the frame anyway, the HUD parts the rows would cover are hidden.
void drawRows(bool wholeHudHidden = false);
// Hides the HUD parts the rows cover for this frame, as drawing them does: for a frame in which the
// rows were drawn on the promise of a whole-HUD hide that did not come.
void hideHudUnderRows();

}  // namespace bm
