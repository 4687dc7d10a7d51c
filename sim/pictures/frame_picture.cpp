/*
 * Turns one frame of the simulated game into a picture in two steps. captureFramePicture copies
 * what is on screen out of the world into a FramePicture: texts, blips, nearby things, the fade
 * and the movies drawn in that frame, whose state is rebuilt by replaying their recorded method
 * calls. drawFramePicture then paints from that copy alone, from the ground up to the subtitles,
 * with the fade last. describeFramePicture writes the same copy as text. Capturing reads the
 * current frame and game time, so it has to happen while the wanted frame is still the current
 * one.
 */
#include "frame_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "script_host/host.h"
#include "world/frontend.h"
#include "world/movies.h"
#include "world/ped_state.h"
#include "world/phone_world.h"
#include "world/screen_settings.h"
#include "world/world.h"

namespace sim::pictures {
namespace {

// Held as double so that screen fractions such as kW / 2 are worked out without integer rounding.
constexpr double kW = kPictureWidth;
constexpr double kH = kPictureHeight;

// The top-down view around the player: metres to pixels, and how far things are gathered.
constexpr double kViewPixelsPerMetre = 10.0;
// Applied east and north separately, so the area is a square; at 10 pixels per metre its edge lies
// 800 pixels from the player.
constexpr double kNearbyMetres = 80.0;
// The radar: where it sits, its size and the distance its edge stands for.
constexpr double kRadarX = 130, kRadarY = 600, kRadarRadius = 90;
// With a radius of 90 pixels this makes 0.36 pixels per metre: a blip 100 m away sits 36 pixels
// from the middle.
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
    // The range check guards the table: a negative number or one from 8 up gives white. The
    // table's alpha is replaced by the blip's own.
    Rgba c = colour >= 0 && colour < 8 ? palette[colour] : Rgba{254, 254, 254, 255};
    c.a = std::clamp(alpha, 0, 255);
    return c;
}

// Reads the player's position from the picture, so that has to be filled in before any offset is
// taken.
Offset offsetFromPlayer(const Vec3& p, const FramePicture& picture) {
    return Offset{p.x - picture.playerX, p.y - picture.playerY};
}

void drawWorldView(Canvas& canvas, const FramePicture& picture) {
    // Ground with a grid every 10 m, north up, the player in the middle.
    const double originX = kW / 2 - std::fmod(picture.playerX, 10.0) * kViewPixelsPerMetre;
    // Screen y grows downwards, hence the plus here and the minus for x. With the player at y = 13
    // the remainder is 3, which puts the grid line for y = 10 30 pixels below the middle.
    const double originY = kH / 2 + std::fmod(picture.playerY, 10.0) * kViewPixelsPerMetre;
    const Rgba grid{78, 96, 80, 255};
    // The remainder moves the start back to the first line within 100 pixels of the left edge. The
    // 100 is 10 m in pixels and has to change together with kViewPixelsPerMetre.
    for (double x = std::fmod(originX, 100.0); x < kW; x += 100.0) canvas.fillRect(x, 0, 1, kH, grid);
    for (double y = std::fmod(originY, 100.0); y < kH; y += 100.0) canvas.fillRect(0, y, kW, 1, grid);

    auto toScreen = [](const Offset& o) {
        return std::pair{kW / 2 + o.east * kViewPixelsPerMetre, kH / 2 - o.north * kViewPixelsPerMetre};
    };
    for (const NearbyThing& thing : picture.nearby) {
        const auto [x, y] = toScreen(thing.at);
        const Rgba colour = thing.dead ? Rgba{150, 40, 40, 255} : Rgba{205, 205, 205, 255};
        switch (thing.kind) {
            case NearbyThing::Kind::Ped:
                canvas.fillCircle(x, y, 4, colour);
                break;
            case NearbyThing::Kind::Vehicle:
                // 18 by 40 pixels stand for 1.8 by 4 m. Vehicles are drawn upright whatever their
                // heading, which NearbyThing does not carry here.
                canvas.fillRect(x - 9, y - 20, 18, 40, colour);
                break;
            case NearbyThing::Kind::Object:
                // Objects have their own fixed colour; the tint for the dead applies to peds and
                // vehicles.
                canvas.fillRect(x - 4, y - 4, 8, 8, Rgba{170, 150, 110, 255});
                break;
        }
    }
    const double heading = picture.playerHeading * M_PI / 180.0;
    // A heading of 0 points up and grows anticlockwise: at 90 the sine is 1, so the line ends 14
    // pixels to the left, which is west.
    canvas.line(kW / 2, kH / 2, kW / 2 - std::sin(heading) * 14, kH / 2 - std::cos(heading) * 14, 3,
                Rgba{255, 255, 255, 255});
    canvas.fillCircle(kW / 2, kH / 2, 6, Rgba{255, 255, 255, 255});
    // Markers over the player and the things about: translucent, so what stands in one shows through.
    for (const Marker& m : picture.screen.markers) {
        const auto [x, y] = toScreen(offsetFromPlayer(Vec3{m.position[0], m.position[1], m.position[2]}, picture));
        // The scale is taken as a diameter, so the larger side is halved: a scale of 3 gives 1.5 m
        // or 15 pixels. The lower bound of half a metre keeps tiny markers visible.
        const double radius = std::max(0.5, std::max<double>(m.scale[0], m.scale[1]) / 2) * kViewPixelsPerMetre;
        Rgba fill = rgba(m.colour);
        canvas.fillCircle(x, y, radius, fill);
        // The rim is more opaque than the fill, so the marker's edge stands out: alpha 100 becomes
        // 180, capped at 255.
        fill.a = std::min(255, fill.a + 80);
        canvas.ring(x, y, radius, 2, fill);
    }
}

void drawScreenShapes(Canvas& canvas, const ScreenFrame& screen) {
    for (const Sprite& s : screen.sprites) {
        // Textures are not loaded: a dark texture stays dark whatever its tint, others take it.
        Rgba colour = rgba(s.colour);
        // Only the name tells that a texture is dark. Alpha is left alone, so a sprite that fades
        // still does.
        if (s.texture.find("black") != std::string::npos) colour.r = colour.g = colour.b = 0;
        // Sprites give their centre and size as fractions of the screen: x 0.5 and w 0.2 start at
        // 0.4 of the width.
        canvas.fillRect((s.x - s.w / 2) * kW, (s.y - s.h / 2) * kH, s.w * kW, s.h * kH, colour);
    }
    for (const Rectangle& r : screen.rectangles)
        canvas.fillRect((r.x - r.w / 2) * kW, (r.y - r.h / 2) * kH, r.w * kW, r.h * kH, rgba(r.colour));
}

void drawPlacedTexts(Canvas& canvas, Font& font, const ScreenFrame& screen) {
    for (const PlacedText& t : screen.texts) {
        const std::string text = styledScreenText(t.text.text);
        // A scale of 0.5 gives 18 pixels; very small scales are raised to 6 so the text can still
        // be made out.
        const double size = std::max(6.0, t.style.scale * kTextPixelsPerScale);
        const Rgba colour = rgba(t.style.colour);
        double x = t.x * kW;
        const double y = t.y * kH;
        if (t.style.justification == 0) {  // centred on x
            // Measured with the same text and size as the drawing below, or the text would sit off
            // centre. Style switches take no room in the measurement.
            x -= canvas.measure(font, text, size).width / 2;
        } else if (t.style.justification == 2) {  // right-aligned at the wrap end
            // The text's own x plays no part here: the right edge alone fixes where it starts.
            x = t.style.wrapEnd * kW - canvas.measure(font, text, size).width;
        }
        // Zero means no wrapping, which centred and right-aligned texts get. A left-aligned text
        // at x 0.1 with its wrap end at 0.4 may take 0.3 of the screen's width.
        const double maxWidth = t.style.justification == 1 && t.style.wrapEnd > t.x ? (t.style.wrapEnd - t.x) * kW : 0;
        canvas.text(font, text, x, y, size, colour, maxWidth);
    }
}

void drawHelpAndSubtitles(Canvas& canvas, Font& font, const ScreenFrame& screen, const std::string& spoken) {
    double top = 20;
    for (const ScreenText& help : screen.helpTexts) {
        const std::string text = styledScreenText(help.text);
        // The width of 360 must match the drawing below: the box runs from 20 to 400 and the text
        // from 30 to 390, which leaves 10 on either side.
        const auto extent = canvas.measure(font, text, 17, 360);
        canvas.fillRect(20, top, 380, extent.height + 20, Rgba{0, 0, 0, 190});
        canvas.text(font, text, 30, top + 10, 17, Rgba{240, 240, 240, 255}, 360);
        // The box is 20 taller than its text, so stepping by 28 leaves 8 pixels before the next
        // one.
        top += extent.height + 28;
    }
    // The objective lines, and under them the conversation's line being spoken, as the game shows
    // both at the bottom of the screen.
    std::vector<std::string> lines;
    for (const ScreenText& subtitle : screen.subtitles) lines.push_back(subtitle.text);
    // Added last and so placed lowest, because the loop below works from the last line upwards.
    if (!spoken.empty()) lines.push_back(spoken);
    double bottom = kH - 60;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const std::string text = styledScreenText(*it);
        const auto extent = canvas.measure(font, text, 22, 900);
        // Each line's measured height fixes its top, so one that wraps pushes the earlier lines
        // further up.
        const double x = kW / 2 - extent.width / 2, y = bottom - extent.height;
        // The shadow uses the plain text, as colour codes would paint parts of it in their own
        // colour. Both versions have the same width, so the shadow stays in line.
        canvas.text(font, plainScreenText(*it), x + 1.5, y + 1.5, 22, Rgba{0, 0, 0, 220}, 900);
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
        // Stopping 6 pixels short keeps the disc of radius 5 inside the rim. A blip 500 m east is
        // 180 pixels out and gets scaled by 84 / 180, so it sits at 84 in its true direction.
        if (distance > kRadarRadius - 6) {  // far blips sit on the edge, as on the game's radar
            east *= (kRadarRadius - 6) / distance;
            north *= (kRadarRadius - 6) / distance;
        }
        const Rgba colour = blipColour(b.colour, b.alpha);
        // The route is a straight line at half the blip's alpha, drawn before the disc so that the
        // disc covers its end.
        if (b.route)
            canvas.line(kRadarX, kRadarY, kRadarX + east, kRadarY - north, 2,
                        Rgba{colour.r, colour.g, colour.b, colour.a / 2});
        canvas.fillCircle(kRadarX + east, kRadarY - north, 5, colour);
    }
    canvas.fillCircle(kRadarX, kRadarY, 3.5, Rgba{255, 255, 255, 255});
}

// A number with a comma between groups of three digits.
std::string grouped(std::int64_t value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one with 6
        // left and one with 3 left, giving 1,234,567. The test on i stops a comma in front of
        // 123456.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// A label name the movie looks up itself (a button's or a row's text), as the run's text; the
// name as sent when the run gave it none.
std::string movieLabel(const std::string& name) {
    // An empty name is not looked up, so a button without a label stays blank.
    const std::string* text = name.empty() ? nullptr : findLabel(labelHash(name));
    return plainScreenText(text ? *text : name);
}

const Rgba kButtonOn{200, 160, 60, 255};
const Rgba kButtonOff{58, 62, 74, 255};

// A button of the app: lit when it can be clicked, greyed when the plug-in sent it disabled.
void drawButton(Canvas& canvas, Font& font, double x, double y, double width, const std::string& label, bool enabled) {
    canvas.fillRect(x, y, width, 30, enabled ? kButtonOn : kButtonOff);
    const double textWidth = canvas.measure(font, label, 15).width;
    canvas.text(font, label, x + width / 2 - textWidth / 2, y + 6, 15,
                enabled ? Rgba{12, 12, 12, 255} : Rgba{135, 138, 150, 255});
}

// A figure out of 100 as a bar with its value.
void drawMeter(Canvas& canvas, Font& font, double x, double y, double width, const std::string& name, int value) {
    canvas.text(font, name, x, y, 15, Rgba{200, 206, 220, 255});
    const std::string figure = std::to_string(value) + " / 100";
    // The figure shows the value as sent while the bar below is clamped: 120 reads "120 / 100"
    // beside a full bar.
    canvas.text(font, figure, x + width - canvas.measure(font, figure, 15).width, y, 15, Rgba{240, 240, 240, 255});
    canvas.fillRect(x, y + 22, width, 10, Rgba{50, 56, 72, 255});
    canvas.fillRect(x, y + 22, width * std::clamp(value, 0, 100) / 100.0, 10, Rgba{93, 182, 229, 255});
}

// Declared ahead because the app screen and the movie panel both put a dialog on top of
// themselves.
void drawDialog(Canvas& canvas, Font& font, const Dialog& dialog, double centreX, double centreY);

// The business app as the player sees it, from the data the plug-in sent: the business and its
// figures on the left, the upgrades in the middle, the buyers on the right, each button lit or
// greyed as the plug-in left it, and the overlay on top.
void drawAppScreen(Canvas& canvas, Font& font, const Panel& panel, double left, double top, double width,
                   double height) {
    const AppScreen& app = panel.app;
    canvas.fillRect(left, top, width, height, Rgba{16, 22, 36, 255});
    canvas.fillRect(left, top, width, 40, Rgba{46, 70, 120, 255});
    // Until the app has been given a caption, the movie's own name stands in for it.
    const std::string caption = app.caption.empty() ? panel.title : plainScreenText(app.caption);
    canvas.text(font, caption, left + 14, top + 9, 19, Rgba{255, 255, 255, 255}, width / 2);
    const std::string right =
        (app.playerName.empty() ? std::string() : plainScreenText(app.playerName) + "  \u00B7  ") + panel.status;
    // The measured width is taken off the right edge, so a longer name or status grows to the
    // left.
    canvas.text(font, right, left + width - 14 - canvas.measure(font, right, 15).width, top + 12, 15,
                Rgba{210, 220, 240, 255});
    const Rgba heading{238, 198, 78, 255}, body{225, 230, 240, 255};
    // The 80 is a margin of 20 on both sides and two gaps of 20 between the columns. A width of
    // 1280 gives columns of 400, starting at 20, 440 and 860.
    const double columnWidth = (width - 80) / 3, y0 = top + 60;

    // The business.
    double x = left + 20, y = y0;
    canvas.text(font, "Business", x, y, 18, heading);
    y += 32;
    // Three cases: no business data has been sent, the business is still to be set up, or it is
    // running. Figures and action buttons belong to the last.
    if (!app.business) {
        canvas.text(font, "(no business sent)", x, y, 15, body);
    } else if (!app.setUp) {
        // text returns the height it took after wrapping, so what follows moves down with a long
        // description.
        y += canvas.text(font, plainScreenText(app.text), x, y, 15, body, columnWidth).height + 12;
        canvas.text(font, "Not set up yet.", x, y, 15, body);
        drawButton(canvas, font, x, y + 30, columnWidth, "Start the set-up mission", true);
    } else {
        drawMeter(canvas, font, x, y, columnWidth, "Product", app.product);
        y += 44;
        drawMeter(canvas, font, x, y, columnWidth, "Supplies", app.supplies);
        y += 48;
        const std::string figures[] = {
            "Earnings  $" + grouped(app.earnings),
            "Sales  " + grouped(app.sales) + "    Raids  " + grouped(app.raids),
            "Resupplies " + std::to_string(app.resupplyPercent) + "%",
            "Los Santos sales " + std::to_string(app.losSantosPercent) + "%   Blaine County sales " +
                std::to_string(app.blainePercent) + "%",
        };
        // The last figure may wrap within the column, so y moves on by the height drawn and the
        // buttons below do not run into it.
        for (const std::string& line : figures) y += canvas.text(font, line, x, y, 15, body, columnWidth).height + 6;
        y += 10;
        drawButton(canvas, font, x, y, columnWidth,
                   "Buy supplies  $" + grouped(static_cast<std::int64_t>(app.supplyPrice)), true);
        drawButton(canvas, font, x, y + 40, columnWidth, "Steal supplies", true);
        // Of these three buttons this one alone follows the data; the other two are drawn lit.
        drawButton(canvas, font, x, y + 80, columnWidth, "Start / stop production", app.productionOffered);
    }

    // The upgrades.
    x = left + 40 + columnWidth;
    y = y0;
    canvas.text(font, "Upgrades", x, y, 18, heading);
    y += 32;
    if (app.upgrades.empty()) canvas.text(font, "(none offered)", x, y, 15, body);
    for (const AppUpgradeRow& row : app.upgrades) {
        canvas.text(font, movieLabel(row.label), x, y, 15, body, columnWidth);
        // The price shares the label's line, set against the column's right edge by its measured
        // width.
        const std::string price = "$" + grouped(static_cast<std::int64_t>(row.price));
        canvas.text(font, price, x + columnWidth - canvas.measure(font, price, 15).width, y, 15, body);
        drawButton(canvas, font, x, y + 24, columnWidth, row.available ? "Buy" : "Not for sale", row.available);
        // The button starts 24 below the label and is 30 high, so 74 leaves 20 pixels before the
        // next row.
        y += 74;
    }

    // The buyers.
    x = left + 60 + 2 * columnWidth;
    y = y0;
    canvas.text(font, "Buyers", x, y, 18, heading);
    y += 32;
    for (const AppBuyerRow& row : app.buyers) {
        // A buyer's details can wrap, so the value and the button are placed by the height drawn
        // and not at a fixed step.
        y += canvas.text(font, movieLabel(row.details), x, y, 15, body, columnWidth).height + 2;
        const std::string value = movieLabel(row.goods) + "  $" + grouped(row.value);
        y += canvas.text(font, value, x, y, 15, body, columnWidth).height + 4;
        drawButton(canvas, font, x, y, columnWidth, row.open ? "Sell" : "Unavailable", row.open);
        y += 50;
    }
    if (panel.hasDialog) {  // the overlay dims the screen under it
        // This comes after the three columns so that it dims them all, and before the dialog so
        // that the dialog stays bright.
        canvas.fillRect(left, top, width, height, Rgba{0, 0, 0, 140});
        drawDialog(canvas, font, panel.dialog, left + width / 2, top + height / 2);
    }
}

// A movie over the whole screen with no screen of its own drawn here: its name and latest calls.
void drawMoviePanel(Canvas& canvas, Font& font, const Panel& panel, double left, double top, double width,
                    double height) {
    canvas.fillRect(left, top, width, height, Rgba{18, 28, 52, 235});
    canvas.fillRect(left, top, width, 30, Rgba{46, 70, 120, 255});
    const std::string title = panel.status.empty() ? panel.title : panel.title + " \u2014 " + panel.status;
    canvas.text(font, title, left + 10, top + 6, 16, Rgba{255, 255, 255, 255}, width - 20);
    double y = top + 42;
    for (const std::string& line : panel.lines) {
        // The check is on where a line starts: none begins in the panel's last 20 pixels.
        if (y > top + height - 20) break;
        y += canvas.text(font, line, left + 12, y, 15, Rgba{225, 230, 240, 255}, width - 24).height + 4;
    }
    if (panel.hasDialog) drawDialog(canvas, font, panel.dialog, left + width / 2, top + height / 2);
}

void drawFullScreenMovies(Canvas& canvas, Font& font, const FramePicture& picture) {
    int k = 0;
    for (const Panel& panel : picture.panels) {
        // The phone is left to drawFramePicture, which draws it later, above the sprites and texts
        // of the script.
        if (panel.isPhone) continue;
        // The counter is raised for each movie, so insets go 40, 64, 88 and the rim of an earlier
        // panel stays in sight under the next.
        const double inset = 40 + k++ * 24;
        if (panel.isApp) {  // the app's movie covers the whole screen
            drawAppScreen(canvas, font, panel, 0, 0, kW, kH);
        } else {  // a movie whose screen is not drawn: a panel inset, the world around it
            drawMoviePanel(canvas, font, panel, inset, inset, kW - 2 * inset, kH - 2 * inset);
        }
    }
}

// The phone in the player's hand at the right, its call screen as the plug-in filled it: the
// clock, the caller's picture and name, the call's state and the soft keys.
void drawPhone(Canvas& canvas, Font& font, const Panel& panel) {
    const PhoneScreen& phone = panel.phone;
    const double left = 990, top = 190, width = 250, height = 420;
    canvas.fillRect(left, top, width, height, Rgba{22, 22, 26, 255});
    // The screen starts 30 below the phone's top and is 110 shorter than the phone, which leaves
    // 80 at the bottom for the soft keys.
    const double sx = left + 12, sy = top + 30, sw = width - 24, sh = height - 110;
    canvas.fillRect(sx, sy, sw, sh, Rgba{236, 238, 242, 255});
    canvas.fillRect(sx, sy, sw, 24, Rgba{40, 44, 56, 255});
    canvas.text(font, phone.clock, sx + 8, sy + 4, 14, Rgba{240, 240, 240, 255});
    // The caller's picture: textures are not loaded, so a box naming its dictionary.
    const double px = sx + sw / 2 - 55, py = sy + 44;
    canvas.fillRect(px, py, 110, 110, Rgba{120, 130, 150, 255});
    const std::string picture = phone.picture.empty() ? "(no picture)" : phone.picture;
    canvas.text(font, picture, px + 55 - canvas.measure(font, picture, 13).width / 2, py + 47, 13,
                Rgba{245, 245, 245, 255});
    const std::string caller = phone.caller.empty() ? "(no caller)" : phone.caller;
    // Centred on the screen by measuring at the same size, 24; a change to one size needs the
    // other changed too.
    canvas.text(font, caller, sx + sw / 2 - canvas.measure(font, caller, 24).width / 2, py + 124, 24,
                Rgba{20, 20, 24, 255});
    canvas.text(font, panel.status, sx + sw / 2 - canvas.measure(font, panel.status, 16).width / 2, py + 160, 16,
                Rgba{70, 76, 90, 255});
    // The soft keys under the screen, left to right: answer green, decline and hang up red.
    for (const SoftKey& key : phone.keys) {
        // The keys' centres are quarters of the phone's width: positions 1, 2 and 3 lie at 1052.5,
        // 1115 and 1177.5. Other positions have no place on the phone and are not drawn.
        if (key.position < 1 || key.position > 3) continue;
        const double cx = left + width * key.position / 4.0, cy = top + height - 56;
        Rgba colour = key.icon == 5   ? Rgba{80, 190, 90, 255}
                      : key.icon == 6 ? Rgba{214, 60, 60, 255}
                                      : Rgba{150, 150, 160, 255};
        // Set after the choice by icon, so a disabled key is grey whichever icon it has.
        if (!key.enabled) colour = Rgba{70, 70, 78, 255};
        canvas.fillCircle(cx, cy, 16, colour);
        const std::string label = movieLabel(key.label);
        canvas.text(font, label, cx - canvas.measure(font, label, 12).width / 2, cy + 20, 12,
                    key.enabled ? Rgba{230, 230, 230, 255} : Rgba{110, 110, 118, 255});
    }
}

// The overlay as the player sees it: a box in the middle of the movie with its message and a row
// of buttons.
void drawDialog(Canvas& canvas, Font& font, const Dialog& dialog, double centreX, double centreY) {
    const double width = 520;
    const auto message = canvas.measure(font, dialog.message, 20, width - 40);
    // The box grows with its message. One 24 high makes a box of 134: the message ends at 48 and
    // the buttons begin at 78.
    const double height = message.height + 110;
    const double left = centreX - width / 2, top = centreY - height / 2;
    canvas.fillRect(left, top, width, height, Rgba{8, 10, 16, 255});
    canvas.fillRect(left, top, width, 4, Rgba{200, 160, 60, 255});
    canvas.text(font, styledScreenText(dialog.message), left + 20, top + 24, 20, Rgba{245, 245, 245, 255}, width - 40);
    const std::size_t n = dialog.buttons.size();
    for (std::size_t k = 0; k < n; ++k) {
        const double buttonWidth = 180, gap = 20;
        // Inside the loop there is at least one button, so the unsigned n - 1 cannot wrap. Two
        // buttons take 180 + 20 + 180 = 380 and start 190 left of the centre.
        const double rowWidth = static_cast<double>(n) * buttonWidth + static_cast<double>(n - 1) * gap;
        const double x = centreX - rowWidth / 2 + static_cast<double>(k) * (buttonWidth + gap);
        const double y = top + height - 56;
        // The first button gets the highlight, so the order of the list decides which one stands
        // out.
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
        const std::string styledTitle = styledScreenText(card.title), styledStrap = styledScreenText(card.strap);
        // One width, from the plain text, places both the shadow and the styled title, so they
        // stay the same 2 pixels apart.
        const double titleWidth = canvas.measure(font, title, 54).width;
        canvas.fillRect(0, kH / 2 - 70, kW, 130, Rgba{0, 0, 0, 150});
        canvas.text(font, title, kW / 2 - titleWidth / 2 + 2, kH / 2 - 58, 54, Rgba{0, 0, 0, 220});
        canvas.text(font, styledTitle, kW / 2 - titleWidth / 2, kH / 2 - 60, 54, Rgba{245, 245, 245, 255});
        const double strapWidth = canvas.measure(font, strap, 22).width;
        canvas.text(font, styledStrap, kW / 2 - strapWidth / 2, kH / 2 + 14, 22, Rgba{220, 220, 220, 255});
    }
}

// The wanted level as the HUD shows it: five stars under the cash, the held ones lit.
void drawWantedStars(Canvas& canvas, Font& font, int stars) {
    for (int k = 0; k < 5; ++k) {
        // k = 0 is the leftmost star, 174 pixels from the right edge, and k = 4 sits 54 from it.
        // Lit stars fill from the left: a level of 3 lights k = 0, 1 and 2.
        const double x = kW - 24 - (5 - k) * 30;
        canvas.text(font, "\u2605", x + 1.5, 61.5, 26, Rgba{0, 0, 0, 200});
        canvas.text(font, "\u2605", x, 60, 26, k < stars ? Rgba{245, 245, 245, 255} : Rgba{90, 90, 90, 160});
    }
}

void drawCash(Canvas& canvas, Font& font, std::int64_t cash) {
    // The sign is taken off before grouping so that it comes in front of the dollar sign: -1234
    // reads -$1,234.
    const std::string text = (cash < 0 ? "-$" : "$") + grouped(cash < 0 ? -cash : cash);
    const double width = canvas.measure(font, text, 26).width;
    canvas.text(font, text, kW - 24 - width + 1.5, 21.5, 26, Rgba{0, 0, 0, 200});
    canvas.text(font, text, kW - 24 - width, 20, 26, Rgba{240, 240, 240, 255});
}

std::string describeArgument(const MovieArgument& a) {
    switch (a.kind) {
        case MovieArgument::Kind::Int:
            return std::to_string(a.i);
        case MovieArgument::Kind::Float: {
            // A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
            std::ostringstream out;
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
        case MovieArgument::Kind::PlayerName:
            return "\"" + plainScreenText(a.text) + "\"";
    }
    // Reached only when kind holds none of the values above.
    return {};
}

// For text the player reads: like describeArgument, but texts come without the quotes that set
// them apart in a list of calls.
std::string argumentText(const MovieArgument& a) {
    if (a.kind == MovieArgument::Kind::Text) {
        const std::string* label = a.text.empty() ? nullptr : findLabel(labelHash(a.text));
        return plainScreenText(label ? *label : a.text);
    }
    if (a.kind == MovieArgument::Kind::PlayerName) return plainScreenText(a.text);
    return describeArgument(a);
}

// The business app's movie as its calls leave it: the screen the plug-in filled, the screen last
// shown and the overlay that is up (shown and not hidden since).
void readAppMovie(int movie, Panel& panel) {
    panel.isApp = true;
    panel.app = appScreen(movie);
    if (panel.app.screen >= 0) panel.status = "screen " + std::to_string(panel.app.screen);
    // The calls are replayed in order, so the last show or hide decides whether an overlay is up.
    for (const MovieMethodCall& call : movieCalls(movie)) {
        if (call.method == "SHOW_OVERLAY" && !call.args.empty()) {
            panel.hasDialog = true;
            // The whole dialog is replaced, so buttons of an earlier overlay do not carry over.
            panel.dialog = Dialog{argumentText(call.args[0]), {}};
            for (std::size_t k = 1; k < call.args.size(); ++k) {
                const std::string button = argumentText(call.args[k]);
                // Empty button arguments are skipped and leave no gap: the next label moves up,
                // and the first one kept is the one drawDialog highlights.
                if (!button.empty()) panel.dialog.buttons.push_back(button);
            }
        } else if (call.method == "HIDE_OVERLAY") {
            panel.hasDialog = false;
        }
    }
}

// Reads a number however the script passed it: a bool counts as 1 or 0, and other kinds go by
// their integer field.
float floatOf(const MovieArgument& a) {
    if (a.kind == MovieArgument::Kind::Float) return a.f;
    return a.kind == MovieArgument::Kind::Bool ? (a.b ? 1.0f : 0.0f) : static_cast<float>(a.i);
}

// The phone's call screen as the plug-in filled it (the latest call screen data, soft keys and
// title-bar time), and the call's state as the game tells it: ringing while the ringtone plays,
// hanging up once the hang-up sound has played since the call screen was last filled, else
// connected once the screen says so; and the line of the conversation being spoken.
void readPhone(int movie, Panel& panel) {
    panel.isPhone = true;
    PhoneScreen& screen = panel.phone;
    // Stays -1 until the call screen has been filled, which the status below relies on.
    int filledFrame = -1;
    for (const MovieMethodCall& call : movieCalls(movie)) {
        const auto& a = call.args;
        // Six arguments are required because a[5] is read below. Slot 4 alone describes the call;
        // calls for other slots are passed over.
        if (call.method == "SET_DATA_SLOT" && a.size() >= 6 && a[0].i == 4) {
            screen.caller = plainScreenText(a[3].text);
            // A text built from components has the dictionary's name in its first component;
            // otherwise the argument's own text is the name.
            screen.picture = a[4].components.empty() ? a[4].text : a[4].components.front().text;
            // The label's name is kept, not its text, because the status below compares names.
            screen.statusLabel = a[5].format;
            filledFrame = call.frame;
        } else if (call.method == "SET_SOFT_KEYS" && a.size() >= 3) {
            SoftKey key{static_cast<int>(floatOf(a[0])), floatOf(a[1]) != 0, static_cast<int>(floatOf(a[2])), {}};
            if (a.size() > 5 && a[5].kind == MovieArgument::Kind::Text) key.label = a[5].text;
            // A later call for the same position replaces the key, and other positions stay, so
            // each position occurs once in the list.
            auto it = std::find_if(screen.keys.begin(), screen.keys.end(),
                                   [&](const SoftKey& k) { return k.position == key.position; });
            if (it == screen.keys.end()) {
                screen.keys.push_back(std::move(key));
            } else {
                *it = std::move(key);
            }
        } else if (call.method == "SET_TITLEBAR_TIME" && a.size() >= 2) {
            char clock[16];
            // The remainder keeps both numbers to two digits, so the clock fits its buffer and its
            // place on the title bar.
            std::snprintf(clock, sizeof clock, "%02d:%02d", static_cast<int>(floatOf(a[0])) % 100,
                          static_cast<int>(floatOf(a[1])) % 100);
            screen.clock = clock;
        }
    }
    // Keys may have been set in any order; sorted by position, equal phones also give equal text
    // in describeFramePicture.
    std::sort(screen.keys.begin(), screen.keys.end(),
              [](const SoftKey& x, const SoftKey& y) { return x.position < y.position; });

    const PhoneWorld& phone = world().phone;
    bool hungUp = false;
    for (const FrontendSound& sound : frontendState().sounds) {
        // Sounds from before the screen was last filled belong to an earlier call. One in the same
        // frame counts as hanging up.
        if (sound.name == "Hang_Up" && sound.frame >= filledFrame) hungUp = true;
    }
    // The order matters: the ringtone wins over the rest, and a hang-up comes before the label,
    // which still says connected after the call has ended. A screen that was not filled reads as
    // hanging up unless the ringtone plays.
    panel.status = phone.ringtone.playing                                      ? "ringing"
                   : hungUp || filledFrame < 0                                 ? "hanging up"
                   : screen.statusLabel == "CELL_219" || conversationOngoing() ? "connected"
                                                                               : "ringing";
    const ScriptedConversation& talk = phone.conversation;
    if (talk.started && conversationOngoing() && !talk.lines.empty()) {
        // Each line lasts kConversationLineMs, so two and a half line lengths after the start give
        // index 2, the third line. A start time still ahead counts as 0.
        const auto k = static_cast<std::size_t>(std::max(0, gameTime() - talk.startMs) / kConversationLineMs);
        // Past the end the last line stays up for as long as the conversation is going on.
        const ConversationLine& line = talk.lines[std::min(k, talk.lines.size() - 1)];
        std::string text = line.subtitle;
        if (const std::string* own = findLabel(labelHash(line.subtitle))) text = *own;
        // Loaded text blocks are searched last, so their words win over the label's text, and that
        // wins over the bare label name.
        for (const auto& [name, block] : phone.textBlocks) {
            for (const auto& [label, words] : block.labels) {
                if (label == line.subtitle) text = words;
            }
        }
        panel.spoken = text;
    }
}

// The latest call of each method of a movie, oldest first, at most `limit` of them.
std::vector<std::string> lastMethodCalls(int movie, std::size_t limit) {
    const auto& calls = movieCalls(movie);
    std::vector<std::string> seen, lines;
    // Going backwards, the first call met of a method is its latest. Calls A, B, A, C with a limit
    // of 2 give C, then A, and the reversal below turns that into A, C.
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

namespace {

// A game text as drawn: layout codes taken out, "~n~" a line break, a button code by its control's
// name; the colour codes and "~h~" taken out too, or kept as style switches.
std::string screenText(const std::string& text, bool styled) {
    // The colour codes of gameTextColour plus s and h, which Canvas handles while drawing. A code
    // missing here would be dropped from styled text.
    static const std::string kStyleCodes = "rgbyopcmuwsh";
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '~') {
            const std::size_t close = text.find('~', i + 1);
            // A tilde without a partner, or with more than 47 characters before the next one, is
            // an ordinary character and is drawn.
            if (close != std::string::npos && close - i <= 48) {
                const std::string code = text.substr(i + 1, close - i - 1);
                if (code == "n") {
                    out += '\n';
                } else if (code.rfind("INPUT_", 0) == 0) {  // a button, shown by its control's name
                    // "INPUT_" is six characters, so INPUT_CONTEXT shows as [CONTEXT].
                    out += "[" + code.substr(6) + "]";
                } else if (styled && code.size() == 1 && kStyleCodes.find(code[0]) != std::string::npos) {
                    out += kStyleSwitch;
                    out += code[0];
                }
                // Jumps to the closing tilde, and the loop's own step goes past it. Codes that
                // matched no branch vanish here without a trace.
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace

std::string plainScreenText(const std::string& text) { return screenText(text, false); }
std::string styledScreenText(const std::string& text) { return screenText(text, true); }

// Builds the text anew from the format and the components instead of using t.text, so an opening
// label that is missing shows by its name.
std::string pictureText(const ScreenText& t) {
    std::string out;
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
    // A copy, so the texts rewritten below leave the world's own record of the frame as it was.
    picture.screen = currentScreen();
    // Labels the run gave no text show by name (or by hash where only the hash was sent).
    for (ScreenText& t : picture.screen.helpTexts) t.text = pictureText(t);
    for (ScreenText& t : picture.screen.subtitles) t.text = pictureText(t);
    for (PlacedText& t : picture.screen.texts) t.text.text = pictureText(t.text);
    // Comes before blips and things are gathered, as their offsets are taken from this position.
    // Without a player ped the fields keep their defaults.
    if (const Entity* me = findEntity(w.playerPed)) {
        picture.playerX = me->position.x;
        picture.playerY = me->position.y;
        picture.playerZ = me->position.z;
        picture.playerHeading = me->rotation.z;
    }
    const Fade& fade = w.fade;
    // At least 1, so a fade that starts and ends at the same time does not divide by zero.
    const double length = std::max(1, fade.endMs - fade.startMs);
    const double progress = std::clamp((gameTime() - fade.startMs) / length, 0.0, 1.0);
    // For a fade from 1000 to 2000 ms, the time 1250 gives a progress of 0.25: darkness 0.25 on
    // the way out and 0.75 on the way in.
    picture.darkness = fade.towardsOut ? progress : 1.0 - progress;
    // A fade-in of no length has a progress of 0 at the moment it ends and would come out fully
    // black without this.
    if (!fade.towardsOut && gameTime() >= fade.endMs) picture.darkness = 0;

    const bool hudHiddenThisFrame = screenSettings().hudHiddenFrame == picture.frame;
    picture.hudShown = w.playerState.hudShown && !hudHiddenThisFrame;
    // The radar is part of the HUD, so hiding the HUD, even for this one frame, hides it too.
    picture.radarShown = picture.hudShown && w.playerState.radarShown;
    // Without the stat, cash keeps its default; drawFramePicture leaves out amounts below zero.
    if (auto it = w.playerState.stats.find(kCashStatMichael); it != w.playerState.stats.end())
        picture.cash = it->second;

    for (const auto& [handle, blip] : w.blips) {
        if (blip.display == 0 || blip.alpha <= 0) continue;
        Vec3 at = blip.position;
        // A blip on an entity goes where the entity is now, not where the blip was made. If the
        // entity is gone, the blip is left out.
        if (blip.entity != 0) {
            const Entity* e = findEntity(blip.entity);
            if (!e) continue;
            at = e->position;
        }
        picture.blips.push_back(
            RadarBlip{offsetFromPlayer(at, picture), blip.sprite, blip.colour, blip.alpha, blip.route});
    }
    for (const auto& [handle, e] : w.entities) {
        // The player has a mark of their own in the middle. Pickups are skipped because each also
        // stands in the world as an object, which is drawn.
        if (handle == w.playerPed || e.kind == EntityKind::Pickup) continue;
        const Offset at = offsetFromPlayer(e.position, picture);
        if (std::abs(at.east) > kNearbyMetres || std::abs(at.north) > kNearbyMetres) continue;
        const auto kind = e.kind == EntityKind::Ped       ? NearbyThing::Kind::Ped
                          : e.kind == EntityKind::Vehicle ? NearbyThing::Kind::Vehicle
                                                          : NearbyThing::Kind::Object;
        picture.nearby.push_back(NearbyThing{at, kind, e.health <= 0});
    }
    picture.wantedStars = pedState().wantedLevel;
    for (const auto& [handle, movie] : w.movies) {
        // A movie belongs in the picture only if the script drew it over the full screen in this
        // very frame; one that is merely loaded does not show.
        if (movie.released || movie.fullScreenFrame != picture.frame) continue;
        if (movie.name == "MIDSIZED_MESSAGE") {  // a title card: its latest message, drawn as text
            const auto& calls = movieCalls(handle);
            // Searched from the end for the latest message. A card movie that has had no such call
            // adds nothing.
            for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
                if (it->method != "SHOW_SHARD_MIDSIZED_MESSAGE") continue;
                TitleCardText card;
                if (!it->args.empty()) card.title = argumentText(it->args[0]);
                if (it->args.size() > 1) card.strap = argumentText(it->args[1]);
                picture.titleCards.push_back(std::move(card));
                break;
            }
            // Keeps a title card from also becoming a panel with a list of calls.
            continue;
        }
        Panel panel;
        panel.title = movie.name;
        if (movie.name == "BIKER_BUSINESSES") {
            readAppMovie(handle, panel);
        } else {
            panel.lines = lastMethodCalls(handle, 10);
        }
        picture.panels.push_back(std::move(panel));
    }
    // The phone needs both a handset and a draw in this frame, so a phone that is out but not
    // drawn stays off the picture.
    if (w.phone.handset.phoneType >= 0 && w.phone.handset.drawnFrame == picture.frame) {
        const Movie* movie = nullptr;
        auto it = w.movies.find(w.phone.handset.drawnMovie);
        // When the drawn movie is not in the list, the title is just "phone"; the call is read by
        // its handle either way.
        if (it != w.movies.end()) movie = &it->second;
        Panel panel;
        panel.title = "phone" + (movie ? ": " + movie->name : std::string());
        readPhone(w.phone.handset.drawnMovie, panel);
        picture.panels.push_back(std::move(panel));
    }
    return picture;
}

Canvas drawFramePicture(const FramePicture& picture) {
    Canvas canvas(kPictureWidth, kPictureHeight, Rgb{58, 74, 60});
    Font& font = Font::standard();
    // Each step paints over the ones before it, so the order of these calls decides what covers
    // what.
    drawWorldView(canvas, picture);
    // The HUD is the game's, under what the script draws: a movie over the whole screen hides it.
    if (picture.radarShown) drawRadar(canvas, picture);
    if (picture.hudShown && picture.cash >= 0) drawCash(canvas, font, picture.cash);
    if (picture.hudShown && picture.wantedStars > 0) drawWantedStars(canvas, font, picture.wantedStars);
    drawFullScreenMovies(canvas, font, picture);
    drawTitleCards(canvas, font, picture);
    // Sprites and rectangles come before the texts, so a script's background box lies behind its
    // words and above a full-screen movie.
    drawScreenShapes(canvas, picture.screen);
    drawPlacedTexts(canvas, font, picture.screen);
    std::string spoken;
    for (const Panel& panel : picture.panels) {
        if (panel.isPhone) drawPhone(canvas, font, panel);
        // The spoken line belongs with the subtitles, so it is passed on to be stacked under them
        // instead of being drawn on the phone.
        if (panel.isPhone && !panel.spoken.empty()) spoken = panel.spoken;
    }
    drawHelpAndSubtitles(canvas, font, picture.screen, spoken);
    // Comes last so that the fade covers the HUD, the movies and the texts alike.
    if (picture.darkness > 0) canvas.darken(picture.darkness);
    return canvas;
}

// Frame number and game time are left out, so two frames that show the same things give the same
// text and can be compared by it.
std::string describeFramePicture(const FramePicture& p) {
    std::ostringstream out;
    // The stream prints six significant digits, so a smaller move of the player leaves the text
    // unchanged.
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
    for (const RadarBlip& b : p.blips)
        out << "blip:" << b.at.east << ',' << b.at.north << ',' << b.colour << ',' << b.alpha << ',' << b.route << ';';
    // The kind is written as its number, so reordering the enum would change the text of the same
    // picture.
    for (const NearbyThing& t : p.nearby)
        out << "near:" << t.at.east << ',' << t.at.north << ',' << static_cast<int>(t.kind) << t.dead << ';';
    for (const Panel& panel : p.panels) {
        out << "panel:" << panel.title << '|' << panel.status << '|' << panel.spoken;
        for (const std::string& line : panel.lines) out << '|' << line;
        // The app's data is written only for a panel that is an app, so other panels do not carry
        // a row of default values.
        if (panel.isApp) {
            const AppScreen& a = panel.app;
            out << "|app:" << a.playerName << ',' << a.business << a.setUp << ',' << a.caption << ',' << a.product
                << ',' << a.supplies << ',' << a.earnings << ',' << a.raids << ',' << a.sales << ',' << a.supplyPrice
                << ',' << a.resupplyPercent << ',' << a.losSantosPercent << ',' << a.blainePercent << ','
                << a.productionOffered;
            for (const AppUpgradeRow& u : a.upgrades)
                out << "|upgrade:" << u.id << ',' << u.label << ',' << u.price << ',' << u.available;
            for (const AppBuyerRow& b : a.buyers)
                out << "|buyer:" << b.id << ',' << b.details << ',' << b.goods << ',' << b.value << ',' << b.open;
        }
        if (panel.isPhone) {
            const PhoneScreen& ph = panel.phone;
            out << "|phone:" << ph.caller << ',' << ph.picture << ',' << ph.statusLabel << ',' << ph.clock;
            for (const SoftKey& k : ph.keys)
                out << "|key:" << k.position << ',' << k.enabled << ',' << k.icon << ',' << k.label;
        }
        // Checked by the flag and not by the message: a hidden overlay leaves its old text in the
        // panel.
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
