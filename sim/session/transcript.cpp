/*
 * Turns the simulated game's state into timestamped lines by comparing it with what was last seen.
 * The summary functions render the current state as text; observe compares that with the
 * remembered values and writes the differences through say, which also passes each line to the
 * listener. run and runFor observe after every frame. Code that steps the session itself has to
 * call observe too, or changes that come and go in between are missed.
 */
#include "transcript.h"

#include <cstdio>
#include <map>

#include "host/log.h"
#include "phone/phone_call.h"
#include "world/cameras.h"
#include "world/frontend.h"
#include "world/interiors.h"
#include "world/movies.h"
#include "world/ped_state.h"

namespace sim {
namespace {

std::string point(const Vec3& v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f, %.1f, %.1f", v.x, v.y, v.z);
    return buffer;
}

// The camera the screen shows.
std::string viewSummary() {
    const Camera* cam = renderedCamera();
    if (!cam) return "the player's view";
    // With two or more nodes only the first and last positions are told, and the time is read from
    // the last node alone.
    if (cam->nodes.size() >= 2) {
        return "spline shot from " + point(cam->nodes.front().position) + " to " + point(cam->nodes.back().position) +
               " over " + std::to_string(cam->nodes.back().durationMs) + " ms";
    }
    return "scripted camera at " + point(cam->position);
}

std::string hudSummary() {
    const PlayerState& p = world().playerState;
    // One word covers both while the HUD and the radar agree; a mix names each, as in "HUD hidden,
    // radar shown".
    if (p.hudShown && p.radarShown) return "shown";
    if (!p.hudShown && !p.radarShown) return "hidden";
    return std::string("HUD ") + (p.hudShown ? "shown" : "hidden") + ", radar " + (p.radarShown ? "shown" : "hidden");
}

// The warehouse's entity sets as the last refresh left them; empty before any refresh.
std::string interiorSummary() {
    const Interior& in = warehouseInterior();
    if (in.refreshes == 0) return {};
    std::string out;
    for (const std::string& set : in.shownSets) out += (out.empty() ? "" : ", ") + set;
    // Refreshed with nothing shown gets its own words, because observe writes no line for an empty
    // summary.
    return out.empty() ? "no entity sets" : out;
}

// Peds other than the player, counted by model.
std::string peopleSummary() {
    // The map keeps models in numeric order, so the same crowd gives the same text whatever order
    // its entities come in, and observe sees no change where there is none.
    std::map<std::uint32_t, int> byModel;
    for (const auto& [handle, e] : world().entities) {
        if (e.kind == EntityKind::Ped && handle != world().playerPed) ++byModel[e.model];
    }
    if (byModel.empty()) return "nobody but the player";
    std::string out;
    for (const auto& [model, n] : byModel) {
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%d of model 0x%08X", n, model);
        out += (out.empty() ? "" : ", ") + std::string(buffer);
    }
    return out;
}

// Every mission title card shown so far (the large centred message), oldest first.
std::vector<const MovieMethodCall*> titleCards() {
    std::vector<const MovieMethodCall*> out;
    for (const auto& [handle, movie] : world().movies) {
        if (movie.name != "MIDSIZED_MESSAGE") continue;
        for (const MovieMethodCall* c : movieCallsOf(handle, "SHOW_SHARD_MIDSIZED_MESSAGE")) out.push_back(c);
    }
    return out;
}

// The contact's call as the player sees it; empty while no call is on screen.
std::string callSummary() {
    const bm::PhoneCall& call = bm::phoneCall();
    if (!call.callActive) return {};
    switch (call.callPhase) {
        case bm::CallPhase::Ringing:
            return call.callerName + " calls";
        case bm::CallPhase::Connected:
            return "call with " + call.callerName + " connected";
        default:
            return "call ended";
    }
}

}  // namespace

Transcript::Transcript(Session& session, std::ostream& out) : session_(session), out_(out) { bm::watchLog(true); }

Transcript::~Transcript() {
    // Writes what was logged since the last observe before watching stops. The session and the
    // stream must outlive this object, as say uses both here.
    showLogLines();
    bm::watchLog(false);
}

void Transcript::showLogLines() {
    for (const std::string& line : bm::takeWatchedLines()) say("log: " + line);
}

void Transcript::tellTitleCards() {
    const auto cards = titleCards();
    // Cards below lastTitleCards_ have been told already: going from 2 cards to 4 tells indexes 2
    // and 3. A missing argument is written as empty text.
    for (std::size_t k = lastTitleCards_; k < cards.size(); ++k) {
        const auto& args = cards[k]->args;
        say("title card: " + (args.size() > 0 ? args[0].text : std::string()) + " / " +
            (args.size() > 1 ? args[1].text : std::string()));
    }
    lastTitleCards_ = cards.size();
}

std::string Transcript::stamp() const {
    // Time is the frame number times the frame length: frame 4000 at 16 ms is 64000 ms, written as
    // [01:04.000].
    const int ms = session_.frame() * frameMs();
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "[%02d:%02d.%03d] ", ms / 60000, ms / 1000 % 60, ms % 1000);
    return buffer;
}

namespace {

// One listener serves all transcripts, so setting a new one replaces the old one.
std::function<void(int, const std::string&)>& transcriptListener() {
    static std::function<void(int, const std::string&)> listener;
    return listener;
}

}  // namespace

void setTranscriptListener(std::function<void(int frame, const std::string& line)> listener) {
    transcriptListener() = std::move(listener);
}

void Transcript::say(const std::string& line) {
    out_ << stamp() << line << '\n';
    // Calling an empty std::function throws, so it is tested first.
    if (transcriptListener()) transcriptListener()(session_.frame(), line);
}

void Transcript::observe() {
    showLogLines();
    const ScreenFrame& screen = session_.lastScreen();
    // Only the newest text counts. When it goes away no line is written, but the remembered text
    // is cleared, so the same help shown again later is told again. Subtitles work the same way.
    const std::string help = screen.helpTexts.empty() ? std::string() : screen.helpTexts.back().text;
    if (help != lastHelp_) {
        if (!help.empty()) say("help: " + help);
        lastHelp_ = help;
    }
    const std::string subtitle = screen.subtitles.empty() ? std::string() : screen.subtitles.back().text;
    if (subtitle != lastSubtitle_) {
        if (!subtitle.empty()) say("objective: " + subtitle);
        lastSubtitle_ = subtitle;
    }
    const auto& blips = session_.world().blips;
    for (const auto& [handle, blip] : blips) {
        auto before = lastBlips_.find(handle);
        if (before == lastBlips_.end()) {
            char buffer[160];
            const Vec3 at = blipPosition(blip);
            std::snprintf(buffer, sizeof buffer, "map: blip %d (sprite %d, colour %d) at %.1f, %.1f, %.1f%s", handle,
                          blip.sprite, blip.colour, at.x, at.y, at.z, blip.entity != 0 ? " on an entity" : "");
            say(blip.radius > 0
                    ? buffer + std::string(", radius ") + std::to_string(static_cast<int>(blip.radius)) + " m"
                    : std::string(buffer));
            // A new blip has no earlier state, so the display and route comparisons below do not
            // apply to it.
            continue;
        }
        // Only a change between zero and non-zero counts: display going from 2 to 0 is told as
        // hidden, from 2 to 4 not at all.
        if ((before->second.display == 0) != (blip.display == 0)) {
            say("map: blip " + std::to_string(handle) + (blip.display == 0 ? " hidden" : " shown"));
        }
        if (before->second.route != blip.route) {
            say("map: route to blip " + std::to_string(handle) + (blip.route ? " on" : " off"));
        }
    }
    // lastBlips_ still holds the previous observation here, so a handle missing from blips was
    // removed since. It must not be replaced until both loops are done.
    for (const auto& [handle, blip] : lastBlips_) {
        if (!blips.count(handle)) say("map: blip " + std::to_string(handle) + " removed");
    }
    lastBlips_ = blips;
    const auto& feed = frontendState().feed;
    // Treats the feed as a list that only grows: the entries from the old size onwards are the new
    // ones.
    for (std::size_t k = lastFeed_; k < feed.size(); ++k) say("feed: " + feed[k].text);
    lastFeed_ = feed.size();
    tellTitleCards();
    const std::string call = callSummary();
    if (call != lastCall_) {
        if (!call.empty()) say("phone: " + call);
        lastCall_ = call;
    }
    const bool fadedOut = screenFadedOut();
    if (fadedOut != lastFadedOut_) {
        say(fadedOut ? "screen: faded out" : "screen: fading in");
        lastFadedOut_ = fadedOut;
    }
    // Nothing of the world shows while the screen is black; what changed meanwhile is told as it
    // fades in. The first frame sets the starting point without a line.
    if (fadedOut) return;
    // viewSummary never returns an empty text, so an empty lastView_ means no observation has got
    // past the fade check yet. This is read before the first tell fills lastView_, so that all
    // five values start silently.
    const bool first = lastView_.empty();
    const auto tell = [&](std::string& last, const std::string& now, const char* what) {
        // An unchanged value costs nothing. A changed one is remembered even when no line is
        // written, so an empty summary still resets the comparison.
        if (now == last) return;
        if (!first && !now.empty()) say(what + now);
        last = now;
    };
    tell(lastView_, viewSummary(), "camera: ");
    tell(lastHud_, hudSummary(), "hud: ");
    tell(lastPlayerShown_, entityVisible(world().playerPed) ? "visible" : "hidden", "player: ");
    tell(lastInterior_, interiorSummary(), "interior: shows ");
    tell(lastPeople_, peopleSummary(), "people: ");
}

void Transcript::run(int frames) {
    for (int i = 0; i < frames; ++i) {
        session_.runFrames(1);
        observe();
    }
}

void Transcript::runFor(int ms) {
    const std::int32_t until = session_.time() + ms;
    while (session_.time() < until) {
        session_.runFrames(1);
        observe();
    }
}

}  // namespace sim
