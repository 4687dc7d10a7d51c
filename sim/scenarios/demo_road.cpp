/*
 * Holds a complete play-through as scenario text, runs it against a session and adds the verb that
 * prints the save file into the transcript. The verb is registered during static initialisation,
 * so the runner knows it by the time playDemoRoad hands over the script. The script is one
 * continuous story: cash, stock, the player's place and the business state carry over from step to
 * step, so moving or removing a step affects the checks after it. Success needs both a script that
 * passes and a session without recorded problems.
 */
#include "demo_road.h"

#include <filesystem>
#include <sstream>
#include <system_error>

#include "business/business_save.h"
#include "scenario.h"
#include "session/transcript.h"
#include "world/world.h"

namespace sim {
namespace {

// The save file as a player would see it in a text editor, one line at a time, with the line
// breaks spelled out.
void showSaveFile(Session& session, Transcript& transcript, const std::string& how) {
    // An empty result does not say why the read failed, so the file's status is looked up below to
    // tell a missing file from one that is there but unreadable. Either way the transcript gets a
    // line and the scenario goes on.
    const auto bytes = session.readFile(bm::kSaveFileName);
    if (!bytes) {
        std::error_code ec;
        // The overload taking an error_code reports failures through it instead of throwing, so a
        // missing file cannot end the run with an exception. The code itself is not examined; the
        // returned status is enough for the checks that follow.
        const auto status = std::filesystem::status(session.path(bm::kSaveFileName), ec);
        if (!std::filesystem::exists(status)) {
            transcript.say(std::string("no ") + bm::kSaveFileName + " in the game folder");
        } else {
            // Reached only when something exists under the save file's name. A directory is named
            // as such because it can never be read as a file.
            transcript.say(std::string(bm::kSaveFileName) + " cannot be shown: " +
                           (std::filesystem::is_directory(status) ? "it is a directory" : "it cannot be read"));
        }
        return;
    }
    // The caller has already put the comma in front of a non-empty note, so the name, the note and
    // the size join into one heading, such as the file name followed by ", after the visit" and
    // the byte count.
    transcript.say(std::string(bm::kSaveFileName) + how + " (" + std::to_string(bytes->size()) + " bytes):");
    // Start marks the first byte not yet shown. For the bytes A CR LF B the first pass finds the
    // break at 1, shows A and moves start to 3; the second finds no break, shows B and ends the
    // loop.
    std::size_t start = 0;
    for (;;) {
        // Only the pair CR LF counts as a line break. A lone CR or LF stays inside the printed
        // line, so a wrongly written break shows up as a missing CR LF mark.
        const std::size_t end = bytes->find("\r\n", start);
        if (end == std::string::npos) {
            // The remainder is printed even when it is empty, so a file ending in CR LF gets a
            // last blank row and an empty file gets just this one. Start can equal the size here,
            // which substr accepts by returning an empty string; only a larger position would
            // throw.
            transcript.say("  | " + bytes->substr(start) + "   (end of file, no line break)");
            break;
        }
        transcript.say("  | " + bytes->substr(start, end - start) + "   CR LF");
        // Steps over both characters of the break. The pair was found inside the text, so start
        // can reach the size but not pass it.
        start = end + 2;
    }
}

// show-save-file [TEXT]: the save file in the transcript, TEXT saying how it came about.
const bool kShowSaveFile = registerScenarioVerb(
    "show-save-file", "show-save-file [TEXT]", [](ScenarioContext& ctx, const ScenarioLine& line) -> std::string {
        // Everything after the verb is the note, spaces included. Without one the heading goes
        // straight from the file name to the size, with no stray comma.
        const std::string how = line.rest(1);
        showSaveFile(ctx.session, ctx.transcript, how.empty() ? std::string() : ", " + how);
        return {};
    });

// The road itself, a scenario like any other (README, "Scenario files").
const char* const kDemoRoad =
    R"(# The demo road: a player buys the first site, watches the tour of the premises, sits down at
# the desk, uses the business app (buys supplies, switches production on, buys the staff upgrade,
# closes the app), stands up, sits down again and starts the set-up mission from the app, takes
# the contact's call, drives the van from the docks to the warehouse, watches production run
# inside, leaves through the exit and comes back in through the door, then sells the product
# made so far to the Los Santos buyer and drives the sale's van to its drop-off points.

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
label BBS_TITLE Business Set-Up
label SB_SELL_BM_01 Sell the product
label SB_SELL_BMOPN Deliver the product to the buyer's drop-off points
label 0x99F9F641 ~g~Sale complete
label 0xA3334BCB product
label 0xE8BA8ABB The vehicle is empty.
label BBS_OPENSTRAPa Collect the supplies for the warehouse
label 0x7E60CF30 Go to the ~y~docks~w~ and collect the van.
label 0x94FEC2AD Take the ~a~ to the ~a~.
label 0x08D9F62A ~b~van~w~
label 0x93914BEC warehouse
label 0xB40871C2 Get back in the ~a~.
label 0xC9F616E3 van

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

say the business is not set up yet: the player sits down again and opens the app
move 1087.244 -3194.306 -38.993465 -133.9995
wait 2 frames
press 0 51
wait until state 8 within 600 frames
wait 2 frames
press 0 201
wait until state 9 within 600 frames
wait 1 frames
say and confirms the set-up offer: the player is back outside and the set-up mission begins
click 3003
expect overlay label bu_bus_setup
click 101
expect state 10
expect app closed
say the contact calls
wait until state 11 within 200 frames
wait 10 frames
expect phone ringing
phone answer
expect conversation playing
say after the call: the briefing sound, the title card and the van's location on the map
wait until state 12 within 2000 frames
expect mission blips 1 route on
wait until state 13 within 2000 frames
wait 1 frames
expect subtitle label 0x7E60CF30
expect mission entities 2
say the player gets to the docks: the blip moves onto the van
move 588.1409 -2810.2888 6.058446
wait until state 14 within 5 frames
wait 1 frames
expect mission blips 1 sprite 501 display 2
say gets in: the route now leads to the warehouse
move 581.4592 -2806.9963 6.081584
enter vehicle nearest
wait 2 frames
expect subtitle text Take the ~b~van~w~ to the ~y~warehouse~w~.
expect mission blips 1 sprite 501 display 0
expect mission blips 1 display 2 route on
expect feed contains Supplies collected
say gets out on the way and back in again
drive to 300 -1500 30 at 250
leave vehicle
wait 2 frames
expect subtitle text Get back in the ~b~van~w~.
expect mission blips 1 sprite 501 display 2
enter vehicle nearest
wait 2 frames
say and drives up to the warehouse's delivery point
drive to 64.89847 6472.2295 31.387693 at 250
wait until state 7 within 600 frames
wait until control within 400 frames
expect field firstTime 0
expect field supplies 100
expect field producing 1
expect file FirstTime 0
expect mission entities 0
expect mission blips 0
say inside: the warehouse is full and production runs
wait 30000 ms
expect field producing 1
show-save-file after half a minute of production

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

say the product made so far is sold: the player sits down at the desk and opens the app
label BKR_SELL_GDS product
label BKR_SELL_DLV Deliver the ~a~.
label BKR_SELL_HLP Hold ~INPUT_VEH_DUCK~ to drop the ~a~.
label BKR_SELL_GO Go to the ~y~meeting point~w~.
label 0x865D3663 Get back in the ~b~van~w~.
label 0xDCC3DA5C TIME LEFT
label 0x7EE3F692 DELIVERED
move 1087.244 -3194.306 -38.993465 -133.9995
wait 2 frames
press 0 51
wait until state 8 within 600 frames
wait 2 frames
press 0 201
wait until state 9 within 600 frames
wait 1 frames
show-cash before the sale
say and sells to the Los Santos buyer (the sale drawn: one van whose rear door opens at each drop)
click 3011
click 101
random 3
click 101
expect state 53
expect app closed
say the contact calls about the sale
wait until state 54 within 200 frames
wait 10 frames
expect phone ringing
phone answer
say after the call and the title card the van waits in front of the warehouse
wait until state 58 within 2000 frames
wait 5 frames
expect rows 2
expect row contains 0/5
expect drops left 5
say the player gets in and drives it to the five drop-off points, stopping in the marker at each to hold the control
sale enter 1
wait 1 frames
expect subtitle text Deliver the product.
sale drive 1
wait 12 frames                       # in the marker, reading the prompt
expect help text Hold ~INPUT_VEH_DUCK~ to drop the product.
press 0 190
wait 70 frames
expect row contains 1/5
sale drive 2
wait 12 frames
press 0 190
wait 70 frames
sale drive 3
wait 12 frames
press 0 190
wait 70 frames
sale drive 4
wait 12 frames
press 0 190
wait 70 frames
sale drive 5
wait 12 frames
press 0 190
say every drop made: the sale is booked and the result card shows
wait until state 0 within 900 frames
expect field product 0
expect field totalSellsLosSantos 1
expect file TotalSellsLosSantos 1
expect flares 0
expect rows 0
show-cash after the sale
show-save-file with the sale booked

say the player walks back to the door and goes in
move 51.55811 6485.7476 31.428875 -44.583473
wait 2 frames
press 0 51
wait until state 7 within 400 frames
wait 120 frames
expect state 7
)";

}  // namespace

// The pointer refers to a string literal, so it stays valid for the whole run and must not be
// freed. When editing the script, keep its sums in step: 2000000 less the price of 1305000 leaves
// 695000, 100 units at 750 bring that to 620000, and the staff upgrade takes 390000 more to leave
// 230000. Labels have to be defined before the lines that expect them. A closing parenthesis
// directly followed by a double quote would end the raw string early.
const char* demoRoadScript() { return kDemoRoad; }

bool playDemoRoad(Session& session, std::ostream& out) {
    (void)kShowSaveFile;
    // Failure text is gathered apart from the transcript, because both end up in the same stream
    // and the reason should follow the whole narration.
    std::ostringstream failure;
    // The third argument is the name given to this text, which does not come from a scenario file.
    const bool passed = runScenarioText(session, kDemoRoad, "demo road", out, failure);
    out << failure.str();
    // Problems are looked at after the run, so those recorded while the road was playing count. A
    // road whose expectations all held still fails if the session noted a problem.
    return passed && session.problems().empty();
}

}  // namespace sim
