// brindlemoor-sim: the plug-in against the simulated game. With no arguments it plays the demo
// road and prints a transcript; --idle runs frames with nobody at the controls; --scenario plays
// a scenario file; --trace writes every native call as a JSON line.
#include <charconv>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "demo_road.h"
#include "host/script_state.h"
#include "pictures/frame_recorder.h"
#include "scenario.h"
#include "session.h"
#include "trace.h"

namespace {

const char* kUsage =
    "usage: brindlemoor-sim [--idle N | --scenario FILE] [--trace FILE] [--frame-ms MS] [--frames DIR [--every N]]\n"
    "  (no mode)        play the demo road and print what a player would see\n"
    "  --idle N         run N frames with nobody at the controls, then end the session\n"
    "  --scenario FILE  play a scenario file in this directory (see the README);\n"
    "                   exits 1 at the first failed expectation or unknown line\n"
    "  --trace FILE     write every native call as one JSON line to FILE\n"
    "  --frame-ms MS    length of a frame in game milliseconds (default 16)\n"
    "  --frames DIR     draw what the player saw as 1280x720 PNG pictures in DIR, with a\n"
    "                   contact sheet DIR/index.html; a frame is drawn when the screen changed\n"
    "  --every N        with --frames: at most every Nth frame (default 1)\n";

std::optional<int> parsePositive(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
    return value;
}

int fail(const std::string& message) {
    std::cerr << "brindlemoor-sim: " << message << "\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<int> idle;
    std::string scenarioPath;
    std::string tracePath;
    int frameMs = 16;
    std::string framesDir;
    int every = 1;
    bool everyGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--idle") {
            auto v = value();
            if (!v) return fail("--idle needs a number of frames");
            idle = parsePositive(*v);
            if (!idle) return fail("--idle needs a positive number of frames, not '" + std::string(*v) + "'");
        } else if (arg == "--scenario") {
            auto v = value();
            if (!v || v->empty()) return fail("--scenario needs a file name");
            scenarioPath = std::string(*v);
        } else if (arg == "--trace") {
            auto v = value();
            if (!v || v->empty()) return fail("--trace needs a file name");
            tracePath = std::string(*v);
        } else if (arg == "--frame-ms") {
            auto v = value();
            if (!v) return fail("--frame-ms needs a number of milliseconds");
            auto ms = parsePositive(*v);
            if (!ms) return fail("--frame-ms needs a positive number of milliseconds, not '" + std::string(*v) + "'");
            frameMs = *ms;
        } else if (arg == "--frames") {
            auto v = value();
            if (!v || v->empty()) return fail("--frames needs a directory");
            framesDir = std::string(*v);
        } else if (arg == "--every") {
            auto v = value();
            if (!v) return fail("--every needs a number of frames");
            auto n = parsePositive(*v);
            if (!n) return fail("--every needs a positive number of frames, not '" + std::string(*v) + "'");
            every = *n;
            everyGiven = true;
        } else {
            return fail("unknown argument '" + std::string(arg) + "'");
        }
    }

    if (idle && !scenarioPath.empty()) return fail("--idle and --scenario cannot be combined");
    if (everyGiven && framesDir.empty()) return fail("--every needs --frames");
    std::ifstream scenario;
    if (!scenarioPath.empty()) {
        scenario.open(scenarioPath, std::ios::binary);
        if (!scenario) return fail("cannot read the scenario file '" + scenarioPath + "'");
    }

    std::unique_ptr<std::ofstream> trace;
    if (!tracePath.empty()) {
        trace = std::make_unique<std::ofstream>(tracePath, std::ios::binary | std::ios::trunc);
        if (!*trace) return fail("cannot write the trace file '" + tracePath + "'");
    }
    // Watched from here to the end of main, whichever way it goes.
    struct TraceWatch {
        explicit TraceWatch(std::ostream* trace) { sim::flushTraceOnAnyEnd(trace); }
        ~TraceWatch() { sim::flushTraceOnAnyEnd(nullptr); }
    } traceWatch(trace.get());

    sim::SessionOptions options;
    options.frameMs = frameMs;
    options.trace = trace.get();
    options.keepCallLog = !idle;  // the transcript reads the log; an idle run only needs the trace
    // The demo starts from nothing; an idle run or a scenario uses (and leaves) this directory's save.
    options.useTempDir = !idle && scenarioPath.empty();

    std::unique_ptr<sim::pictures::FrameRecorder> recorder;
    if (!framesDir.empty()) {
        try {
            recorder = std::make_unique<sim::pictures::FrameRecorder>(framesDir, every);
        } catch (const std::exception& e) {
            return fail(e.what());
        }
    }

    bool ok = true;
    {
        sim::Session session(options);
        if (recorder) sim::setFrameEndHook([&recorder] { recorder->capture(bm::runtime().scriptState); });
        session.start();
        if (idle) {
            session.runFrames(*idle);
        } else if (!scenarioPath.empty()) {
            ok = sim::runScenario(session, scenario, scenarioPath, std::cout, std::cerr);
        } else {
            ok = sim::playDemoRoad(session, std::cout);
        }
        session.end();
        for (const std::string& problem : session.problems()) std::cerr << "brindlemoor-sim: " << problem << "\n";
        if (!session.problems().empty()) ok = false;
    }
    if (recorder && !recorder->finish()) {
        std::cerr << "brindlemoor-sim: writing the pictures in '" << framesDir << "' failed\n";
        ok = false;
    }
    if (trace) {
        trace->flush();
        if (!*trace) return fail("writing the trace file '" + tracePath + "' failed");
    }
    return ok ? 0 : 1;
}
