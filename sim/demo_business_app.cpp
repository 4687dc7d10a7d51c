/*
 * Plays a fixed visit to the business app, clicking by selection number and writing what the app
 * and the business state show after the steps. Frames are run through the transcript, both in the
 * waiting loops and while a click is being answered. The visit must begin in ScriptState 8, passes
 * through 9 while the app is open, and has to be back in 8 with no app movie to count as played.
 */
#include "demo_business_app.h"

#include <string>

#include "business/business_state.h"
#include "business_app_driver.h"
#include "controls.h"
#include "host/script_state.h"
#include "player_state.h"
#include "world.h"

namespace sim {
namespace {

int& michaelsCash() { return world().playerState.stats[kCashStatMichael]; }

void sayBusiness(Transcript& transcript) {
    const bm::BusinessState& b = bm::business();
    transcript.say("business: supplies " + std::to_string(b.supplies) + ", product " + std::to_string(b.product) +
                   ", producing " + (b.producing ? "yes" : "no") + ", upgrades: equipment " +
                   (b.equipmentUpgrade ? "yes" : "no") + ", staff " + (b.personalUpgrade ? "yes" : "no") +
                   ", security " + (b.securityUpgrade ? "yes" : "no") + "; cash $" + std::to_string(michaelsCash()));
}

// Clicks a button of the app and tells what the app shows afterwards.
bool clickAndTell(Transcript& transcript, int code, const std::string& what) {
    transcript.say("app: the player clicks " + what + " (selection " + std::to_string(code) + ")");
    // The callback lets the game run one frame at a time while the click waits for its answer. Any
    // result but Read is a failure.
    if (clickAppSelection(code, [&] { transcript.run(1); }) != ClickResult::Read) {
        transcript.say("app: the click was not answered");
        return false;
    }
    const int movie = openAppMovie();
    // A click may close the app, so a missing movie counts as success here.
    if (movie == 0) {
        transcript.say("app: closed");
        return true;
    }
    const AppOverlay overlay = appOverlay(movie);
    if (overlay.shown) {
        transcript.say("app: overlay \"" + overlay.message + "\" [" + overlay.firstButton +
                       (overlay.secondButton.empty() ? "" : " | " + overlay.secondButton) + "]");
    } else {
        transcript.say("app: no overlay");
    }
    return true;
}

}  // namespace

bool playBusinessAppDemo(Session& session, Transcript& transcript) {
    if (bm::runtime().scriptState != 8) return false;
    transcript.say("seated at the desk, the player turns to the computer (control 201)");
    pressControl(0, 201, 1);
    // Gives up after 600 frames, which is 9,600 ms at 16 ms a frame. Running out is not reported
    // here; the test for an open movie below catches it.
    for (int i = 0; i < 600 && bm::runtime().scriptState != 9; ++i) transcript.run(1);
    transcript.run(1);
    if (openAppMovie() == 0) return false;
    transcript.say("app: the business app \"BIKER_BUSINESSES\" is on screen");
    sayBusiness(transcript);

    // Each && skips the remaining clicks once one has failed. Selection 101 answers whichever
    // overlay is up: the supplies purchase needs it twice, for the offer and then for the result.
    bool ok = clickAndTell(transcript, 3014, "buy supplies") && clickAndTell(transcript, 101, "confirm");
    sayBusiness(transcript);
    ok = ok && clickAndTell(transcript, 101, "OK");
    ok = ok && clickAndTell(transcript, 3005, "the production switch") && clickAndTell(transcript, 101, "confirm");
    sayBusiness(transcript);
    ok = ok && clickAndTell(transcript, 3009, "the staff upgrade") && clickAndTell(transcript, 101, "confirm");
    sayBusiness(transcript);
    if (!ok) return false;

    transcript.say("the player closes the app (control 200) and turns back from the screen");
    pressControl(0, 200, 1);
    for (int i = 0; i < 600 && bm::runtime().scriptState != 8; ++i) transcript.run(1);
    transcript.say(std::string("app: ") + (openAppMovie() == 0 ? "closed" : "still open") + "; ScriptState " +
                   std::to_string(bm::runtime().scriptState));
    (void)session;
    return bm::runtime().scriptState == 8 && openAppMovie() == 0;
}

}  // namespace sim
