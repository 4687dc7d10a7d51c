// The pictures of the screen: a few pixels that must hold when a fixed screen record is drawn,
// and the frames a run writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <sstream>

#include "host/label_text.h"
#include "pictures/frame_picture.h"
#include "pictures/frame_recorder.h"
#include "scenarios/scenario.h"
#include "script_host/host.h"
#include "session/transcript.h"
#include "sim_fixture.h"
#include "ui/on_screen_text.h"
#include "world/movies.h"
#include "world/ped_state.h"
#include "world/world.h"

namespace {

using sim::pictures::Canvas;
using sim::pictures::FramePicture;
using sim::pictures::Rgb;

// Draws made-up screen records to a canvas and probes single pixels, then checks how a running
// session is captured and written out as pictures with a contact sheet. FramePicture is the link:
// tests fill it by hand or take it from the simulated world, and drawFramePicture turns it into
// pixels. The recorder tests hook the end of each frame, run a session and call finish before
// reading the files. Coordinates in a record are fractions of a 1280 by 720 screen. This colour is
// the bare background, expected wherever nothing is drawn.
constexpr Rgb kGround{58, 74, 60};

// A timer-bar meter as the plug-in draws it: the back bar across the row, the fill from its left
// edge to the fraction.
FramePicture meterAt(double fraction) {
    FramePicture p;
    p.radarShown = p.hudShown = false;
    // The left edge is the bar's centre minus half its width: 0.913 - 0.0345 = 0.8785.
    const float left = 0.8785f, width = 0.069f, y = 0.935f, f = static_cast<float>(fraction);
    p.screen.rectangles.push_back(sim::Rectangle{0.913f, y, width, 0.011f, {80, 80, 80, 255}, {}});
    // A rectangle is given by its centre, so the fill's centre moves with its width to keep the
    // left edge fixed. At 0.5 the fill is 0.0345 wide, centred at 0.89575, and runs from 0.8785 to
    // 0.913. It is pushed after the back bar so that it is drawn on top.
    p.screen.rectangles.push_back(sim::Rectangle{left + f * width / 2, y, f * width, 0.011f, {240, 200, 80, 255}, {}});
    return p;
}

TEST(FramePictures, MeterFillEndsWhereItsFractionSays) {
    for (const double fraction : {0.25, 0.5, 0.9}) {
        SCOPED_TRACE(fraction);
        const Canvas c = sim::pictures::drawFramePicture(meterAt(fraction));
        const int row = static_cast<int>(0.935 * 720);
        // At fraction 0.5 the fill ends at 0.913 * 1280 = 1168.64, so pixel 1166 must be fill and
        // 1170 back bar. Staying two pixels off the edge keeps rounding out of the result.
        const double end = (0.8785 + fraction * 0.069) * 1280;
        EXPECT_EQ(c.pixel(static_cast<int>(end) - 2, row), (Rgb{240, 200, 80})) << "inside the fill";
        EXPECT_EQ(c.pixel(static_cast<int>(end) + 2, row), (Rgb{80, 80, 80})) << "past the fill";
        EXPECT_EQ(c.pixel(static_cast<int>(0.8785 * 1280) + 1, row), (Rgb{240, 200, 80})) << "the fill's left edge";
        EXPECT_EQ(c.pixel(static_cast<int>(0.8785 * 1280) - 3, row), kGround) << "left of the bar";
    }
}

TEST(FramePictures, HelpBoxTopLeftSubtitleAtTheBottom) {
    FramePicture p;
    p.radarShown = p.hudShown = false;
    sim::ScreenText help;
    help.format = "STRING";
    help.text = "Press ~INPUT_CONTEXT~ to use the computer.";
    p.screen.helpTexts.push_back(help);
    const Canvas quiet = sim::pictures::drawFramePicture(p);
    // Black at alpha 190 lets 65/255 of the ground through: 58, 74 and 60 become about 15, 19 and
    // 15.
    EXPECT_EQ(quiet.pixel(24, 24), (Rgb{15, 19, 15})) << "the box, black at alpha 190 over the ground";
    EXPECT_EQ(quiet.pixel(420, 24), kGround) << "right of the box";
    EXPECT_EQ(quiet.pixel(24, 120), kGround) << "below a one-line box";

    sim::ScreenText subtitle;
    subtitle.format = "STRING";
    subtitle.text = "Deliver the van to the warehouse.";
    p.screen.subtitles.push_back(subtitle);
    const Canvas withSubtitle = sim::pictures::drawFramePicture(p);
    // Bright pixels are counted over an area instead of probing one, so the exact shape and place
    // of the letters do not matter. The ground's red is only 58, far below the limit of 200.
    int lit = 0;
    for (int x = 440; x < 840; ++x)
        for (int y = 610; y < 665; ++y) lit += withSubtitle.pixel(x, y).r > 200;
    EXPECT_GT(lit, 100) << "white subtitle letters low in the middle";
    // Control tokens are turned into a readable name in brackets, as a picture has no button icon
    // to show.
    EXPECT_EQ(sim::pictures::plainScreenText(help.text), "Press [CONTEXT] to use the computer.");
}

TEST(FramePictures, FadedOutFrameIsDarkAndHudFollowsItsFlags) {
    FramePicture p = meterAt(0.5);
    p.hudShown = p.radarShown = true;
    p.cash = 250000;
    const Canvas shown = sim::pictures::drawFramePicture(p);
    EXPECT_NE(shown.pixel(130, 520), kGround) << "the radar's edge";
    p.darkness = 1.0;
    const Canvas dark = sim::pictures::drawFramePicture(p);
    // The points are spread over what was drawn before: (1160, 673) lies in the meter's fill and
    // (130, 600) on the radar, so the darkness has to cover those too.
    for (const auto& [x, y] : {std::pair{5, 5}, {640, 360}, {1160, 673}, {130, 600}, {1270, 40}})
        EXPECT_EQ(dark.pixel(x, y), (Rgb{0, 0, 0})) << x << "," << y;
    // Darkness goes back to zero first, otherwise a black pixel could not tell whether the radar
    // was left out.
    p.darkness = 0;
    p.hudShown = p.radarShown = false;
    EXPECT_EQ(sim::pictures::drawFramePicture(p).pixel(130, 520), kGround) << "no radar while the HUD is hidden";
}

TEST(FramePictures, FarOffOrNotANumberCoordinatesAreClippedAway) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Each value goes into every kind of shape in turn. Converting a NaN or a float beyond the
    // integer range to an integer is undefined in C++, so such values must be dealt with before
    // they become pixel positions.
    for (const float v : {nan, inf, -inf, 1e30f, -1e30f}) {
        SCOPED_TRACE(v);
        FramePicture p = meterAt(0.5);
        p.hudShown = p.radarShown = true;
        p.playerX = p.playerY = p.playerHeading = v;
        // The stray shapes are pure red, so one that spilled over the probed pixels would change
        // their colour.
        p.screen.rectangles.push_back(sim::Rectangle{v, v, v, v, {255, 0, 0, 255}, {}});
        p.screen.sprites.push_back(sim::Sprite{"d", "t", v, 0.5f, 0.1f, v, 0, {255, 0, 0, 255}, {}});
        sim::Marker marker;
        marker.position[0] = marker.position[1] = v;
        marker.scale[0] = marker.scale[1] = 1;
        marker.colour = {255, 0, 0, 255};
        p.screen.markers.push_back(marker);
        sim::PlacedText text;
        text.text.text = "far";
        text.x = text.y = text.style.scale = v;
        p.screen.texts.push_back(text);
        p.blips.push_back(sim::pictures::RadarBlip{{v, v}, 1, 1, 255, true});
        p.nearby.push_back(sim::pictures::NearbyThing{{v, v}, sim::pictures::NearbyThing::Kind::Vehicle, false});
        const Canvas c = sim::pictures::drawFramePicture(p);
        // The player's own position is bad here as well, yet the dot must stay at its fixed place
        // on the radar.
        EXPECT_EQ(c.pixel(130, 600), (Rgb{255, 255, 255})) << "the player's dot on the radar";
        EXPECT_EQ(c.pixel(static_cast<int>(0.89 * 1280), static_cast<int>(0.935 * 720)), (Rgb{240, 200, 80}))
            << "the meter's fill";
    }
}

// How many pixels of a region (the top of the screen by default, clear of the player's dot) hold
// exactly this colour.
int pixelsOf(const Canvas& c, Rgb colour, int left = 0, int top = 0, int right = 1280, int bottom = 250) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) n += c.pixel(x, y) == colour;
    return n;
}

FramePicture placedText(const std::string& text) {
    FramePicture p;
    p.radarShown = p.hudShown = false;
    sim::PlacedText t;
    t.text.format = "STRING";
    t.text.text = text;
    t.x = 0.3f;
    t.y = 0.1f;  // clear of the player's dot
    t.style.scale = 1.5f;
    t.style.colour = {255, 255, 255, 255};
    p.screen.texts.push_back(t);
    return p;
}

// A colour code colours the letters after it in the game's colour for it; "~s~" goes back to the
// text's own colour, "~h~" draws bold; codes take no room.
TEST(FramePictures, TextColourCodesAreDrawnInTheirColours) {
    const struct {
        const char* code;
        Rgb colour;
    } cases[] = {{"r", {224, 50, 50}},  {"g", {114, 204, 114}}, {"b", {93, 182, 229}},  {"y", {240, 200, 80}},
                 {"o", {234, 142, 80}}, {"p", {132, 102, 226}}, {"c", {139, 139, 139}}, {"w", {240, 240, 240}}};
    const Rgb white{255, 255, 255};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const Canvas coloured = sim::pictures::drawFramePicture(placedText(std::string("~") + c.code + "~MMMM"));
        EXPECT_GT(pixelsOf(coloured, c.colour), 100);
        EXPECT_EQ(pixelsOf(coloured, white), 0) << "no letter in the text's own colour";
        const Canvas back = sim::pictures::drawFramePicture(placedText(std::string("~") + c.code + "~MM~s~MM"));
        EXPECT_GT(pixelsOf(back, white), 50) << "~s~ goes back to the text's colour";
    }
    const Canvas plain = sim::pictures::drawFramePicture(placedText("MMMM"));
    const Canvas bold = sim::pictures::drawFramePicture(placedText("~h~MMMM"));
    EXPECT_GT(pixelsOf(bold, white), pixelsOf(plain, white) + 50) << "bold letters are wider";
    EXPECT_EQ(sim::pictures::plainScreenText("Go to the ~y~docks~w~ and ~h~wait~s~."), "Go to the docks and wait.");
}

// The player's dot is under a marker (the door marker stands where the player does), and the HUD
// is under a movie drawn over the whole screen, while what the plug-in draws after it stays on top.
TEST(FramePictures, MarkersCoverThePlayerAndAFullScreenMovieCoversTheHud) {
    FramePicture p;
    sim::Marker door;
    door.scale[0] = door.scale[1] = 1.0f;
    door.colour = {255, 0, 0, 255};
    p.screen.markers.push_back(door);
    EXPECT_EQ(sim::pictures::drawFramePicture(p).pixel(640, 360), (Rgb{255, 0, 0}));

    p = meterAt(0.5);
    p.hudShown = p.radarShown = true;
    p.cash = 250000;
    const Canvas hud = sim::pictures::drawFramePicture(p);
    sim::pictures::Panel app;
    app.title = "BIKER_BUSINESSES";
    app.isApp = true;
    p.panels.push_back(app);
    const Canvas covered = sim::pictures::drawFramePicture(p);
    EXPECT_NE(hud.pixel(130, 520), covered.pixel(130, 520)) << "the radar's edge is under the app";
    EXPECT_EQ(covered.pixel(130, 600), covered.pixel(300, 600)) << "no radar drawn over the app";
    EXPECT_GT(pixelsOf(hud, Rgb{240, 240, 240}, 1000, 10, 1280, 60), 50) << "the cash";
    EXPECT_EQ(pixelsOf(covered, Rgb{240, 240, 240}, 1000, 10, 1280, 60), 0) << "no cash drawn over the app";
    EXPECT_EQ(covered.pixel(static_cast<int>(0.89 * 1280), static_cast<int>(0.935 * 720)), (Rgb{240, 200, 80}))
        << "the meter the plug-in drew after the app";
}

class FrameRecorderTest : public SimTest {};

// The phone as the player sees a call: the caller's name and picture, the state, the soft keys as
// the plug-in set them, and the conversation's line.
TEST_F(FrameRecorderTest, ThePhoneShowsTheCallScreenThePluginFilled) {
    std::ostringstream out, err;
    const auto run = [&](const std::string& text) {
        return sim::runScenarioText(session, text, "p.scenario", out, err);
    };
    session.start();
    session.runFrames(1);
    FramePicture last;  // the picture of the latest frame run
    sim::setFrameEndHook([&] { last = sim::pictures::captureFramePicture(0); });
    const auto phonePanel = [&] {
        for (const auto& panel : last.panels) {
            if (panel.isPhone) return panel;
        }
        return sim::pictures::Panel{};
    };
    ASSERT_TRUE(run("phone ring 0\nwait 5 frames\nexpect phone ringing\n")) << err.str();
    sim::pictures::Panel phone = phonePanel();
    ASSERT_TRUE(phone.isPhone);
    EXPECT_EQ(phone.phone.caller, "LJT");
    EXPECT_EQ(phone.phone.picture, "char_ljt");
    EXPECT_EQ(phone.phone.statusLabel, "CELL_217");
    EXPECT_EQ(phone.status, "ringing");
    const auto keys = [](const sim::pictures::Panel& panel) {
        std::vector<std::string> out;
        for (const auto& k : panel.phone.keys)
            out.push_back(std::to_string(k.position) + (k.enabled ? " on " : " off ") + std::to_string(k.icon) + " " +
                          k.label);
        return out;
    };
    EXPECT_EQ(keys(phone), (std::vector<std::string>{"2 on 5 CELL_203", "3 on 6 CELL_204"}));
    const Canvas ringing = sim::pictures::drawFramePicture(last);
    EXPECT_GT(pixelsOf(ringing, Rgb{80, 190, 90}, 990, 190, 1240, 610), 300) << "the green answer key";

    ASSERT_TRUE(run("phone answer\nwait 5 frames\n")) << err.str();
    phone = phonePanel();
    EXPECT_EQ(phone.status, "connected");
    EXPECT_EQ(phone.phone.statusLabel, "CELL_219");
    EXPECT_EQ(keys(phone), (std::vector<std::string>{"2 off 1 ", "3 on 6 CELL_202"}));
    EXPECT_FALSE(phone.spoken.empty()) << "the line being spoken";
    const Canvas connected = sim::pictures::drawFramePicture(last);
    EXPECT_EQ(pixelsOf(connected, Rgb{80, 190, 90}, 990, 190, 1240, 610), 0) << "no answer key once connected";

    ASSERT_TRUE(run("phone hangup\n")) << err.str();
    phone = phonePanel();
    ASSERT_TRUE(phone.isPhone) << "the phone is still on screen as it goes down";
    EXPECT_EQ(phone.status, "hanging up");
    ASSERT_TRUE(run("phone wait\n")) << err.str();
    EXPECT_FALSE(phonePanel().isPhone) << "put away";
}

// A label the game has no text for reads as one mark wherever the run is shown (the screen
// record the transcript and the expect lines read, and the picture), whether the plug-in sent
// the label itself or composed a text from the game's "NULL" or its own "?"; a real "?" stays.
TEST_F(FrameRecorderTest, AMissingLabelReadsAsOneMarkInThePictureAsInTheTranscript) {
    session.start();
    session.runFrames(1);
    // Each case sends its text between two frames, and the next frame's record is read. The last
    // case holds both a question mark and a word that merely begins with "NULL", and neither may
    // be taken for a missing label.
    const struct {
        const char* name;
        std::function<void()> show;
        const char* shown;
    } cases[] = {
        {"a label hash", [] { bm::showHelpLabel(0x13572468u); }, "<missing text 0x13572468>"},
        {"a name composed", [] { bm::showHelp("~y~" + bm::gameText("NO_SUCH_LABEL") + "~w~ now"); },
         "~y~<missing text NO_SUCH_LABEL>~w~ now"},
        {"a hash composed", [] { bm::showHelp("Go to " + bm::labelText(0x24681357u)); },
         "Go to <missing text 0x24681357>"},
        {"a real question", [] { bm::showHelp("Buy supplies? NULLIFY the deal?"); }, "Buy supplies? NULLIFY the deal?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        session.runFrames(1);
        const auto& help = session.lastScreen().helpTexts;
        ASSERT_EQ(help.size(), 1u);
        EXPECT_EQ(help[0].text, c.shown);
        // The screen record and the picture must give the same words, so a reader can match one
        // with the other.
        EXPECT_EQ(sim::pictures::pictureText(help[0]), c.shown);
    }
    // This text is built by hand and never passes through a frame, so the picture code has to
    // notice the missing label by itself.
    sim::ScreenText named;  // a text command opened with a label name the game lacks
    named.format = "NO_SUCH_FORMAT";
    EXPECT_EQ(sim::pictures::pictureText(named), "<missing text NO_SUCH_FORMAT>");
}

// A movie drawn over the whole screen that has no screen of its own in the pictures is a panel
// with its latest calls; a label name among their texts reads as the text the run gave the label.
TEST_F(FrameRecorderTest, AFullScreenMovieIsAPanelWithItsLatestCallsAndLabelTexts) {
    sim::addLabel("WHOUSE_CONF", "Confirm");
    sim::World& w = sim::world();
    const int handle = w.nextMovie++;
    w.movies[handle] = sim::Movie{"WAREHOUSE", 0, false, 1, sim::currentFrame()};
    sim::MovieArgument message, button;
    message.kind = button.kind = sim::MovieArgument::Kind::Text;
    message.text = "Buy supplies?";
    button.text = "WHOUSE_CONF";
    w.movieCalls.byMovie[handle] = {sim::MovieMethodCall{0, "SHOW_OVERLAY", {message, button}}};
    const FramePicture p = sim::pictures::captureFramePicture(9);
    ASSERT_EQ(p.panels.size(), 1u);
    EXPECT_EQ(p.panels[0].title, "WAREHOUSE");
    EXPECT_EQ(p.panels[0].lines, std::vector<std::string>{"SHOW_OVERLAY(\"Buy supplies?\", \"Confirm\")"});
    w.movies[handle].fullScreenFrame = sim::currentFrame() - 1;
    EXPECT_TRUE(sim::pictures::captureFramePicture(9).panels.empty()) << "not drawn in this frame";
}

// What the player sees of the movies, read from the run's calls: the app's screen and the
// overlay it has up as a dialog with its buttons, a title card as its title and strap, and the
// wanted stars.
TEST_F(FrameRecorderTest, TheAppsOverlayIsADialogATitleCardItsTextAndTheWantedLevelStars) {
    sim::addLabel("WHOUSE_CONF", "Confirm");
    sim::World& w = sim::world();
    auto text = [](const std::string& t) {
        sim::MovieArgument a;
        a.kind = sim::MovieArgument::Kind::Text;
        a.text = t;
        return a;
    };
    // A numeric argument, which the panel's status reports as "screen 5".
    sim::MovieArgument five;
    five.i = 5;
    const int app = w.nextMovie++;
    w.movies[app] = sim::Movie{"BIKER_BUSINESSES", 0, false, 1, sim::currentFrame()};
    // The overlay's first text becomes the message and the rest become buttons. "WHOUSE_CONF" is
    // replaced by its label text, while "Cancel" has no label and stays as it is.
    w.movieCalls.byMovie[app] = {
        sim::MovieMethodCall{0, "showScreen", {five}},
        sim::MovieMethodCall{0, "SHOW_OVERLAY", {text("Buy supplies?"), text("WHOUSE_CONF"), text("Cancel")}}};
    const int card = w.nextMovie++;
    w.movies[card] = sim::Movie{"MIDSIZED_MESSAGE", 0, false, 1, sim::currentFrame()};
    // The colour codes in front of the title and strap must be gone from the captured card.
    w.movieCalls.byMovie[card] = {
        sim::MovieMethodCall{0, "SHOW_SHARD_MIDSIZED_MESSAGE", {text("~w~Business Set-Up"), text("~w~Collect")}}};
    sim::pedState().wantedLevel = 2;

    FramePicture p = sim::pictures::captureFramePicture(9);
    ASSERT_EQ(p.panels.size(), 1u) << "the title card is no panel";
    EXPECT_EQ(p.panels[0].status, "screen 5");
    ASSERT_TRUE(p.panels[0].hasDialog);
    EXPECT_EQ(p.panels[0].dialog.message, "Buy supplies?");
    EXPECT_EQ(p.panels[0].dialog.buttons, (std::vector<std::string>{"Confirm", "Cancel"}));
    ASSERT_EQ(p.titleCards.size(), 1u);
    EXPECT_EQ(p.titleCards[0].title, "Business Set-Up");
    EXPECT_EQ(p.titleCards[0].strap, "Collect");
    EXPECT_EQ(p.wantedStars, 2);
    // The title card is removed from a copy so that it cannot cover the dialog's edge at the
    // probed pixel.
    FramePicture appOnly = p;
    appOnly.titleCards.clear();
    const Canvas drawn = sim::pictures::drawFramePicture(appOnly);
    EXPECT_EQ(drawn.pixel(640, 297), (Rgb{200, 160, 60})) << "the dialog's top edge in the middle of the app";

    // The calls are read in order, so a later hide cancels the overlay shown before it, although
    // the earlier call is still in the list.
    w.movieCalls.byMovie[app].push_back(sim::MovieMethodCall{0, "HIDE_OVERLAY", {}});
    p = sim::pictures::captureFramePicture(9);
    EXPECT_FALSE(p.panels[0].hasDialog) << "hidden again";
}

TEST_F(FrameRecorderTest, WritesChangedFramesAtMostEveryNthAndAContactSheet) {
    const std::string dir = session.path("frames");
    sim::pictures::FrameRecorder recorder(dir, 5);
    // Set before the session starts, so that the first frame is captured too.
    sim::setFrameEndHook([&] { recorder.capture(0); });
    session.start();
    std::ostringstream transcriptOut;
    sim::Transcript transcript(session, transcriptOut);
    transcript.say("said <before> the frames");
    // With a spacing of 5, 200 frames could give 40 pictures. Fewer than 10 shows that unchanged
    // screens are skipped.
    session.runFrames(200);  // outside, nothing owned: the screen settles after the first frames
    transcript.say("said at the end");
    ASSERT_TRUE(recorder.finish());

    const auto& written = recorder.written();
    ASSERT_FALSE(written.empty());
    EXPECT_LT(written.size(), 10u) << "a still screen is not drawn again";
    for (std::size_t i = 1; i < written.size(); ++i) EXPECT_GE(written[i].frame - written[i - 1].frame, 5);

    std::ifstream png(dir + "/" + written.front().file, std::ios::binary);
    std::string head(24, '\0');
    png.read(head.data(), 24);
    EXPECT_EQ(head.substr(1, 3), "PNG");
    // Bytes 16 to 23 of a PNG hold width and height, high byte first: 0x0500 is 1280 and 0x02d0 is
    // 720. The length 8 is given because the text contains zero bytes, which would otherwise end
    // it at once.
    EXPECT_EQ(head.substr(16, 8), std::string("\0\0\x05\x00\0\0\x02\xd0", 8)) << "1280 x 720";
    std::ifstream sheet(dir + "/index.html");
    const std::string html{std::istreambuf_iterator<char>(sheet), std::istreambuf_iterator<char>()};
    for (const auto& w : written) EXPECT_NE(html.find("src=\"" + w.file + "\""), std::string::npos) << w.file;
    EXPECT_NE(html.find("state 0, outside"), std::string::npos);
    // The transcript's lines under the picture of their frame: the first under the first picture,
    // the last (after the screen settled) under the last.
    const std::size_t first = html.find("<li>said &lt;before&gt; the frames</li>");
    ASSERT_NE(first, std::string::npos);
    EXPECT_GT(first, html.find("src=\"" + written[0].file + "\""));
    // A screen that settles at once may leave a single picture, and then there is no second one to
    // compare with.
    if (written.size() > 1) {
        EXPECT_LT(first, html.find("src=\"" + written[1].file + "\""));
    }
    EXPECT_GT(html.find("<li>said at the end</li>"), html.find("src=\"" + written.back().file + "\""));
}

TEST_F(FrameRecorderTest, RelativeDirectoryIsTheOneNamedAndTheLastScreenIsDrawnAtTheEnd) {
    const std::filesystem::path named = std::filesystem::current_path();
    // The spacing of 1000 is longer than the 200 frames run here, so no second picture falls due
    // during the run and only finish can add one.
    sim::pictures::FrameRecorder recorder("frames", 1000);
    std::filesystem::create_directory(session.path("elsewhere"));
    // The working directory changes after the recorder is made. Its relative path must still mean
    // the directory that was current when it was named.
    std::filesystem::current_path(session.path("elsewhere"));  // as the demo road's session does
    sim::setFrameEndHook([&] { recorder.capture(0); });
    session.start();
    session.runFrames(199);
    // Changed just before the last frame, so the final screen differs from the one already
    // written.
    session.world().playerState.stats[sim::kCashStatMichael] = 5000;  // the cash shown changes
    session.runFrames(1);
    ASSERT_TRUE(recorder.finish());
    // The working directory belongs to the whole process, so it is put back for the tests that
    // follow.
    std::filesystem::current_path(named);

    const auto& written = recorder.written();
    ASSERT_EQ(written.size(), 2u) << "the first frame, then the settled screen at the end";
    // Frames count from 0, so the last of the 200 is number 199.
    EXPECT_EQ(written.back().frame, 199);
    for (const auto& w : written) EXPECT_TRUE(std::filesystem::exists(named / "frames" / w.file)) << w.file;
    EXPECT_TRUE(std::filesystem::exists(named / "frames" / "index.html"));
}

}  // namespace
