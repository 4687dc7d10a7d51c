// Scenario line for a progress row of the timer bars (a bar under its title):
//
//     expect bar 40 titled - TRUCK    # a bar filled to 40 % whose title contains "- TRUCK"
//     expect bar none                 # no progress bar on screen
//
// A progress row draws its background rectangle across the whole bar and its fill rectangle
// from the left at the same height; its title is the text drawn just above them.
#include <cmath>
#include <string>
#include <vector>

#include "scenario.h"
#include "world/world.h"

namespace sim {
namespace {

constexpr const char* kUsage = "expect bar PERCENT [titled TEXT] | expect bar none";
constexpr float kTitleAboveBar = 0.012f;

struct ShownBar {
    float percent = 0;
    std::string title;
};

std::vector<ShownBar> barsOn(const ScreenFrame& screen) {
    std::vector<ShownBar> bars;
    const std::vector<Rectangle>& rects = screen.rectangles;
    for (std::size_t k = 0; k + 1 < rects.size(); ++k) {
        const Rectangle& back = rects[k];
        const Rectangle& fill = rects[k + 1];
        if (std::fabs(back.y - fill.y) > 1e-4f || back.w <= 0) continue;
        ShownBar bar;
        bar.percent = fill.w / back.w * 100.0f;
        for (const PlacedText& t : screen.texts) {
            if (std::fabs(t.y - (back.y - kTitleAboveBar)) < 1e-3f) bar.title = t.text.text;
        }
        bars.push_back(bar);
        ++k;
    }
    return bars;
}

const bool registered = [] {
    registerScenarioExpectation("bar", kUsage, [](ScenarioContext& ctx, const ScenarioLine& line) -> std::string {
        const std::vector<ShownBar> bars = barsOn(ctx.session.lastScreen());
        std::string seen;
        for (const ShownBar& b : bars) {
            seen += (seen.empty() ? "" : ", ") + std::to_string(static_cast<int>(std::lround(b.percent))) + " % \"" +
                    b.title + "\"";
        }
        if (seen.empty()) seen = "none";
        if (line.size() == 3 && line.word(2) == "none") {
            return bars.empty() ? std::string() : "expected no progress bar, found " + seen;
        }
        if (line.size() != 3 && (line.size() < 5 || line.word(3) != "titled")) {
            malformedLine(line);
        }
        const float wanted = scenarioFloat(line, 2);
        const std::string title = line.size() >= 5 ? line.rest(4) : std::string();
        for (const ShownBar& b : bars) {
            if (std::fabs(b.percent - wanted) <= 0.5f && b.title.find(title) != std::string::npos) return {};
        }
        return "expected a progress bar at " + line.word(2) + " %" +
               (title.empty() ? "" : " titled \"" + title + "\"") + ", found " + seen;
    });
    return true;
}();

}  // namespace
}  // namespace sim
