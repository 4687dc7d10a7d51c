// Timer-bar rows as the game draws them: sprites, rectangles and texts at their places, the
// loading-prompt offset, fills and dividers; markers and blip removal.
#include "ui/widget_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "business/business_state.h"
#include "host/script_state.h"
#include "sim_fixture.h"
#include "ui/blips_markers.h"
#include "world/world.h"

namespace {

namespace n = bm::native;

// The tests put rows in the list themselves; the fixture only spares them the two-step draw that
// the streamed textures make necessary.
class WidgetRows : public SimTest {
protected:
    // Draws once so the row textures get requested, lets them load, then draws the frame looked at.
    const sim::ScreenFrame& drawLoaded() {
        // This first draw finds the dictionary not yet loaded, so it does no more than request it;
        // a test that looked at the screen here would see no sprites.
        bm::drawRows();
        // Waits exactly as long as the simulated world takes to load an asset, so the next draw
        // finds the textures ready whatever delay the world is set to.
        session.runFrames(session.world().loadDelayFrames);
        bm::drawRows();
        return sim::currentScreen();
    }
};

TEST_F(WidgetRows, FractionsAreClampedAndNaNGivesAnEmptyBar) {
    // Pairs of the value put in and the fraction expected. NaN is listed because it fails ordinary
    // comparisons, so a plain clamp could let it through into the bar's width.
    const std::pair<double, double> cases[] = {
        {1.5, 1.0}, {1.0, 1.0}, {0.5, 0.5}, {0.0, 0.0}, {-0.2, 0.0}, {std::numeric_limits<double>::quiet_NaN(), 0.0}};
    for (const auto& [in, fraction] : cases) {
        bm::WidgetRow row = bm::makeRow(bm::kRowProgressBar, "SUPPLIES");
        // The returned centre is the x at which the fill has to be drawn so that its left edge
        // stays at 0.8785 however full the bar is.
        const double centre = bm::setRowFraction(row, in);
        EXPECT_EQ(row.fraction, fraction) << in;
        // A full bar is 0.069 wide. For 0.5 the fill is 0.0345 wide and its centre lies at 0.01725
        // + 0.8785 = 0.89575; for 1.5, clamped to 1, the centre is 0.913, the middle of the whole
        // bar.
        EXPECT_DOUBLE_EQ(row.fillWidth, fraction * 0.069) << in;
        EXPECT_DOUBLE_EQ(centre, fraction * 0.069 * 0.5 + 0.8785) << in;
        // Compared exactly, since the row must keep the very figure that was returned and not one
        // worked out a second time.
        EXPECT_EQ(row.fillCentre, centre);
    }
}

TEST_F(WidgetRows, NothingIsDrawnUntilTheTexturesHaveLoaded) {
    bm::drawRows();
    EXPECT_EQ(session.calls().size(), 0u);  // an empty list costs nothing

    bm::WidgetRow row = bm::makeRow(bm::kRowTextLine, "PRODUCT");
    bm::appendRow(row);
    bm::drawRows();
    // The whole call list is compared, so this also proves that no drawing native runs while the
    // textures are missing: the load check comes first, then the request.
    EXPECT_EQ(session.calls().hashes(),
              (std::vector<std::uint64_t>{n::HAS_STREAMED_TEXTURE_DICT_LOADED, n::REQUEST_STREAMED_TEXTURE_DICT}));
    const auto request = session.calls().last(n::REQUEST_STREAMED_TEXTURE_DICT);
    EXPECT_EQ(request->text(0), "timerbars");
    EXPECT_EQ(request->i(1), 0);
    EXPECT_TRUE(sim::currentScreen().sprites.empty());

    const sim::ScreenFrame& screen = drawLoaded();
    // A text line has a background and no bar, hence one sprite but two texts, the title and then
    // the value.
    ASSERT_EQ(screen.sprites.size(), 1u);
    EXPECT_EQ(screen.sprites[0].dictionary, "timerbars");
    EXPECT_EQ(screen.sprites[0].texture, "all_black_bg");
    EXPECT_EQ(screen.hiddenHudComponents, (std::vector<int>{6, 7, 8, 9}));
    ASSERT_EQ(screen.texts.size(), 2u);
    EXPECT_EQ(screen.texts[0].text.text, "PRODUCT");
    EXPECT_EQ(screen.texts[1].text.text, "A");  // made with "NO_TEXT"
    EXPECT_TRUE(screen.texts[0].alignment.set);
    EXPECT_EQ(screen.texts[0].alignment.horizontal, 82);
    EXPECT_EQ(screen.texts[0].alignment.vertical, 66);
    EXPECT_FLOAT_EQ(screen.texts[0].alignment.w, 0.952f);
    EXPECT_FLOAT_EQ(screen.texts[0].alignment.h, 0.949f);
    EXPECT_FALSE(session.world().alignment.set);  // reset after the rows

    // The row is already in the list when its value changes; the next draw shows the new text
    // without the row being appended again.
    bm::setRowValue(row, "$1,305,000");
    EXPECT_EQ(drawLoaded().texts[1].text.text, "$1,305,000");

    // Once loaded the textures are not asked for again (nothing releases them); with the whole HUD
    // hidden in the frame anyway, the HUD parts under the rows are not hidden one by one.
    session.runFrames(1);
    // Marks the end of the log so far, so that the loop below looks at the calls of this one draw
    // and not at the load checks made earlier.
    const std::size_t from = session.calls().size();
    bm::drawRows(true);
    const sim::ScreenFrame& app = sim::currentScreen();
    EXPECT_EQ(app.sprites.size(), 1u);
    EXPECT_TRUE(app.hiddenHudComponents.empty());
    for (std::size_t k = from; k < session.calls().size(); ++k) {
        EXPECT_NE(session.calls().at(k).hash(), n::HAS_STREAMED_TEXTURE_DICT_LOADED);
        EXPECT_NE(session.calls().at(k).hash(), n::HIDE_HUD_COMPONENT_THIS_FRAME);
    }
}

// A text line, then a thin progress bar with four dividers, a highlight and a fill.
TEST_F(WidgetRows, RowPositionsWithAndWithoutTheLoadingPrompt) {
    // The text line goes in first and so takes the lowest place; the bar is stacked above it.
    // Screen y grows downwards, which is why later rows have smaller figures.
    bm::WidgetRow line = bm::makeRow(bm::kRowTextLine, "SUPPLIES", "75%");
    bm::WidgetRow bar = bm::makeRow(bm::kRowProgressBar, "PRODUCT");
    bar.thin = true;
    bar.dividers = 4;
    bar.highlightColour = bm::Colour{200, 50, 50, 180};
    bm::setRowFraction(bar, 0.5);
    bm::appendRow(line);
    bm::appendRow(bar);

    // Both rounds draw the same two rows: they stay in the list from one draw to the next, and
    // only the prompt changes.
    for (const bool prompt : {false, true}) {
        session.world().playerState.loadingPromptShown = prompt;
        const sim::ScreenFrame& s = drawLoaded();
        // The prompt lifts the whole stack by 0.036. The bar's base y1 lies one full row of 0.0399
        // above, at 0.8831 without the prompt and 0.8471 with it.
        const double y0 = prompt ? 0.887 : 0.923;
        const double y1 = y0 - 0.0399;

        // The order counts as well as the number: the highlight is drawn before the black
        // background of the same row, which is laid over it.
        ASSERT_EQ(s.sprites.size(), 3u);  // line background, bar highlight, bar background
        EXPECT_FLOAT_EQ(s.sprites[0].x, 0.874f);
        EXPECT_FLOAT_EQ(s.sprites[0].y, static_cast<float>(y0 + 0.008));
        EXPECT_FLOAT_EQ(s.sprites[0].w, 0.165f);
        EXPECT_FLOAT_EQ(s.sprites[0].h, 0.035f);
        EXPECT_EQ(s.sprites[0].colour, (sim::Colour{255, 255, 255, 140}));
        EXPECT_EQ(s.sprites[1].texture, "all_white_bg");
        EXPECT_EQ(s.sprites[1].colour, (sim::Colour{200, 50, 50, 180}));
        // A thin row has a lower background, 0.028 instead of 0.035, and its centre is set 0.012
        // below the row's base instead of 0.008.
        EXPECT_FLOAT_EQ(s.sprites[1].y, static_cast<float>(y1 + 0.012));
        EXPECT_FLOAT_EQ(s.sprites[1].h, 0.028f);
        EXPECT_EQ(s.sprites[2].texture, "all_black_bg");
        EXPECT_FLOAT_EQ(s.sprites[2].y, s.sprites[1].y);

        ASSERT_EQ(s.texts.size(), 3u);  // line title and value, bar title
        EXPECT_FLOAT_EQ(s.texts[0].y, static_cast<float>(y0));
        EXPECT_FLOAT_EQ(s.texts[0].style.scale, 0.288f);
        EXPECT_FLOAT_EQ(s.texts[0].style.wrapEnd, 0.867f);
        // The value is set in larger type than the title, so it starts 0.011 higher to sit level
        // with it.
        EXPECT_FLOAT_EQ(s.texts[1].y, static_cast<float>(y0 - 0.011));
        EXPECT_FLOAT_EQ(s.texts[1].style.scale, 0.494f);
        EXPECT_FLOAT_EQ(s.texts[1].style.wrapEnd, 0.95f);
        EXPECT_EQ(s.texts[1].text.text, "75%");
        EXPECT_FLOAT_EQ(s.texts[2].y, static_cast<float>(y1 + 0.002));
        for (const auto& t : s.texts) {
            EXPECT_FLOAT_EQ(t.x, 0.795f);
            EXPECT_EQ(t.style.justification, 2);
            EXPECT_EQ(t.style.colour, (sim::Colour{240, 240, 240, 255}));
        }

        ASSERT_EQ(s.rectangles.size(), 6u);  // background, fill, four dividers
        for (const auto& r : s.rectangles) {
            EXPECT_FLOAT_EQ(r.y, static_cast<float>(y1 + 0.012));
            EXPECT_FLOAT_EQ(r.h, 0.011f);
        }
        // Centre 0.913 and width 0.069 put the bar's left edge at 0.8785, the same edge from which
        // the fill and the dividers are measured.
        EXPECT_FLOAT_EQ(s.rectangles[0].x, 0.913f);
        EXPECT_FLOAT_EQ(s.rectangles[0].w, 0.069f);
        EXPECT_EQ(s.rectangles[0].colour, (sim::Colour{155, 155, 155, 140}));
        EXPECT_FLOAT_EQ(s.rectangles[1].x, static_cast<float>(0.5 * 0.069 * 0.5 + 0.8785));
        EXPECT_FLOAT_EQ(s.rectangles[1].w, static_cast<float>(0.5 * 0.069));
        EXPECT_EQ(s.rectangles[1].colour, (sim::Colour{240, 240, 240, 140}));
        // Four dividers cut the bar into five equal parts of 0.0138, so they stand at 0.8923,
        // 0.9061, 0.9199 and 0.9337. Rectangles 0 and 1 are the background and the fill, hence the
        // index 1 + i.
        for (int i = 1; i <= 4; ++i) {
            const auto& divider = s.rectangles[static_cast<std::size_t>(1 + i)];
            EXPECT_FLOAT_EQ(divider.x, static_cast<float>(0.8785 + 0.069 * i / 5.0)) << i;
            EXPECT_FLOAT_EQ(divider.w, 0.0015f);
            EXPECT_EQ(divider.colour, (sim::Colour{0, 0, 0, 255}));
        }
    }
}

TEST_F(WidgetRows, ThinLinesDrawModesHiddenRowsAndLabels) {
    sim::addLabel("BIKER_WH_3B", "Warehouse");
    bm::WidgetRow hidden = bm::makeRow(bm::kRowTextLine, "HIDDEN");
    // An invisible row takes no place at all: the thin row appended after it is expected at the
    // base position 0.923.
    hidden.visible = false;
    // 120 characters are more than one text component takes here; the checks below expect two
    // components that join up to the whole value again.
    bm::WidgetRow thin = bm::makeRow(bm::kRowTextLine, "BIKER_WH_3B", std::string(120, 'v'));
    thin.thin = true;
    bm::setRowTitle(thin, "BIKER_WH_3B", true);
    bm::WidgetRow titleOnly = bm::makeRow(bm::kRowProgressBar, "");
    bm::setRowTitleLabel(titleOnly, sim::labelHash("BIKER_WH_3B"));
    titleOnly.drawMode = 1;
    bm::WidgetRow none = bm::makeRow(bm::kRowTextLine, "NONE");
    none.drawMode = 0;
    bm::WidgetRow last = bm::makeRow(bm::kRowTextLine, "LAST", "1");
    // Five texts are expected from the five rows: title and value of the thin row, the title of
    // the bar, and title and value of the last row.
    for (bm::WidgetRow* row : {&hidden, &thin, &titleOnly, &none, &last}) bm::appendRow(*row);

    const sim::ScreenFrame& s = drawLoaded();
    ASSERT_EQ(s.texts.size(), 5u);
    EXPECT_EQ(s.texts[0].text.format, "BIKER_WH_3B");  // a label by name opens the command itself
    EXPECT_EQ(s.texts[0].text.text, "Warehouse");
    EXPECT_FLOAT_EQ(s.texts[0].y, static_cast<float>(0.923 + 0.002));
    EXPECT_EQ(s.texts[1].text.format, "jamyfafi");  // the long value in pieces
    EXPECT_EQ(s.texts[1].text.components.size(), 2u);
    EXPECT_EQ(s.texts[1].text.text, std::string(120, 'v'));
    EXPECT_FLOAT_EQ(s.texts[1].y, static_cast<float>(0.923 - 0.0045));
    EXPECT_FLOAT_EQ(s.texts[1].style.scale, 0.425f);
    EXPECT_EQ(s.texts[2].text.format, "STRING");  // a label by hash
    EXPECT_EQ(s.texts[2].text.text, "Warehouse");
    // A thin row moves the next one up by 0.0319 instead of 0.0399, so this title stands at
    // 0.8911.
    EXPECT_FLOAT_EQ(s.texts[2].y, static_cast<float>(0.923 - 0.0319));
    EXPECT_TRUE(s.rectangles.empty());  // drawMode 1: no bar
    // drawMode 0 draws nothing but keeps its place.
    EXPECT_EQ(s.texts[3].text.text, "LAST");
    EXPECT_FLOAT_EQ(s.texts[3].y, static_cast<float>(0.923 - 0.0319 - 0.0399 - 0.0399));
    // One background each for the thin row, the title-only bar and the last row.
    EXPECT_EQ(s.sprites.size(), 3u);

    bm::clearRows();
    const std::size_t from = session.calls().size();
    bm::drawRows();
    // With the list empty not even the load check is made.
    EXPECT_EQ(session.calls().size(), from);
}

TEST_F(WidgetRows, TheScriptDrawsRowsOutsideTheEntrySequence) {
    session.start();
    session.runFrames(2);
    bm::business().valid = true;
    bm::WidgetRow row = bm::makeRow(bm::kRowTextLine, "SUPPLIES", "50");
    bm::appendRow(row);
    session.runFrames(4);
    EXPECT_EQ(session.lastScreen().texts.size(), 2u);
    // (The tour's end lasts one frame and passes inside before the rows would be drawn.)
    for (const int state : {bm::state::kTourFirstShot, bm::state::kTourSecondShot, bm::state::kTourThirdShot}) {
        // The state is written straight into the runtime, so each shot is tested for one frame
        // without playing the tour. The row stays in the list meanwhile.
        bm::runtime().scriptState = state;
        session.runFrames(1);
        EXPECT_TRUE(session.lastScreen().texts.empty()) << state;
    }
    // The same row comes back without being appended again, which shows that the tour states held
    // back the drawing and did not clear the list.
    bm::runtime().scriptState = bm::state::kInside;
    session.runFrames(1);
    EXPECT_EQ(session.lastScreen().texts.size(), 2u);
}

TEST_F(WidgetRows, MarkersAndBlipRemoval) {
    bm::drawMarker(bm::Vector3(10, 20, 29.5f), 0.5f, 0.5f, bm::Colour{240, 50, 50, 150});
    ASSERT_EQ(sim::currentScreen().markers.size(), 1u);
    const sim::Marker& m = sim::currentScreen().markers[0];
    EXPECT_EQ(m.type, 1);
    EXPECT_EQ((std::vector<float>{m.position[0], m.position[1], m.position[2]}), (std::vector<float>{10, 20, 29.5f}));
    EXPECT_EQ((std::vector<float>{m.direction[0], m.direction[1], m.direction[2]}), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ((std::vector<float>{m.rotation[0], m.rotation[1], m.rotation[2]}), (std::vector<float>{0, 180, 0}));
    EXPECT_EQ((std::vector<float>{m.scale[0], m.scale[1], m.scale[2]}), (std::vector<float>{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(m.colour, (sim::Colour{240, 50, 50, 150}));
    EXPECT_FALSE(m.bob);
    EXPECT_TRUE(m.faceCamera);
    EXPECT_EQ(m.p19, 2);
    EXPECT_FALSE(m.rotate);
    const auto call = session.calls().last(n::DRAW_MARKER);
    // Both texture arguments are read as raw slots, since a null pointer has no text to compare.
    EXPECT_EQ(call->slot(21), 0u);  // no texture dictionary
    EXPECT_EQ(call->slot(22), 0u);
    EXPECT_EQ(call->i(23), 0);

    // Made through the native itself, so that the calls logged after this point belong to
    // removeBlip alone.
    const int blip = bm::invoke<int>(n::ADD_BLIP_FOR_COORD, 1.0f, 2.0f, 3.0f);
    const std::size_t from = session.calls().size();
    bm::removeBlip(blip);
    EXPECT_EQ(session.calls().hashes(from),
              (std::vector<std::uint64_t>{n::SET_BLIP_SPRITE, n::SET_BLIP_ALPHA, n::SET_BLIP_ROUTE, n::SET_BLIP_DISPLAY,
                                          n::REMOVE_BLIP}));
    // The first four calls get the handle and a 0. REMOVE_BLIP, the fifth, is left out because it
    // takes a pointer to the handle and not the handle.
    for (std::size_t k = from; k < from + 4; ++k) {
        EXPECT_EQ(session.calls().at(k).i(0), blip);
        EXPECT_EQ(session.calls().at(k).i(1), 0);
    }
    EXPECT_FALSE(session.world().blips.count(blip));
}

}  // namespace
