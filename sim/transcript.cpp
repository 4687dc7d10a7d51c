/*
 * Writes what a player would notice as timestamped lines, by comparing the screen and the world
 * after a frame with the values kept from the previous observation. The run methods advance one
 * frame at a time and observe after each, so even a text shown for a single frame is caught.
 */
#include "transcript.h"

#include <cstdio>

namespace sim {

// Simulated time, not wall time: 83456 ms becomes "[01:23.456] ".
std::string Transcript::stamp() const {
    const int ms = session_.frame() * frameMs();
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "[%02d:%02d.%03d] ", ms / 60000, ms / 1000 % 60, ms % 1000);
    return buffer;
}

void Transcript::say(const std::string& line) { out_ << stamp() << line << '\n'; }

void Transcript::observe() {
    const ScreenFrame& screen = session_.lastScreen();
    const std::string help = screen.helpTexts.empty() ? std::string() : screen.helpTexts.back().text;
    // An empty text is remembered without a line, so the same help shown again after a gap is
    // reported again.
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
        if (!lastBlips_.count(handle)) {
            char buffer[160];
            std::snprintf(buffer, sizeof buffer, "map: blip %d (sprite %d, colour %d) at %.1f, %.1f, %.1f", handle,
                          blip.sprite, blip.colour, blip.position.x, blip.position.y, blip.position.z);
            say(buffer);
        }
    }
    // Must come before lastBlips_ is overwritten. Only handles are compared, so a blip that merely
    // moves gives no line.
    for (const auto& [handle, blip] : lastBlips_) {
        if (!blips.count(handle)) say("map: blip " + std::to_string(handle) + " removed");
    }
    lastBlips_ = blips;
    const bool fadedOut = screenFadedOut();
    if (fadedOut != lastFadedOut_) {
        say(fadedOut ? "screen: faded out" : "screen: fading in");
        lastFadedOut_ = fadedOut;
    }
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
