/*
 * Plays the demo by handing the scenario text embedded here to runScenarioText, so it is checked
 * by expectations like any scenario. The text uses one verb registered here, show-save-file, which
 * prints the save into the transcript at several points. Its steps build on one another: each
 * starts from the script state, position and cash that the earlier ones left, so a changed step
 * can break expectations much further down.
 */
#include "demo_road.h"

#include <filesystem>
#include <sstream>
#include <system_error>

#include "business/business_save.h"
#include "scenario.h"
#include "transcript.h"
#include "world.h"

namespace sim {
namespace {

// The save file as a player would see it in a text editor, one line at a time, with the line
// breaks spelled out.
void showSaveFile(Session& session, Transcript& transcript, const std::string& how) {
    // No value covers both a missing file and one that could not be read; the status below tells
    // them apart. An empty file does have a value and is shown as a single empty last line.
    const auto bytes = session.readFile(bm::kSaveFileName);
    if (!bytes) {
        std::error_code ec;
        // Passing an error code keeps status from throwing; the returned status alone picks the
        // message.
        const auto status = std::filesystem::status(session.path(bm::kSaveFileName), ec);
        if (!std::filesystem::exists(status)) {
            transcript.say(std::string("no ") + bm::kSaveFileName + " in the game folder");
        } else {
            transcript.say(std::string(bm::kSaveFileName) + " cannot be shown: " +
                           (std::filesystem::is_directory(status) ? "it is a directory" : "it cannot be read"));
        }
        return;
    }
    // `how` follows the file name directly, so it has to bring its own separator.
    transcript.say(std::string(bm::kSaveFileName) + how + " (" + std::to_string(bytes->size()) + " bytes):");
    std::size_t start = 0;
    // Splits at CR LF only; a lone LF stays inside the printed line. For "[A]\r\nB=1\r\n" (10
    // bytes) the breaks are found at 3 and 8, and `start` moves to 5 and then 10. The last search
    // finds nothing, and substr(10) is valid and empty because `start` equals the size, so a file
    // ending in a line break shows an empty last line.
    for (;;) {
        const std::size_t end = bytes->find("\r\n", start);
        if (end == std::string::npos) {
            transcript.say("  | " + bytes->substr(start) + "   (end of file, no line break)");
            break;
        }
        transcript.say("  | " + bytes->substr(start, end - start) + "   CR LF");
        start = end + 2;
    }
}

// show-save-file [TEXT]: the save file in the transcript, TEXT saying how it came about.
const bool kShowSaveFile = registerScenarioVerb(
    "show-save-file", "show-save-file [TEXT]", [](ScenarioContext& ctx, const ScenarioLine& line) -> std::string {
        const std::string how = line.rest(1);
        // With text, the comma is added here: "show-save-file after the visit" gives ", after the
        // visit" behind the file name. A missing file is only noted in the transcript, which lets
        // the demo use the verb before anything has been saved.
        showSaveFile(ctx.session, ctx.transcript, how.empty() ? std::string() : ", " + how);
        return {};
    });

// The road itself, a scenario like any other (README, "Scenario files").
const char* const kDemoRoad =
    R"(# The demo road: a player buys the first site, watches the tour of the premises, sits down at
# the desk, uses the business app (buys supplies, switches production on, buys the staff upgrade,
# closes the app), stands up again, leaves through the exit and comes back in through the door.

# Stand-in texts for the game labels the premises show (the simulated game has no text table).
label 0x55A06334 Buy this warehouse
label 0x032A6404 You cannot afford this warehouse
label 0xAAAC2442 Your new warehouse.
label 0xFBBCC87B The warehouse floor: the business runs from here.
label 0x3FCF509F Workers cut the product at these tables once supplies come in.
label 0x1F0E0F1D Manage the business from the computer on the desk.
label 0x6D96BA1F Press ~INPUT_CONTEXT~ to enter the warehouse.
label 0x2EBBB244 Press ~INPUT_CONTEXT~ to leave the warehouse.
label 0xA6C330A5 Press ~INPUT_CONTEXT~ to use the computer.
label 0x60B4288A Press ~INPUT_FRONTEND_ACCEPT~ to use the computer. Press ~INPUT_FRONTEND_RB~ to stand up.

show-save-file
say the game starts scripts; nothing is owned and four sites are for sale
wait 1 frames
wait 3000 ms
show-save-file written from scratch by the periodic save

say the player, with $2,000,000 in cash, walks up to the door of the first site
cash 2000000
move 51.55811 6485.7476 31.428875 -44.583473
wait 2 frames
expect help text ~INPUT_CONTEXT~ Buy this warehouse ($1, 305, 000)
say and presses the context button to buy it
press 0 51
wait until state 1 within 30 frames
expect cash 695000
expect field valid 1
expect field firstTime 1
expect file Valid 1
expect file ID 0
expect file FirstTime 1
show-save-file saved right after the purchase
wait 2 frames
expect help label 0xAAAC2442

say the purchase view, then the tour of the premises: three camera shots of 5 s each
wait until state 3 within 400 frames
wait 1 frames
expect help label 0xFBBCC87B
wait until state 4 within 400 frames
wait 1 frames
expect help label 0x3FCF509F
wait until state 5 within 400 frames
wait 1 frames
expect help label 0x1F0E0F1D
wait until state 7 within 400 frames
wait 2 frames

say inside: the player walks to the desk and sits down
move 1087.244 -3194.306 -38.993465 -133.9995
wait 2 frames
expect help label 0xA6C330A5
press 0 51
wait until state 8 within 600 frames
wait 2 frames
expect help label 0x60B4288A

say the player turns to the computer: the business app opens
press 0 201
wait until state 9 within 600 frames
wait 1 frames
expect app open
say and buys supplies: 100 units at $750 each
click 3014
expect overlay contains $75, 000
click 101
expect overlay label or_rsp_paid
expect field supplies 100
expect cash 620000
expect file Supply 100
click 101
expect overlay none
say switches production on
click 3005
expect overlay label or_start_prod
click 101
expect field producing 1
expect file Producing 1
say and buys the staff upgrade
click 3009
expect overlay label or_buy_upgr
click 101
expect field personalUpgrade 1
expect cash 230000
expect file PersonalUpgrade 1
say then closes the app and turns back from the screen
press 0 200
wait until state 8 within 600 frames
expect app closed
wait 2 frames
expect help label 0x60B4288A
say and stands up again
press 0 225
wait until state 7 within 600 frames

say the player walks to the exit and leaves
move 1088.6377 -3187.5063 -38.99347 0
wait 2 frames
expect help label 0x2EBBB244
press 0 51
wait until state 0 within 300 frames
expect position 51.55811 6485.7476 31.428875 1.6
wait 60 frames
expect no help

say back outside at the door; the player turns round and goes in again
move 51.55811 6485.7476 31.428875 -44.583473
wait 2 frames
expect help label 0x6D96BA1F
press 0 51
wait until state 7 within 400 frames
wait 120 frames
expect state 7
show-save-file after the visit
)";

}  // namespace

// The amounts in the text depend on one another: 2,000,000 less 1,305,000 for the site leaves
// 695,000, less 100 units at 750 leaves 620,000, and the staff upgrade takes 390,000 of that,
// leaving 230,000. A changed price moves every later cash expectation.
const char* demoRoadScript() { return kDemoRoad; }

// Expects a session that is already started; the caller also ends it. The frame limits in the text
// suit the default frame length: a camera shot of 5 s takes about 313 frames of 16 ms, within the
// 400 allowed, while shorter frames use up more of that limit.
bool playDemoRoad(Session& session, std::ostream& out) {
    (void)kShowSaveFile;
    // Collects the failure message so that it is printed after the transcript and on the same
    // stream.
    std::ostringstream failure;
    const bool passed = runScenarioText(session, kDemoRoad, "demo road", out, failure);
    out << failure.str();
    // Counts only the problems known so far; those that come up while the session ends are left to
    // the caller.
    return passed && session.problems().empty();
}

}  // namespace sim
