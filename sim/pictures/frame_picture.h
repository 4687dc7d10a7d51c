// What one frame showed the player, gathered from the simulated game after the script's turn:
// the screen record the plug-in sent, the fade, the HUD and radar, the blips and objects around
// the player, and the full-screen movies and phone as labelled panels. Drawing it makes a
// 1280x720 picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"
#include "script_host/screen.h"
#include "world/business_app_driver.h"

namespace sim::pictures {

inline constexpr int kPictureWidth = 1280;
inline constexpr int kPictureHeight = 720;

// A point of the world relative to the player, in metres (east, north).
struct Offset {
    double east = 0, north = 0;
};

struct RadarBlip {
    Offset at;
    int sprite = 1;
    int colour = 0;
    int alpha = 255;
    bool route = false;
};

// Something near the player in the top-down view: a ped, a vehicle or a prop.
struct NearbyThing {
    Offset at;
    enum class Kind { Ped, Vehicle, Object } kind = Kind::Object;
    bool dead = false;
};

// A dialog box over a movie: its message and its buttons, as the run's texts.
struct Dialog {
    std::string message;
    std::vector<std::string> buttons;
};

// A soft key of the phone's call screen: where it sits (1 left, 2 middle, 3 right), whether it is
// lit, its icon and its label, as the plug-in set them.
struct SoftKey {
    int position = 0;
    bool enabled = false;
    int icon = 0;
    std::string label;
};

// The phone's call screen as the plug-in filled it.
struct PhoneScreen {
    std::string caller;       // the caller's name
    std::string picture;      // the texture dictionary of the caller's picture
    std::string statusLabel;  // the call screen's status label (incoming or connected)
    std::string clock;        // the title bar's time, "hh:mm"
    std::vector<SoftKey> keys;
};

struct Panel {
    std::string title;
    std::vector<std::string> lines;  // a movie without a screen of its own: its latest calls
    std::string status;              // the movie's current screen, or the phone call's state
    std::string spoken;              // the phone: the conversation line being spoken
    bool hasDialog = false;
    Dialog dialog;  // the overlay the movie shows
    bool isApp = false;
    AppScreen app;  // the business app's screen
    bool isPhone = false;
    PhoneScreen phone;  // the phone's call screen
};

// A mission title card as the player sees it: a large centred title with its strap beneath.
struct TitleCardText {
    std::string title;
    std::string strap;
};

struct FramePicture {
    int frame = 0;
    std::int32_t timeMs = 0;
    std::int32_t scriptState = 0;
    ScreenFrame screen;
    double playerX = 0, playerY = 0, playerZ = 0;
    double playerHeading = 0;  // degrees, 0 north, counter-clockwise
    double darkness = 0;       // the screen fade: 0 clear, 1 black
    bool hudShown = true;
    bool radarShown = true;
    std::int64_t cash = -1;  // the character's cash on the HUD, -1 when not known
    std::vector<RadarBlip> blips;
    std::vector<NearbyThing> nearby;
    std::vector<Panel> panels;
    std::vector<TitleCardText> titleCards;
    int wantedStars = 0;  // shown on the HUD
};

// The frame as the simulated game holds it right now (call it after the script's turn).
FramePicture captureFramePicture(std::int32_t scriptState);

// Draws the frame.
Canvas drawFramePicture(const FramePicture& picture);

// A text that differs whenever two frames would be drawn differently (frame number and time
// left out), so that unchanged frames can be skipped without drawing them.
std::string describeFramePicture(const FramePicture& picture);

// A game text as the screen shows it: colour and layout codes taken out, "~n~" a line break, a
// button code such as "~INPUT_CONTEXT~" shown as "[CONTEXT]".
std::string plainScreenText(const std::string& text);
// The same with the colour codes and "~h~" kept as the canvas's style switches, so the text is
// drawn in its colours.
std::string styledScreenText(const std::string& text);
// The text of a text command as the picture shows it, as the transcript reads it: a label the run
// gave no text reads as the simulated game's placeholder for it.
std::string pictureText(const ScreenText& text);

}  // namespace sim::pictures
