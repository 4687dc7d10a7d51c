/*
 * Drives one simulated run from set-up to tear-down and gathers what went wrong in it. The
 * constructor enters the session's directory, then resets the plug-in, the host and the world.
 * start attaches the plug-in before starting the host, the run methods step frames, and end stops
 * the host before detaching. The destructor calls end itself, so an explicit call is optional. The
 * current directory and the open flag belong to the whole process, which is why sessions cannot
 * overlap.
 */
#include "session.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "app/mission_list.h"
#include "host/script_state.h"
#include "plugin_module.h"
#include "temp_directory.h"
#include "world/rules.h"
#include "world/sync_scenes.h"
#include "world/world.h"
#include "world/world_reset.h"

namespace sim {
namespace {

void (*unreadProblemReporter)(const std::string&) = nullptr;

bool& sessionOpen() {
    static bool open = false;
    return open;
}

}  // namespace

Session::Session(SessionOptions options) : options_(options) {
    // Checked before anything is changed, so a refused second session leaves the directory and the
    // first session's state alone.
    if (sessionOpen()) throw std::logic_error("only one simulator session may be open at a time");
    sessionOpen() = true;
    namespace fs = std::filesystem;
    // Saved before the directory changes, because the destructor returns to it.
    previousDir_ = fs::current_path().string();
    if (options_.useTempDir) {
        dir_ = makeTempDirectory();
        fs::current_path(dir_);
    } else {
        dir_ = previousDir_;
    }
    resetPlugin();
    HostOptions host;
    host.frameMs = options_.frameMs;
    host.keepCallLog = options_.keepCallLog;
    host.trace = options_.trace;
    host.gameVersion = options_.gameVersion;
    hostBegin(host);
    setFrameSettle(&settlePlugin);
    resetWorld();
    // The world learns how far the plug-in has got from the plug-in's own record, which only the
    // harness reads.
    tellScriptProgress(
        {[] { return bm::runtime().scriptState; }, [](int state) { return bm::missionAt(state) != nullptr; }});
}

void setUnreadProblemReporter(void (*reporter)(const std::string& problem)) { unreadProblemReporter = reporter; }

Session::~Session() {
    end();
    // end() has already run, so faults found by the end-of-session rules are included. Only rule
    // problems go to the reporter, not the other kinds that problems() collects.
    if (!problemsRead_ && unreadProblemReporter) {
        for (const std::string& problem : ruleProblems()) unreadProblemReporter(problem);
    }
    namespace fs = std::filesystem;
    std::error_code ignored;
    // The directory is left before it is removed, since some systems refuse to delete the current
    // one. The error_code overloads keep a failure from throwing out of the destructor.
    fs::current_path(previousDir_, ignored);
    if (options_.useTempDir) fs::remove_all(dir_, ignored);
    sessionOpen() = false;
}

void Session::start() {
    if (started_) return;
    started_ = true;
    attachPlugin();
    hostStart();
}

void Session::end() {
    // Lets the destructor call this again after an explicit end without a second detach.
    if (!started_) return;
    hostEnd();
    try {
        checkSessionEndRules();
    } catch (const std::runtime_error&) {
        // A stand-in plug-in (a fixture DLL of the Windows runner) has none of the records the
        // end-of-session rules read.
    }
    detachPlugin();
    started_ = false;
}

void Session::runFrames(int n) {
    for (int i = 0; i < n; ++i) hostRunFrame();
}

void Session::runFor(int ms) {
    const std::int32_t until = gameTime() + ms;
    while (gameTime() < until) hostRunFrame();
}

bool Session::runUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // The frame runs before the first check, so a condition that already holds still costs one
        // frame; a maxFrames of 0 returns false without asking.
        hostRunFrame();
        if (done()) return true;
    }
    return false;
}

const ScreenFrame& Session::lastScreen() const {
    // With two or more entries the one before the last is returned: of five, index 3. A single
    // entry is returned itself, and the list must not be empty.
    const auto& frames = screenFrames();
    return frames.size() >= 2 ? frames[frames.size() - 2] : frames.back();
}

std::string Session::path(const std::string& name) const { return (std::filesystem::path(dir_) / name).string(); }

void Session::writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::optional<std::string> Session::readFile(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    if (!in) return std::nullopt;
    try {
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
        return std::nullopt;  // opened but not readable (a directory)
    }
}

std::vector<std::string> Session::files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> Session::problems() const {
    if (!started_) problemsRead_ = true;  // read before the end, the end-of-session rules are still to come
    std::vector<std::string> out = arityMismatches();
    for (std::string& problem : ruleProblems()) out.push_back(std::move(problem));
    for (std::string& problem : pluginProblems()) out.push_back(std::move(problem));
    if (unknownNativeCalls())
        out.push_back(std::to_string(unknownNativeCalls()) + " calls to natives without a handler");
    if (!hostScriptFailure().empty()) out.push_back(hostScriptFailure());
    for (const std::string& name : animState().unknownNames) out.push_back("the game has no animation " + name);
    return out;
}

}  // namespace sim
