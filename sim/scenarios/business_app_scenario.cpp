// Scenario lines for the business app: clicking its buttons, the mouse, the pause menu, and
// checks of the app's screen.
#include <string>

#include "scenario.h"
#include "world/business_app_driver.h"
#include "world/controls.h"
#include "world/frontend.h"
#include "world/world.h"

namespace sim {
namespace {

// Shared wording for the click report and the failed overlay checks. The message and both buttons
// are read only while the overlay is shown.
std::string describe(const AppOverlay& overlay) {
    if (!overlay.shown) return "no overlay";
    return "the overlay \"" + overlay.message + "\" [" + overlay.firstButton + "|" + overlay.secondButton + "]";
}

std::string click(ScenarioContext& ctx, const ScenarioLine& line) {
    int control = 237;
    // Two words use the default control and "click 101 with 24" uses 24. Three words match neither
    // form and are malformed.
    if (line.size() == 4 && line.word(2) == "with") {
        control = scenarioInt(line, 3);
    } else if (line.size() != 2) {
        malformedLine(line);
    }
    const int code = scenarioInt(line, 1);
    // The driver gets a callback that advances the transcript by one step, so it decides how far
    // the simulation runs during a click and those steps still go through the transcript.
    const ClickResult result = clickAppSelection(
        code, [&] { ctx.transcript.run(1); }, control);
    switch (result) {
        case ClickResult::Read: {
            // The movie is fetched after the click, since confirming a button can close the app. A
            // 0 here must not reach appOverlay.
            const int movie = openAppMovie();
            ctx.transcript.say("app: selection " + std::to_string(code) + " clicked; " +
                               (movie == 0 ? std::string("the app is closed") : describe(appOverlay(movie))));
            return {};
        }
        case ClickResult::AppClosed:
            return "the business app is not open";
        case ClickResult::Disabled:
            return disabledAppButton(appScreen(openAppMovie()), code);
        case ClickResult::NotRead:
            return "the business app did not read the selection " + std::to_string(code);
        case ClickResult::Busy:
            return "the business app was still acting on the selection " + std::to_string(code);
    }
    // The cases above all return. This covers a value matching none of them, as running off the
    // end of a non-void function is undefined.
    return {};
}

std::string mouse(ScenarioContext&, const ScenarioLine& line) {
    if (line.size() == 2 && line.word(1) == "off") {
        // Only the input mode changes; the cursor stays where it was last put.
        controlState().keyboardAndMouse = false;
        return {};
    }
    if (line.size() != 3) malformedLine(line);
    // Read in order, so a bad word is reported left to right.
    const float x = scenarioFloat(line, 1);
    const float y = scenarioFloat(line, 2);
    // State is changed only after both coordinates have been parsed.
    controlState().keyboardAndMouse = true;
    setCursor(x, y);
    return {};
}

std::string pauseMenu(ScenarioContext&, const ScenarioLine& line) {
    if (line.size() != 2 || (line.word(1) != "on" && line.word(1) != "off")) {
        malformedLine(line);
    }
    frontendState().pauseMenuActive = line.word(1) == "on";
    return {};
}

// expect overlay label NAME | contains TEXT | none
std::string expectOverlay(ScenarioContext&, const ScenarioLine& line) {
    // A malformed line is reported as such, whether the app is open or not.
    const bool none = line.size() == 3 && line.word(2) == "none";
    const bool label = line.size() == 4 && line.word(2) == "label";
    // TEXT may contain spaces, so there is no upper limit: "contains $75, 000" makes five words
    // and is searched for as "$75, 000". A label name must be exactly one word.
    const bool contains = line.size() >= 4 && line.word(2) == "contains";
    if (!none && !label && !contains) malformedLine(line);
    const int movie = openAppMovie();
    if (movie == 0) return "the business app is not open";
    const AppOverlay overlay = appOverlay(movie);
    if (none) return overlay.shown ? "expected no overlay, found " + describe(overlay) : std::string();
    if (label) {
        // The pointer is null when the label has no text, and the expectation then fails.
        // Otherwise the whole message must equal the text, unlike the substring search for
        // "contains".
        const std::string* text = findLabel(labelHash(line.word(3)));
        if (overlay.shown && text && overlay.message == *text) return {};
        return "expected the overlay of label " + line.word(3) + ", found " + describe(overlay);
    }
    const std::string wanted = line.rest(3);
    // A hidden overlay does not match, even if its message still holds the text.
    if (overlay.shown && overlay.message.find(wanted) != std::string::npos) return {};
    return "expected an overlay containing \"" + wanted + "\", found " + describe(overlay);
}

std::string expectApp(ScenarioContext&, const ScenarioLine& line) {
    if (line.size() != 3 || (line.word(2) != "open" && line.word(2) != "closed")) {
        malformedLine(line);
    }
    const bool open = openAppMovie() != 0;
    // Both sides are booleans: an open app with "closed" on the line compares true with false and
    // falls through to the message.
    if (open == (line.word(2) == "open")) return {};
    return open ? "expected the business app closed; it is open" : "expected the business app open; it is closed";
}

// The && chain registers from left to right and stops at the first call that returns false,
// leaving the later ones unregistered.
const bool registered =
    registerScenarioVerb("click", "click CODE [with CONTROL]", click) &&
    registerScenarioVerb("mouse", "mouse X Y | mouse off", mouse) &&
    registerScenarioVerb("pausemenu", "pausemenu on|off", pauseMenu) &&
    registerScenarioExpectation(
        "overlay", "expect overlay label NAME | expect overlay contains TEXT | expect overlay none", expectOverlay) &&
    registerScenarioExpectation("app", "expect app open|closed", expectApp);

}  // namespace
}  // namespace sim
