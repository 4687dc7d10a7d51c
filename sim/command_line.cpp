/*
 * Turns argv into one of three runs (the demo road, an idle run or a scenario file), plays it in a
 * Session and reduces the outcome to an exit status. The order is fixed: flags, checkFlags, the
 * scenario file, the trace file, prepare, the session, finish. Anything refused up to prepare
 * therefore ends with status 2 before a session exists. Status 1 means that the run, the session
 * or finish reported a failure.
 */
#include "command_line.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "scenarios/demo_road.h"
#include "scenarios/scenario.h"
#include "script_host/trace.h"

namespace sim {
namespace {

const char* kUsage = " [--idle N | --scenario FILE] [--trace FILE] [--frame-ms MS]";
const char* kFlags =
    "  (no mode)        play the demo road and print what a player would see\n"
    "  --idle N         run N frames with nobody at the controls, then end the session\n"
    "  --scenario FILE  play a scenario file in this directory (see the README);\n"
    "                   exits 1 at the first failed expectation or unknown line\n"
    "  --trace FILE     write every native call as one JSON line to FILE\n"
    "  --frame-ms MS    length of a frame in game milliseconds (default 16)\n";

// Nothing is inserted between the pieces, so a program's extraFlags brings its own leading space,
// as kUsage does, and extraUsage its own line ends.
void printUsage(std::ostream& out, const CommandLineProgram& program) {
    out << "usage: " << program.name << kUsage << program.extraFlags << "\n" << kFlags << program.extraUsage;
}

}  // namespace

std::optional<int> parsePositive(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters: "16ms" stops at the m and gives nothing. Empty
    // text and numbers too large for int come back as an error in ec, and "0" or "-5" parse but
    // fail the last test.
    if (ec != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
    return value;
}

int runCommandLine(int argc, char** argv, const CommandLineProgram& program) {
    // Returns the exit status, so that a caller can leave with `return fail(...)`.
    const auto fail = [&](const std::string& message) {
        std::cerr << program.name << ": " << message << "\n";
        printUsage(std::cerr, program);
        return 2;
    };
    std::optional<int> idle;
    std::string scenarioPath;
    std::string tracePath;
    int frameMs = 16;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string_view arg = argv[i];
            // Advances i past the value, and the loop then goes on with the argument after it.
            // Whatever follows is taken, even another flag: "--trace --idle 5" makes "--idle" the
            // trace path and leaves "5" to be read as an argument of its own.
            auto value = [&]() -> std::optional<std::string_view> {
                if (i + 1 >= argc) return std::nullopt;
                return std::string_view(argv[++i]);
            };
            // The same step for a program's own flags. It shares i with the loop, so a hook should
            // call it only once it has recognised `arg`.
            const std::function<const char*()> next = [&]() -> const char* {
                return i + 1 < argc ? argv[++i] : nullptr;
            };
            if (arg == "--help" || arg == "-h") {
                printUsage(std::cout, program);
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
                if (!ms)
                    return fail("--frame-ms needs a positive number of milliseconds, not '" + std::string(*v) + "'");
                frameMs = *ms;
            } else if (!program.flag || !program.flag(arg, next)) {
                return fail("unknown argument '" + std::string(arg) + "'");
            }
        }

        // Tested after the loop, so the order of the two flags does not matter.
        if (idle && !scenarioPath.empty()) return fail("--idle and --scenario cannot be combined");
        if (program.checkFlags) program.checkFlags();
    } catch (const CommandLineError& e) {
        return fail(e.message);
    }
    std::ifstream scenario;
    if (!scenarioPath.empty()) {
        // With an error code is_directory does not throw; a path that does not exist gives false
        // and is reported by the failed open below. Directories need their own test because on
        // some platforms opening one for reading succeeds.
        std::error_code error;
        if (std::filesystem::is_directory(scenarioPath, error))
            return fail("'" + scenarioPath + "' is a directory, not a scenario file");
        scenario.open(scenarioPath, std::ios::binary);
        if (!scenario) return fail("cannot read the scenario file '" + scenarioPath + "'");
        // The stream checked here is the one runScenario plays later, so the check and the play
        // share its read position.
        const std::string problem = scenarioFileProblem(scenario);
        if (!problem.empty()) return fail("cannot play the scenario file '" + scenarioPath + "': " + problem);
    }

    std::unique_ptr<std::ofstream> trace;
    if (!tracePath.empty()) {
        // Truncates an existing trace at once, even if prepare then refuses to go on.
        trace = std::make_unique<std::ofstream>(tracePath, std::ios::binary | std::ios::trunc);
        if (!*trace) return fail("cannot write the trace file '" + tracePath + "'");
    }
    // Watched from here to the end of the run, whichever way it goes.
    struct TraceWatch {
        explicit TraceWatch(std::ostream* trace) { flushTraceOnAnyEnd(trace); }
        // The watch is declared after `trace` and so destroyed before it: the pointer is withdrawn
        // while the stream still exists.
        ~TraceWatch() { flushTraceOnAnyEnd(nullptr); }
    } traceWatch(trace.get());

    if (program.prepare) {
        try {
            program.prepare();
        } catch (const CommandLineError& e) {
            return fail(e.message);
        }
    }

    SessionOptions options;
    options.frameMs = frameMs;
    options.trace = trace.get();
    options.keepCallLog = !idle;  // the transcript reads the log; an idle run only needs the trace
    // The demo starts from nothing; an idle run or a scenario uses (and leaves) this directory's save.
    options.useTempDir = !idle && scenarioPath.empty();

    bool ok = true;
    {
        // The inner block destroys the session before finish and the trace check, so whatever it
        // writes to the trace while going away is still covered by the flush below.
        Session session(options);
        if (program.sessionMade) program.sessionMade(session);
        session.start();
        if (idle) {
            session.runFrames(*idle);
        } else if (!scenarioPath.empty()) {
            ok = runScenario(session, scenario, scenarioPath, std::cout, std::cerr);
        } else {
            ok = playDemoRoad(session, std::cout);
        }
        session.end();
        // Read after end(), so problems met while ending count too: a scenario that passed can
        // still exit with 1.
        for (const std::string& problem : session.problems()) std::cerr << program.name << ": " << problem << "\n";
        if (!session.problems().empty()) ok = false;
    }
    if (program.finish && !program.finish()) ok = false;
    if (trace) {
        // Buffered output may fail only when it is pushed out, for example on a full disk, so the
        // stream is tested after the flush. This failure returns 2 even when the run itself had
        // already failed.
        trace->flush();
        if (!*trace) return fail("writing the trace file '" + tracePath + "' failed");
    }
    return ok ? 0 : 1;
}

}  // namespace sim
