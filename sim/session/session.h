// One play session against the simulated game: a fresh plug-in and world, the script main run
// frame by frame, and everything a test or scenario needs to drive and inspect it.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "script_host/call_log.h"
#include "script_host/host.h"
#include "script_host/screen.h"
#include "world/world.h"

namespace sim {

struct SessionOptions {
    int frameMs = 16;
    bool keepCallLog = true;
    std::ostream* trace = nullptr;
    // Run in a fresh temporary directory (removed at the end); otherwise in the current one.
    bool useTempDir = true;
    // The game's version as the script hook reports it (HostOptions).
    int gameVersion = HostOptions{}.gameVersion;
};

class Session {
public:
    explicit Session(SessionOptions options = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Loads the plug-in as the script hook would (DLL attach) and starts its script main, which
    // begins on the next frame.
    void start();
    // Ends the script (its stack unwinds), then unloads the plug-in (DLL detach).
    void end();

    void runFrames(int n);
    // Runs frames until at least `ms` of game time has passed.
    void runFor(int ms);
    // Runs frames until `done` holds (checked after each frame); false if maxFrames ran out.
    bool runUntil(const std::function<bool()>& done, int maxFrames);

    int frame() const { return currentFrame(); }
    std::int32_t time() const { return gameTime(); }
    World& world() const { return sim::world(); }
    CallLog& calls() const { return callLog(); }
    // The screen of the frame that ran last.
    const ScreenFrame& lastScreen() const;
    const std::vector<ScreenFrame>& screens() const { return screenFrames(); }

    const std::string& dir() const { return dir_; }
    std::string path(const std::string& name) const;
    void writeFile(const std::string& name, const std::string& bytes) const;
    std::optional<std::string> readFile(const std::string& name) const;
    std::vector<std::string> files() const;

    // Problems the session saw: calls the simulator could not handle or whose slot count was
    // wrong, and an exception that ended the script.
    // Rule faults (rules.h) are among them.
    std::vector<std::string> problems() const;

private:
    SessionOptions options_;
    std::string dir_;
    std::string previousDir_;
    bool started_ = false;
    mutable bool problemsRead_ = false;
};

// Called, once a session is over, with each problem of a session whose problems nobody asked
// for: so that a rule fault fails the test that caused it however the test made its session.
void setUnreadProblemReporter(void (*reporter)(const std::string& problem));

}  // namespace sim
