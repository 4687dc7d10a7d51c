/*
 * Turns the state of one simulated frame into a picture in two separate steps. captureFramePicture
 * reads the world, the screen and the movies' recorded calls into a FramePicture, resolving labels
 * on the way, and has to run while that frame is still the current one. drawFramePicture then
 * paints the captured data back to front without looking at the world again, and
 * describeFramePicture writes it as text for comparison. Movies are not rendered: their method
 * calls are read back and shown as panels, dialogs or title cards.
 */
#include "frame_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "host.h"
#include "movies.h"
#include "ped_state.h"
#include "phone_world.h"
#include "screen_settings.h"
#include "world.h"

namespace sim::pictures {
namespace {

// Kept as doubles because the game places things by fractions of the screen, which are multiplied
// by these.
constexpr double kW = kPictureWidth;
constexpr double kH = kPictureHeight;

// The top-down view around the player: metres to pixels, and how far things are gathered.
constexpr double kViewPixelsPerMetre = 10.0;
// At 10 pixels per metre this reaches 800 pixels from the middle in each direction.
constexpr double kNearbyMetres = 80.0;
// The radar: where it sits, its size and the distance its edge stands for.
constexpr double kRadarX = 130, kRadarY = 600, kRadarRadius = 90;
// With a radius of 90 pixels this makes 0.36 pixels per metre.
constexpr double kRadarMetres = 250.0;
// Game text scale 1.0 as a pixel height on this screen.
constexpr double kTextPixelsPerScale = 36.0;

Rgba rgba(const Colour& c) { return Rgba{c.r, c.g, c.b, c.a}; }

// Blip colours by the game's colour number; others show white.
Rgba blipColour(int colour, int alpha) {
    static const Rgba palette[] = {
        {254, 254, 254, 255}, {224, 50, 50, 255},  {114, 204, 114, 255}, {93, 182, 229, 255},
        {254, 254, 254, 255}, {238, 198, 78, 255}, {194, 80, 80, 255},   {156, 110, 175, 255},
    };
    // The range test keeps a colour number outside 0 to 7 from reading past the palette. The
    // palette's own alpha is replaced by the blip's on the next line.
    Rgba c = colour >= 0 && colour < 8 ? palette[colour] : Rgba{254, 254, 254, 255};
    c.a = std::clamp(alpha, 0, 255);
    return c;
}

// Height is dropped, as the views are flat. The picture's player position must already be filled
// in.
Offset offsetFromPlayer(const Vec3& p, const FramePicture& picture) {
    return Offset{p.x - picture.playerX, p.y - picture.playerY};
}

void drawWorldView(Canvas& canvas, const FramePicture& picture) {
    // Ground with a grid every 10 m, north up, the player in the middle.
    const double originX = kW / 2 - std::fmod(picture.playerX, 10.0) * kViewPixelsPerMetre;
    // Screen y grows downwards while north is up, so the remainder is added here but subtracted
    // for x. With the player at y = 23, the grid line for 20 m lies 30 pixels below the middle.
    const double originY = kH / 2 + std::fmod(picture.playerY, 10.0) * kViewPixelsPerMetre;
    const Rgba grid{78, 96, 80, 255};
    // The remainder moves the anchor to the first grid line from the edge: an anchor at 610 starts
    // the lines at 10, then 110, 210 and so on.
    for (double x = std::fmod(originX, 100.0); x < kW; x += 100.0) canvas.fillRect(x, 0, 1, kH, grid);
    for (double y = std::fmod(originY, 100.0); y < kH; y += 100.0) canvas.fillRect(0, y, kW, 1, grid);

    auto toScreen = [](const Offset& o) {
        return std::pair{kW / 2 + o.east * kViewPixelsPerMetre, kH / 2 - o.north * kViewPixelsPerMetre};
    };
    for (const Marker& m : picture.screen.markers) {
        const auto [x, y] = toScreen(offsetFromPlayer(Vec3{m.position[0], m.position[1], m.position[2]}, picture));
        // The scale is a diameter in metres, and the larger of the two sides counts. A scale of 3
        // gives 15 pixels; a scale of 0.6 is raised to the minimum of half a metre, 5 pixels.
        const double radius = std::max(0.5, std::max<double>(m.scale[0], m.scale[1]) / 2) * kViewPixelsPerMetre;
        Rgba fill = rgba(m.colour);
        canvas.fillCircle(x, y, radius, fill);
        // The rim uses the same colour with 80 more alpha, so a faint marker still has a visible
        // edge.
        fill.a = std::min(255, fill.a + 80);
        canvas.ring(x, y, radius, 2, fill);
    }
    for (const NearbyThing& thing : picture.nearby) {
        const auto [x, y] = toScreen(thing.at);
        const Rgba colour = thing.dead ? Rgba{150, 40, 40, 255} : Rgba{205, 205, 205, 255};
        switch (thing.kind) {
            case NearbyThing::Kind::Ped:
                canvas.fillCircle(x, y, 4, colour);
                break;
            case NearbyThing::Kind::Vehicle:
                // Vehicles are drawn 1.8 by 4 metres pointing north, whatever their heading.
                canvas.fillRect(x - 9, y - 20, 18, 40, colour);
                break;
            case NearbyThing::Kind::Object:
                canvas.fillRect(x - 4, y - 4, 8, 8, Rgba{170, 150, 110, 255});
                break;
        }
    }
    // Headings run anticlockwise from north in degrees: at 90 the sine is 1 and the pointer goes
    // 14 pixels left, to the west.
    const double heading = picture.playerHeading * M_PI / 180.0;
    canvas.line(kW / 2, kH / 2, kW / 2 - std::sin(heading) * 14, kH / 2 - std::cos(heading) * 14, 3,
                Rgba{255, 255, 255, 255});
    // Painted last so that neither the pointer's start nor anything standing near hides the
    // player.
    canvas.fillCircle(kW / 2, kH / 2, 6, Rgba{255, 255, 255, 255});
}

void drawScreenShapes(Canvas& canvas, const ScreenFrame& screen) {
    for (const Sprite& s : screen.sprites) {
        // Textures are not loaded: a dark texture stays dark whatever its tint, others take it.
        Rgba colour = rgba(s.colour);
        if (s.texture.find("black") != std::string::npos) colour.r = colour.g = colour.b = 0;
        // Positions name the centre and sizes are fractions of the screen: x 0.5 with w 0.2 spans
        // 0.4 to 0.6 of the width.
        canvas.fillRect((s.x - s.w / 2) * kW, (s.y - s.h / 2) * kH, s.w * kW, s.h * kH, colour);
    }
    // Rectangles come after the sprites, so where the two overlap the rectangle is on top.
    for (const Rectangle& r : screen.rectangles)
        canvas.fillRect((r.x - r.w / 2) * kW, (r.y - r.h / 2) * kH, r.w * kW, r.h * kH, rgba(r.colour));
}

void drawPlacedTexts(Canvas& canvas, Font& font, const ScreenFrame& screen) {
    for (const PlacedText& t : screen.texts) {
        const std::string text = plainScreenText(t.text.text);
        // A scale of 0.5 gives 18 pixels; 0.1 would give 3.6 and is raised to 6 so it can still be
        // made out.
        const double size = std::max(6.0, t.style.scale * kTextPixelsPerScale);
        const Rgba colour = rgba(t.style.colour);
        double x = t.x * kW;
        const double y = t.y * kH;
        // The canvas draws from the left edge, so centred and right-aligned texts are measured
        // first and shifted. For several lines the widest one sets the shift, and the others start
        // at the same x.
        if (t.style.justification == 0) {  // centred on x
            x -= canvas.measure(font, text, size).width / 2;
        } else if (t.style.justification == 2) {  // right-aligned at the wrap end
            x = t.style.wrapEnd * kW - canvas.measure(font, text, size).width;
        }
        // Text wraps only for justification 1: from x 0.2 to a wrap end of 0.5 it gets 0.3 of the
        // width. A wrap end at or before x gives 0, which the canvas takes as no wrapping.
        const double maxWidth = t.style.justification == 1 && t.style.wrapEnd > t.x ? (t.style.wrapEnd - t.x) * kW : 0;
        canvas.text(font, text, x, y, size, colour, maxWidth);
    }
}

void drawHelpAndSubtitles(Canvas& canvas, Font& font, const ScreenFrame& screen) {
    double top = 20;
    for (const ScreenText& help : screen.helpTexts) {
        const std::string text = plainScreenText(help.text);
        // Measured with the same size and wrap width as the drawing below, otherwise the text
        // would not fit its box. The 380 pixel box leaves 10 pixels of padding on either side.
        const auto extent = canvas.measure(font, text, 17, 360);
        canvas.fillRect(20, top, 380, extent.height + 20, Rgba{0, 0, 0, 190});
        canvas.text(font, text, 30, top + 10, 17, Rgba{240, 240, 240, 255}, 360);
        // The box is 20 taller than its text, so 28 leaves a gap of 8: a text 40 high in a box at
        // 20 puts the next box at 88.
        top += extent.height + 28;
    }
    double bottom = kH - 60;
    // Walked from the newest back, so the latest subtitle sits lowest and earlier ones stack above
    // it with a gap of 6 pixels.
    for (auto it = screen.subtitles.rbegin(); it != screen.subtitles.rend(); ++it) {
        const std::string text = plainScreenText(it->text);
        const auto extent = canvas.measure(font, text, 22, 900);
        const double x = kW / 2 - extent.width / 2, y = bottom - extent.height;
        // A dark copy goes down first, slightly offset, so the light text stays legible on a
        // bright background.
        canvas.text(font, text, x + 1.5, y + 1.5, 22, Rgba{0, 0, 0, 220}, 900);
        canvas.text(font, text, x, y, 22, Rgba{245, 245, 245, 255}, 900);
        bottom = y - 6;
    }
}

void drawRadar(Canvas& canvas, const FramePicture& picture) {
    canvas.fillCircle(kRadarX, kRadarY, kRadarRadius, Rgba{24, 34, 28, 215});
    canvas.ring(kRadarX, kRadarY, kRadarRadius, 2, Rgba{220, 220, 220, 160});
    const double scale = kRadarRadius / kRadarMetres;
    for (const RadarBlip& b : picture.blips) {
        double east = b.at.east * scale, north = b.at.north * scale;
        const double distance = std::hypot(east, north);
        // The limit of 84 pixels, reached at about 233 m, keeps a blip of radius 5 inside the rim.
        // A blip 500 m east would be 180 pixels out and is scaled by 84/180, which keeps its
        // direction.
        if (distance > kRadarRadius - 6) {  // far blips sit on the edge, as on the game's radar
            east *= (kRadarRadius - 6) / distance;
            north *= (kRadarRadius - 6) / distance;
        }
        const Rgba colour = blipColour(b.colour, b.alpha);
        // A route shows as a straight line to the blip, not along roads, and goes down before the
        // blip's own dot.
        if (b.route)
            canvas.line(kRadarX, kRadarY, kRadarX + east, kRadarY - north, 2,
                        Rgba{colour.r, colour.g, colour.b, colour.a / 2});
        canvas.fillCircle(kRadarX + east, kRadarY - north, 5, colour);
    }
    canvas.fillCircle(kRadarX, kRadarY, 3.5, Rgba{255, 255, 255, 255});
}

void drawDialog(Canvas& canvas, Font& font, const Dialog& dialog, double centreX, double centreY);

void drawPanels(Canvas& canvas, Font& font, const FramePicture& picture) {
    int centred = 0, side = 0;
    for (const Panel& panel : picture.panels) {
        // captureFramePicture starts the phone panel's title with this word, and the layout
        // depends on it; changing one means changing the other.
        const bool phone = panel.title.rfind("phone", 0) == 0;
        double left = 0, top = 0, width = 0, height = 0;
        if (phone) {
            left = 960, top = 250 + side * 30, width = 260, height = 380;
            ++side;
        } else {  // a movie drawn over the whole screen
            // Each further full-screen movie is shifted by 24 pixels, so the title bars of those
            // beneath stay partly visible.
            left = 40 + centred * 24, top = 40 + centred * 24, width = 1200, height = 640;
            ++centred;
        }
        canvas.fillRect(left, top, width, height, Rgba{18, 28, 52, 235});
        canvas.fillRect(left, top, width, 30, Rgba{46, 70, 120, 255});
        const std::string title = panel.status.empty() ? panel.title : panel.title + " \u2014 " + panel.status;
        canvas.text(font, title, left + 10, top + 6, 16, Rgba{255, 255, 255, 255}, width - 20);
        double y = top + 42;
        if (!panel.spoken.empty()) {  // the line being spoken, above the calls
            // The canvas returns the height after wrapping, so what follows starts below a long
            // line rather than over it.
            y += canvas
                     .text(font, "\u201C" + panel.spoken + "\u201D", left + 12, y, 17, Rgba{255, 230, 150, 255},
                           width - 24)
                     .height +
                 10;
        }
        for (const std::string& line : panel.lines) {
            // The list ends once a line would start in the panel's last 20 pixels; for the first
            // phone panel that is below y 610.
            if (y > top + height - 20) break;
            y += canvas.text(font, line, left + 12, y, 15, Rgba{225, 230, 240, 255}, width - 24).height + 4;
        }
        // Drawn after the lines so that the dialog covers them.
        if (panel.hasDialog) drawDialog(canvas, font, panel.dialog, left + width / 2, top + height / 2);
    }
}

// The overlay as the player sees it: a box in the middle of the movie with its message and a row
// of buttons.
void drawDialog(Canvas& canvas, Font& font, const Dialog& dialog, double centreX, double centreY) {
    const double width = 520;
    const auto message = canvas.measure(font, dialog.message, 20, width - 40);
    // The 110 is made up of 24 above the message, 30 between it and the buttons, 36 for the
    // buttons and 20 below them.
    const double height = message.height + 110;
    const double left = centreX - width / 2, top = centreY - height / 2;
    canvas.fillRect(left, top, width, height, Rgba{8, 10, 16, 245});
    canvas.fillRect(left, top, width, 4, Rgba{200, 160, 60, 255});
    canvas.text(font, dialog.message, left + 20, top + 24, 20, Rgba{245, 245, 245, 255}, width - 40);
    const std::size_t n = dialog.buttons.size();
    for (std::size_t k = 0; k < n; ++k) {
        const double buttonWidth = 180, gap = 20;
        // Two buttons make a row of 380, so they start 190 left of the centre and 10 right of it.
        // With no buttons the loop does not run, so n - 1 cannot wrap around.
        const double rowWidth = static_cast<double>(n) * buttonWidth + static_cast<double>(n - 1) * gap;
        const double x = centreX - rowWidth / 2 + static_cast<double>(k) * (buttonWidth + gap);
        const double y = top + height - 56;
        canvas.fillRect(x, y, buttonWidth, 36, k == 0 ? Rgba{200, 160, 60, 255} : Rgba{70, 76, 90, 255});
        const double textWidth = canvas.measure(font, dialog.buttons[k], 17).width;
        canvas.text(font, dialog.buttons[k], x + buttonWidth / 2 - textWidth / 2, y + 8, 17,
                    k == 0 ? Rgba{10, 10, 10, 255} : Rgba{240, 240, 240, 255});
    }
}

// A title card: the title large in the middle of the screen, the strap under it.
void drawTitleCards(Canvas& canvas, Font& font, const FramePicture& picture) {
    for (const TitleCardText& card : picture.titleCards) {
        const std::string title = plainScreenText(card.title), strap = plainScreenText(card.strap);
        const double titleWidth = canvas.measure(font, title, 54).width;
        // The band is translucent and at a fixed place, so a second card in the same frame is
        // painted over the first.
        canvas.fillRect(0, kH / 2 - 70, kW, 130, Rgba{0, 0, 0, 150});
        canvas.text(font, title, kW / 2 - titleWidth / 2 + 2, kH / 2 - 58, 54, Rgba{0, 0, 0, 220});
        canvas.text(font, title, kW / 2 - titleWidth / 2, kH / 2 - 60, 54, Rgba{245, 245, 245, 255});
        const double strapWidth = canvas.measure(font, strap, 22).width;
        canvas.text(font, strap, kW / 2 - strapWidth / 2, kH / 2 + 14, 22, Rgba{220, 220, 220, 255});
    }
}

// The wanted level as the HUD shows it: five stars under the cash, the held ones lit.
void drawWantedStars(Canvas& canvas, Font& font, int stars) {
    for (int k = 0; k < 5; ++k) {
        // Stars are 30 pixels apart, counted from the right edge: the first starts 174 pixels from
        // it and the last 54. A level above five lights all five.
        const double x = kW - 24 - (5 - k) * 30;
        canvas.text(font, "\u2605", x + 1.5, 61.5, 26, Rgba{0, 0, 0, 200});
        canvas.text(font, "\u2605", x, 60, 26, k < stars ? Rgba{245, 245, 245, 255} : Rgba{90, 90, 90, 160});
    }
}

void drawCash(Canvas& canvas, Font& font, std::int64_t cash) {
    std::string digits = std::to_string(cash < 0 ? -cash : cash);
    // Commas go in from the right so that earlier positions stay valid: 1234567 becomes 1234,567
    // and then 1,234,567. Stopping above 0 keeps 123 from getting a leading comma, and the sign is
    // added afterwards so it is not counted as a digit.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    const std::string text = (cash < 0 ? "-$" : "$") + digits;
    const double width = canvas.measure(font, text, 26).width;
    canvas.text(font, text, kW - 24 - width + 1.5, 21.5, 26, Rgba{0, 0, 0, 200});
    canvas.text(font, text, kW - 24 - width, 20, 26, Rgba{240, 240, 240, 255});
}

std::string describeArgument(const MovieArgument& a) {
    switch (a.kind) {
        case MovieArgument::Kind::Int:
            return std::to_string(a.i);
        case MovieArgument::Kind::Float: {
            std::ostringstream out;
            // A stream drops trailing zeros, so 0.5 reads as 0.5 where std::to_string would give
            // 0.500000.
            out << a.f;
            return out.str();
        }
        case MovieArgument::Kind::Bool:
            return a.b ? "true" : "false";
        case MovieArgument::Kind::Text: {
            // A label name the movie looks up itself (a button's text) shows as the run's text.
            const std::string* label = a.text.empty() ? nullptr : findLabel(labelHash(a.text));
            return "\"" + plainScreenText(label ? *label : a.text) + "\"";
        }
        // A player's name is not looked up as a label, so a name that happens to match one is
        // still shown as it is.
        case MovieArgument::Kind::PlayerName:
            return "\"" + plainScreenText(a.text) + "\"";
    }
    return {};
}

// The form for text shown to the player: the same label lookup as describeArgument, but without
// the quotes that mark strings in a list of calls.
std::string argumentText(const MovieArgument& a) {
    if (a.kind == MovieArgument::Kind::Text) {
        const std::string* label = a.text.empty() ? nullptr : findLabel(labelHash(a.text));
        return plainScreenText(label ? *label : a.text);
    }
    if (a.kind == MovieArgument::Kind::PlayerName) return plainScreenText(a.text);
    return describeArgument(a);
}

// The business app's movie as its calls leave it: the screen last shown and the overlay that is
// up (shown and not hidden since).
void readAppMovie(int movie, Panel& panel) {
    // The calls are replayed from the oldest, so the last one of each sort decides what is left.
    // SHOW_OVERLAY, then HIDE_OVERLAY, then SHOW_OVERLAY ends with the second overlay up.
    for (const MovieMethodCall& call : movieCalls(movie)) {
        if (call.method == "showScreen" && !call.args.empty()) {
            panel.status = "screen " + describeArgument(call.args[0]);
        } else if (call.method == "SHOW_OVERLAY" && !call.args.empty()) {
            panel.hasDialog = true;
            // The first argument is the message and the rest are buttons. The dialog is replaced
            // as a whole, so buttons of an earlier overlay do not linger.
            panel.dialog = Dialog{argumentText(call.args[0]), {}};
            for (std::size_t k = 1; k < call.args.size(); ++k) {
                const std::string button = argumentText(call.args[k]);
                // An empty argument means an unused button: a message with YES and an empty text
                // gives one button.
                if (!button.empty()) panel.dialog.buttons.push_back(button);
            }
        } else if (call.method == "HIDE_OVERLAY") {
            panel.hasDialog = false;
        }
    }
}

// The phone's call screen as the game tells it: ringing while the ringtone plays, connected
// while the conversation plays, hanging up once neither does (the phone still on screen); and the
// line of the conversation being spoken.
void readPhone(Panel& panel) {
    const PhoneWorld& phone = world().phone;
    const ScriptedConversation& talk = phone.conversation;
    panel.status = phone.ringtone.playing ? "ringing" : conversationOngoing() ? "connected" : "hanging up";
    if (talk.started && conversationOngoing() && !talk.lines.empty()) {
        // At 4500 ms after the start the division gives 2, the third line. A time before the start
        // counts as 0, and the index below is held to the last line.
        const auto k = static_cast<std::size_t>(std::max(0, gameTime() - talk.startMs) / kConversationLineMs);
        const ConversationLine& line = talk.lines[std::min(k, talk.lines.size() - 1)];
        std::string text = line.subtitle;
        // The subtitle is normally a label name. The run's own text for it is taken first, a text
        // block holding the same label overrides that, and if neither knows it the name itself is
        // shown.
        if (const std::string* own = findLabel(labelHash(line.subtitle))) text = *own;
        for (const auto& [name, block] : phone.textBlocks) {
            for (const auto& [label, words] : block.labels) {
                if (label == line.subtitle) text = words;
            }
        }
        panel.spoken = plainScreenText(text);
    }
}

// The latest call of each method of a movie, oldest first, at most `limit` of them.
std::vector<std::string> lastMethodCalls(int movie, std::size_t limit) {
    const auto& calls = movieCalls(movie);
    std::vector<std::string> seen, lines;
    // Walking back from the newest call, the first sighting of a method is its latest call, and
    // older ones are skipped. Calls A(1), B(2), A(3) are collected as A(3), B(2) and then reversed
    // to B(2), A(3).
    for (auto it = calls.rbegin(); it != calls.rend() && lines.size() < limit; ++it) {
        if (std::find(seen.begin(), seen.end(), it->method) != seen.end()) continue;
        seen.push_back(it->method);
        std::string line = it->method + "(";
        for (std::size_t i = 0; i < it->args.size(); ++i) line += (i ? ", " : "") + describeArgument(it->args[i]);
        lines.push_back(line + ")");
    }
    std::reverse(lines.begin(), lines.end());
    return lines;
}

void describeText(std::ostream& out, const ScreenText& t) { out << t.format << '|' << t.text << '|'; }
void describeColour(std::ostream& out, const Colour& c) { out << c.r << ',' << c.g << ',' << c.b << ',' << c.a << ';'; }

}  // namespace

// Removes the game's ~codes~: "~r~Stop~n~Go" becomes Stop and Go on two lines, and
// "~INPUT_CONTEXT~" becomes [CONTEXT]. Codes other than these two sorts, such as colours, vanish.
std::string plainScreenText(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '~') {
            const std::size_t close = text.find('~', i + 1);
            // A tilde with no partner, or with one more than 48 characters on, is ordinary text;
            // otherwise a stray tilde could swallow a long stretch of a message.
            if (close != std::string::npos && close - i <= 48) {
                const std::string code = text.substr(i + 1, close - i - 1);
                if (code == "n") {
                    out += '\n';
                } else if (code.rfind("INPUT_", 0) == 0) {  // a button, shown by its control's name
                    out += "[" + code.substr(6) + "]";
                }
                // Continues from the closing tilde, which the loop's own step then passes, so it
                // is not taken as the start of another code.
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string pictureText(const ScreenText& t) {
    std::string out;
    // These two formats only carry their components. Any other format is itself a label, whose
    // text goes in front of them.
    if (t.format != "STRING" && t.format != "jamyfafi") {
        const std::string* own = findLabel(labelHash(t.format));
        out = own ? *own : missingTextMark(t.format);  // as the transcript reads it
    }
    for (const TextComponent& c : t.components) out += c.text;  // a missing label's text is the placeholder
    return out;
}

FramePicture captureFramePicture(std::int32_t scriptState) {
    FramePicture picture;
    const World& w = world();
    picture.frame = currentFrame();
    picture.timeMs = gameTime();
    picture.scriptState = scriptState;
    // This is a copy, so replacing the texts below leaves the live screen untouched.
    picture.screen = currentScreen();
    // Labels the run gave no text show by name (or by hash where only the hash was sent).
    for (ScreenText& t : picture.screen.helpTexts) t.text = pictureText(t);
    for (ScreenText& t : picture.screen.subtitles) t.text = pictureText(t);
    for (PlacedText& t : picture.screen.texts) t.text.text = pictureText(t.text);
    // Has to come before the blips and nearby things, whose offsets are taken from this position.
    // Without a player entity the picture keeps its default position.
    if (const Entity* me = findEntity(w.playerPed)) {
        picture.playerX = me->position.x;
        picture.playerY = me->position.y;
        picture.playerZ = me->position.z;
        picture.playerHeading = me->rotation.z;
    }
    const Fade& fade = w.fade;
    // At least 1, so a fade of no length does not divide by zero; as a double it also keeps the
    // division below from truncating.
    const double length = std::max(1, fade.endMs - fade.startMs);
    const double progress = std::clamp((gameTime() - fade.startMs) / length, 0.0, 1.0);
    // For a fade from 1000 to 2000 ms, at 1250 the progress is 0.25: fading out gives darkness
    // 0.25, fading in 0.75.
    picture.darkness = fade.towardsOut ? progress : 1.0 - progress;
    // A fade in of no length, read in the same millisecond, has progress 0 and would come out
    // black; once its end is reached the picture is fully lit.
    if (!fade.towardsOut && gameTime() >= fade.endMs) picture.darkness = 0;

    // The script can hide the HUD for a single frame, which counts only if that frame is this one.
    // The radar goes with the HUD, even if its own flag is set.
    const bool hudHiddenThisFrame = screenSettings().hudHiddenFrame == picture.frame;
    picture.hudShown = w.playerState.hudShown && !hudHiddenThisFrame;
    picture.radarShown = picture.hudShown && w.playerState.radarShown;
    if (auto it = w.playerState.stats.find(kCashStatMichael); it != w.playerState.stats.end())
        picture.cash = it->second;

    for (const auto& [handle, blip] : w.blips) {
        if (blip.display == 0 || blip.alpha <= 0) continue;
        Vec3 at = blip.position;
        // A blip tied to an entity follows it rather than its stored position, and is left out
        // once the entity is gone.
        if (blip.entity != 0) {
            const Entity* e = findEntity(blip.entity);
            if (!e) continue;
            at = e->position;
        }
        picture.blips.push_back(
            RadarBlip{offsetFromPlayer(at, picture), blip.sprite, blip.colour, blip.alpha, blip.route});
    }
    for (const auto& [handle, e] : w.entities) {
        // The player is drawn separately in the middle. A pickup is represented by the object
        // attached to it, so showing the pickup as well would mark the same spot twice.
        if (handle == w.playerPed || e.kind == EntityKind::Pickup) continue;
        const Offset at = offsetFromPlayer(e.position, picture);
        // The two axes are tested apart, so the area is a square: a thing 70 m east and 70 m north
        // is kept although it is about 99 m away.
        if (std::abs(at.east) > kNearbyMetres || std::abs(at.north) > kNearbyMetres) continue;
        const auto kind = e.kind == EntityKind::Ped       ? NearbyThing::Kind::Ped
                          : e.kind == EntityKind::Vehicle ? NearbyThing::Kind::Vehicle
                                                          : NearbyThing::Kind::Object;
        picture.nearby.push_back(NearbyThing{at, kind, e.health <= 0});
    }
    picture.wantedStars = pedState().wantedLevel;
    for (const auto& [handle, movie] : w.movies) {
        // A movie shows only if it was drawn full screen in this very frame; one that is loaded
        // but not drawn leaves no panel.
        if (movie.released || movie.fullScreenFrame != picture.frame) continue;
        if (movie.name == "MIDSIZED_MESSAGE") {  // a title card: its latest message, drawn as text
            const auto& calls = movieCalls(handle);
            // The newest matching call wins. If the movie has had none, it yields neither a card
            // nor a panel.
            for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
                if (it->method != "SHOW_SHARD_MIDSIZED_MESSAGE") continue;
                TitleCardText card;
                if (!it->args.empty()) card.title = argumentText(it->args[0]);
                if (it->args.size() > 1) card.strap = argumentText(it->args[1]);
                picture.titleCards.push_back(std::move(card));
                break;
            }
            continue;
        }
        Panel panel;
        panel.title = movie.name;
        panel.lines = lastMethodCalls(handle, 10);
        if (movie.name == "BIKER_BUSINESSES") readAppMovie(handle, panel);
        picture.panels.push_back(std::move(panel));
    }
    // The phone must be in the hand and its screen drawn in this frame, so a phone put away
    // earlier leaves no panel.
    if (w.phone.handset.phoneType >= 0 && w.phone.handset.drawnFrame == picture.frame) {
        const Movie* movie = nullptr;
        auto it = w.movies.find(w.phone.handset.drawnMovie);
        if (it != w.movies.end()) movie = &it->second;
        Panel panel;
        // drawPanels recognises the phone by this beginning. If the movie drawn is no longer
        // known, the title is the bare word.
        panel.title = "phone" + (movie ? ": " + movie->name : std::string());
        panel.lines = lastMethodCalls(w.phone.handset.drawnMovie, 8);
        readPhone(panel);
        picture.panels.push_back(std::move(panel));
    }
    return picture;
}

// The order of calls is the order of layers: the world lies at the bottom, then movies and cards,
// the script's own drawing, and the HUD on top. Throws if no font can be loaded.
Canvas drawFramePicture(const FramePicture& picture) {
    Canvas canvas(kPictureWidth, kPictureHeight, Rgb{58, 74, 60});
    Font& font = Font::standard();
    drawWorldView(canvas, picture);
    drawPanels(canvas, font, picture);
    drawTitleCards(canvas, font, picture);
    drawScreenShapes(canvas, picture.screen);
    drawPlacedTexts(canvas, font, picture.screen);
    drawHelpAndSubtitles(canvas, font, picture.screen);
    if (picture.radarShown) drawRadar(canvas, picture);
    if (picture.hudShown && picture.cash >= 0) drawCash(canvas, font, picture.cash);
    if (picture.hudShown && picture.wantedStars > 0) drawWantedStars(canvas, font, picture.wantedStars);
    // Darkening works on the finished pixels, so it has to come last for a fade to cover the HUD
    // and texts as well.
    if (picture.darkness > 0) canvas.darken(picture.darkness);
    return canvas;
}

// Frame number, game time and player height are left out, so frames that differ only in these give
// the same text. Numbers have the stream's six significant digits: 1234.561 and 1234.564 both read
// 1234.56.
std::string describeFramePicture(const FramePicture& p) {
    std::ostringstream out;
    out << p.scriptState << '|' << p.playerX << ',' << p.playerY << ',' << p.playerHeading << '|' << p.darkness << '|'
        << p.hudShown << p.radarShown << '|' << p.cash << '\n';
    for (const ScreenText& t : p.screen.helpTexts) describeText(out << "help:", t);
    for (const ScreenText& t : p.screen.subtitles) describeText(out << "sub:", t);
    for (const PlacedText& t : p.screen.texts) {
        describeText(out << "text:", t.text);
        out << t.x << ',' << t.y << ',' << t.style.scale << ',' << t.style.justification << ',' << t.style.wrapEnd;
        describeColour(out, t.style.colour);
    }
    for (const Sprite& s : p.screen.sprites) {
        out << "sprite:" << s.texture << ',' << s.x << ',' << s.y << ',' << s.w << ',' << s.h;
        describeColour(out, s.colour);
    }
    for (const Rectangle& r : p.screen.rectangles) {
        out << "rect:" << r.x << ',' << r.y << ',' << r.w << ',' << r.h;
        describeColour(out, r.colour);
    }
    for (const Marker& m : p.screen.markers) {
        out << "marker:" << m.position[0] << ',' << m.position[1] << ',' << m.scale[0];
        describeColour(out, m.colour);
    }
    // The sprite number is not written, as drawRadar shows blips as plain dots and does not use
    // it.
    for (const RadarBlip& b : p.blips)
        out << "blip:" << b.at.east << ',' << b.at.north << ',' << b.colour << ',' << b.alpha << ',' << b.route << ';';
    for (const NearbyThing& t : p.nearby)
        out << "near:" << t.at.east << ',' << t.at.north << ',' << static_cast<int>(t.kind) << t.dead << ';';
    for (const Panel& panel : p.panels) {
        out << "panel:" << panel.title << '|' << panel.status << '|' << panel.spoken;
        for (const std::string& line : panel.lines) out << '|' << line;
        if (panel.hasDialog) {
            out << "|dialog:" << panel.dialog.message;
            for (const std::string& b : panel.dialog.buttons) out << '|' << b;
        }
        out << '\n';
    }
    for (const TitleCardText& c : p.titleCards) out << "card:" << c.title << '|' << c.strap << '\n';
    out << "wanted:" << p.wantedStars << '\n';
    return out.str();
}

}  // namespace sim::pictures
