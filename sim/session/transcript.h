// A readable account of what a player would see, built by watching the simulated game frame by
// frame: help texts and subtitles as they appear, blips as they come, go, show, hide and get a
// route, feed messages, the contact's calls, mission title cards, screen fades, and, while the
// screen is not black, the camera, the HUD, the premises' dressing and who is about.
#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "session.h"

namespace sim {

// Hears every transcript line with the frame it was written in (the pictures' contact sheet puts
// each under the picture of its frame); an empty function stops it.
void setTranscriptListener(std::function<void(int frame, const std::string& line)> listener);

class Transcript {
public:
    // While it lives, the lines the plug-in logs appear in it as "log: ...", at the end of the
    // frame in which they were logged.
    Transcript(Session& session, std::ostream& out);
    ~Transcript();
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;

    // Compares the frame that just ran with the one before and writes what changed.
    void observe();
    // Runs frames, observing each.
    void run(int frames);
    void runFor(int ms);
    // A line of the road's own narration.
    void say(const std::string& line);

private:
    std::string stamp() const;
    void showLogLines();
    void tellTitleCards();

    Session& session_;
    std::ostream& out_;
    std::string lastHelp_;
    std::string lastSubtitle_;
    std::map<int, Blip> lastBlips_;
    std::size_t lastFeed_ = 0;
    std::size_t lastTitleCards_ = 0;
    std::string lastCall_;
    bool lastFadedOut_ = false;
    std::string lastView_;
    std::string lastHud_;
    std::string lastPlayerShown_;
    std::string lastInterior_;
    std::string lastPeople_;
};

}  // namespace sim
