// brindlemoor-frame-cost: what one frame of the script costs in each steady state of play.
//
// For every state of the table (frame_cost_states.cpp) a fresh session is led into the state by
// scenario lines, left alone for a few frames and then measured frame by frame: native calls,
// heap allocations of the plug-in's own code on the script thread (the simulator's answers are
// not counted), and, with --instructions, the plug-in's own instructions per frame under
// callgrind (the simulator's side of every native call left out).
//
//   brindlemoor-frame-cost [--frames N] [--state NAME] [--instructions] [--calls] [--repeats]
//                          [--check BASELINE | --write-baseline BASELINE]
//   brindlemoor-frame-cost --save-cost [--saves N] [--instructions]
//
// --check fails (exit 1) when a state makes another number of native calls or allocations in its
// busiest frame than the baseline holds, or has no baseline line; with --instructions it also
// fails when a state's instructions a frame are more than 5% off the baseline's, could not be
// measured, or have no figure in the baseline. --write-baseline
// writes the measured figures as the new baseline (instructions too, when measured). After the
// table comes the growth table: the states with mission peds, by their number of peds. --calls
// lists the natives of each state's last measured frame in order, marking a call made again with
// the same arguments in that frame. --repeats lists, for every state, the questions (natives that
// answer something) its last measured frame asked more than once with the same arguments, and
// fails when there is one.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BM_HAVE_CALLGRIND 1
#else
#define BM_HAVE_CALLGRIND 0
#endif

#include "allocation_counter.h"
#include "business/business_save.h"
#include "frame_cost_states.h"
#include "missions/mission_record.h"
#include "save_cost.h"
#include "scenarios/scenario.h"
#include "script_host/host.h"
#include "script_host/native_catalogue.h"
#include "session/session.h"
#include "start_unload_cost.h"
#include "world/world.h"

namespace {

using bmbench::FrameCostState;

// Long enough for the first periodic save (after 1.5 s) to have started the save writer.
constexpr int kSettleFrames = 120;

struct Figures {
    std::string state;
    double nativesMean = 0;
    std::uint64_t nativesMax = 0;
    double allocationsMean = 0;
    std::uint64_t allocationsMax = 0;
    double instructions = -1;  // per frame; negative when not measured
    std::size_t peds = 0;      // the mission's managed peds still controlled
    std::size_t bodies = 0;    // its peds lying dead
    std::string problem;
};

// The natives of one frame in order, by name and slots; a call repeated with the same slots in
// the frame is marked.
void printCalls(const sim::CallLog& log, int frame) {
    const std::vector<sim::Call> calls = log.inFrame(frame);
    std::printf("\nNatives of frame %d (%zu calls; * the same call again):\n", frame, calls.size());
    std::vector<std::vector<std::uint64_t>> seen;
    for (const sim::Call& c : calls) {
        std::vector<std::uint64_t> key{c.hash()};
        for (int k = 0; k < c.argc(); ++k) key.push_back(c.slot(k));
        const bool again = std::find(seen.begin(), seen.end(), key) != seen.end();
        seen.push_back(key);
        const sim::NativeInfo* info = sim::findNative(c.hash());
        std::printf("%s %s(", again ? "*" : " ", info ? std::string(info->name).c_str() : "?");
        for (int k = 0; k < c.argc(); ++k) {
            if (c.hasText(k)) {
                std::printf("%s\"%s\"", k ? ", " : "", c.text(k).c_str());
            } else {
                std::printf("%s0x%llx", k ? ", " : "", static_cast<unsigned long long>(c.slot(k)));
            }
        }
        std::printf(")\n");
    }
}

// The key of a call: its hash and its slots, a string argument by its text (two calls may pass the
// same text from different addresses).
std::vector<std::string> callKey(const sim::Call& c) {
    std::vector<std::string> key{std::to_string(c.hash())};
    for (int k = 0; k < c.argc(); ++k) {
        if (!c.hasText(k)) {
            key.push_back(std::to_string(c.slot(k)));
            continue;
        }
        std::string& text = key.emplace_back(1, '"');
        text += c.text(k);
        text += '"';
    }
    return key;
}

// The questions of one frame asked more than once with the same arguments, one line each with the
// number of times: "NAME(args) x N". Settings and draws (natives that answer nothing) are left out.
std::vector<std::string> repeatedQuestions(const sim::CallLog& log, int frame) {
    std::vector<std::pair<std::vector<std::string>, int>> asked;
    for (const sim::Call& c : log.inFrame(frame)) {
        const sim::NativeInfo* info = sim::findNative(c.hash());
        if (info == nullptr || info->returns == '-') continue;
        const std::vector<std::string> key = callKey(c);
        const auto it = std::find_if(asked.begin(), asked.end(), [&](const auto& a) { return a.first == key; });
        if (it == asked.end()) {
            asked.emplace_back(key, 1);
        } else {
            ++it->second;
        }
    }
    std::vector<std::string> lines;
    for (const auto& [key, times] : asked) {
        if (times < 2) continue;
        const sim::NativeInfo* info = sim::findNative(std::stoull(key[0]));
        std::string line = std::string(info->name) + "(";
        for (std::size_t k = 1; k < key.size(); ++k) line += (k > 1 ? ", " : "") + key[k];
        lines.push_back(line + ") x " + std::to_string(times));
    }
    return lines;
}

// Leads a fresh session into the state and runs `frames` measured frames; `measure` is called
// with the native calls and allocations of each.
std::string playState(const FrameCostState& state, int frames, bool underCallgrind, Figures& out,
                      bool listCalls = false, std::vector<std::string>* repeats = nullptr) {
    sim::SessionOptions options;
    options.keepCallLog = listCalls || repeats != nullptr;
    sim::Session session(options);
    if (state.saveFile) session.writeFile(bm::kSaveFileName, state.saveFile);
    session.start();
    std::ostringstream transcript, errors;
    if (!sim::runScenarioText(session, state.setup, state.name, transcript, errors)) return errors.str();
    session.runFrames(kSettleFrames);
#if BM_HAVE_CALLGRIND
    if (underCallgrind) {
        CALLGRIND_ZERO_STATS;
        sim::countPluginInstructions(true);
    }
#endif
    std::uint64_t natives = 0, allocations = 0;
    for (int i = 0; i < frames; ++i) {
        const std::uint64_t n0 = sim::nativeCallCount();
        const std::size_t a0 = bmbench::pluginAllocationCount();
        session.runFrames(1);
        const std::uint64_t n = sim::nativeCallCount() - n0;
        const std::uint64_t a = bmbench::pluginAllocationCount() - a0;
        natives += n;
        allocations += a;
        out.nativesMax = std::max(out.nativesMax, n);
        out.allocationsMax = std::max(out.allocationsMax, a);
    }
#if BM_HAVE_CALLGRIND
    if (underCallgrind) {
        sim::countPluginInstructions(false);
        CALLGRIND_DUMP_STATS_AT("measured frames");
    }
#endif
    if (!sim::runScenarioText(session, state.holds, state.name, transcript, errors)) {
        return "the state did not hold over the measured frames: " + errors.str();
    }
    for (const bm::ManagedPed& p : bm::mission().entities.peds) {
        out.peds += p.released ? 0 : 1;
        const sim::Entity* e = sim::findEntity(p.ped);
        out.bodies += e && e->health <= 0 ? 1 : 0;
    }
    if (listCalls) printCalls(session.calls(), session.frame() - 1);
    // Every measured frame: a question asked twice may show only in some (a timer's turn).
    for (int f = session.frame() - frames; repeats != nullptr && f < session.frame(); ++f) {
        for (const std::string& r : repeatedQuestions(session.calls(), f)) {
            if (std::find(repeats->begin(), repeats->end(), r) == repeats->end()) repeats->push_back(r);
        }
    }
    out.nativesMean = static_cast<double>(natives) / frames;
    out.allocationsMean = static_cast<double>(allocations) / frames;
    session.end();
    std::string problems;
    for (const std::string& p : session.problems()) problems += p + "; ";
    return problems;
}

// The instructions of a callgrind dump, without those of the simulator's functions: collection
// stops as the script enters the seam, so the seam's own entry and exit steps still show there.
std::uint64_t pluginInstructions(const std::string& dump) {
    std::map<std::string, bool> simulatorById;  // function id -> the simulator's
    std::istringstream in(dump);
    std::string line;
    bool simulator = false;
    bool callCost = false;  // the next cost line is a call's inclusive cost, not own cost
    std::uint64_t total = 0;
    // "fn=(id) name" or "cfn=(id) name" the first time a function appears, "(id)" alone afterwards.
    const auto functionId = [&](std::size_t from) {
        const std::size_t close = line.find(')', from);
        const std::string id = line.substr(from, close == std::string::npos ? std::string::npos : close - from + 1);
        if (close != std::string::npos && close + 2 < line.size()) {
            const std::string name = line.substr(close + 2);
            simulatorById[id] = name.rfind("shv::", 0) == 0 || name.rfind("sim::", 0) == 0;
        }
        return id;
    };
    while (std::getline(in, line)) {
        if (line.rfind("fn=", 0) == 0) {
            simulator = simulatorById[functionId(3)];
            callCost = false;
        } else if (line.rfind("cfn=", 0) == 0) {
            functionId(4);
        } else if (line.rfind("calls=", 0) == 0) {
            callCost = true;
        } else if (!line.empty() && (std::isdigit(static_cast<unsigned char>(line[0])) || line[0] == '+' ||
                                     line[0] == '-' || line[0] == '*')) {
            if (callCost) {
                callCost = false;
                continue;
            }
            std::istringstream fields(line);
            std::string position;
            std::uint64_t cost = 0;
            if (!simulator && fields >> position >> cost) total += cost;
        }
    }
    return total;
}

// The plug-in's instructions in each of the named callgrind dumps of `self` run again under
// callgrind with `arguments` (negative for a dump not found).
std::vector<double> instructionsOfDumps(const std::string& self, const std::vector<std::string>& arguments,
                                        const std::vector<std::string>& dumps) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("brindlemoor-frame-cost-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string out = (dir / "cg.out").string();
    const pid_t child = ::fork();
    if (child == 0) {
        const std::string outFile = "--callgrind-out-file=" + out;
        std::vector<const char*> argv = {"valgrind", "--tool=callgrind", outFile.c_str(), "--collect-atstart=no",
                                         self.c_str()};
        for (const std::string& a : arguments) argv.push_back(a.c_str());
        argv.push_back(nullptr);
        const int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
        }
        ::execvp("valgrind", const_cast<char* const*>(argv.data()));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    std::vector<double> result(dumps.size(), -1);
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path());
        std::stringstream rest;
        rest << in.rdbuf();
        const std::string dump = rest.str();
        for (std::size_t i = 0; i < dumps.size(); ++i) {
            if (dump.find("desc: Trigger: Client Request: " + dumps[i] + "\n") == std::string::npos) continue;
            result[i] = static_cast<double>(pluginInstructions(dump));
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return result;
}

// The start and the unload, one row each (their one-off cost stands as the "frame").
void addStartAndUnload(const std::string& self, bool instructions, std::vector<Figures>& rows, bool& failed) {
    bmbench::StartUnloadCost cost;
    std::string problem;
    if (!bmbench::measureStartAndUnload(false, cost, problem)) {
        std::fprintf(stderr, "start and unload: %s\n", problem.c_str());
        failed = true;
    }
    std::vector<double> measured(2, -1);
    if (instructions)
        measured = instructionsOfDumps(self, {"--measure-start-unload"}, {bmbench::kStartDump, bmbench::kUnloadDump});
    const std::pair<const char*, bmbench::OneOffCost> parts[2] = {{bmbench::kStartName, cost.start},
                                                                  {bmbench::kUnloadName, cost.unload}};
    for (int i = 0; i < 2; ++i) {
        Figures f;
        f.state = parts[i].first;
        f.nativesMean = static_cast<double>(parts[i].second.natives);
        f.nativesMax = parts[i].second.natives;
        f.allocationsMean = static_cast<double>(parts[i].second.allocations);
        f.allocationsMax = parts[i].second.allocations;
        f.instructions = measured[static_cast<std::size_t>(i)];
        f.problem = problem;
        rows.push_back(f);
    }
}

// The plug-in's instructions per frame in `state`: this program run again under callgrind,
// collecting only while the script thread runs the plug-in's code (see countPluginInstructions).
double instructionsPerFrame(const std::string& self, const FrameCostState& state, int frames) {
    const double total = instructionsOfDumps(self, {"--measure-state", state.name, "--frames", std::to_string(frames)},
                                             {"measured frames"})[0];
    return total < 0 ? -1 : total / frames;
}

// The instructions of a state may be this far either way from its baseline figure (a fraction).
constexpr double kInstructionBand = 0.05;
bool withinBand(double measured, double expected) {
    return measured <= expected * (1 + kInstructionBand) && measured >= expected * (1 - kInstructionBand);
}

struct Limits {
    std::uint64_t natives = 0;
    std::uint64_t allocations = 0;
    double instructions = -1;  // negative: none recorded
};

std::map<std::string, Limits> readBaseline(const std::string& path, bool& ok) {
    std::map<std::string, Limits> limits;
    std::ifstream in(path);
    ok = static_cast<bool>(in);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, natives, allocations;
        if (!std::getline(fields, name, '\t') || !std::getline(fields, natives, '\t') ||
            !std::getline(fields, allocations, '\t')) {
            ok = false;
            continue;
        }
        std::string instructions;
        Limits& l = limits[name];
        l.natives = std::stoull(natives);
        l.allocations = std::stoull(allocations);
        if (std::getline(fields, instructions, '\t') && !instructions.empty()) l.instructions = std::stod(instructions);
    }
    return limits;
}

// Fails the figures of one state against its baseline line, saying why on stderr.
void checkAgainst(const Figures& r, const std::map<std::string, Limits>& limits, bool instructions, bool& failed) {
    const auto it = limits.find(r.state);
    if (it == limits.end()) {
        std::fprintf(stderr, "%s: no baseline line (refresh the baseline)\n", r.state.c_str());
        failed = true;
        return;
    }
    // Exact: fewer calls than the baseline holds is a change too, and the baseline is refreshed with it.
    if (r.nativesMax != it->second.natives) {
        std::fprintf(stderr, "%s: %llu native calls in a frame, the baseline holds %llu\n", r.state.c_str(),
                     static_cast<unsigned long long>(r.nativesMax),
                     static_cast<unsigned long long>(it->second.natives));
        failed = true;
    }
    // The start's and the unload's allocations depend on the build (the optimiser leaves out some a
    // debug build makes): they are held to at most their line's figure, the frames' exactly.
    const bool oneOff = r.state == bmbench::kStartName || r.state == bmbench::kUnloadName;
    if (oneOff ? r.allocationsMax > it->second.allocations : r.allocationsMax != it->second.allocations) {
        std::fprintf(stderr, "%s: %llu heap allocations in a frame, the baseline holds %llu\n", r.state.c_str(),
                     static_cast<unsigned long long>(r.allocationsMax),
                     static_cast<unsigned long long>(it->second.allocations));
        failed = true;
    }
    if (!instructions) return;
    // With --instructions every state is held to its instruction figure: one that could not be
    // measured, or has no figure to be held to, fails rather than passing unchecked.
    const double expected = it->second.instructions;
    if (r.instructions < 0) {
        std::fprintf(stderr, "%s: its instructions could not be measured under callgrind\n", r.state.c_str());
        failed = true;
    } else if (expected <= 0) {
        std::fprintf(stderr, "%s: the baseline holds no instructions for it (refresh the baseline)\n", r.state.c_str());
        failed = true;
    } else if (!withinBand(r.instructions, expected)) {
        std::fprintf(stderr, "%s: %.0f instructions a frame, the baseline holds %.0f (5%% either way)\n",
                     r.state.c_str(), r.instructions, expected);
        failed = true;
    }
}

void printTable(const std::vector<Figures>& rows, int frames, bool withInstructions) {
    std::printf("Per frame, over %d frames of each state (mean / most in one frame):\n\n", frames);
    std::printf("| state | native calls | heap allocations |%s\n", withInstructions ? " instructions (plug-in) |" : "");
    std::printf("|---|---|---|%s\n", withInstructions ? "---|" : "");
    for (const Figures& r : rows) {
        std::printf("| %s | %.1f / %llu | %.2f / %llu |", r.state.c_str(), r.nativesMean,
                    static_cast<unsigned long long>(r.nativesMax), r.allocationsMean,
                    static_cast<unsigned long long>(r.allocationsMax));
        if (withInstructions) {
            if (r.instructions < 0) {
                std::printf(" (not measured) |");
            } else {
                std::printf(" %.0f |", r.instructions);
            }
        }
        std::printf("\n");
    }
}

// Natives and instructions a frame against the number of peds the mission controls and the bodies
// lying among them: the cost must grow linearly with the peds, by a few natives a ped, and bodies
// must not multiply it.
void printGrowth(const std::vector<Figures>& rows, bool withInstructions) {
    std::vector<const Figures*> withPeds;
    for (const Figures& r : rows) {
        if (r.peds > 0) withPeds.push_back(&r);
    }
    if (withPeds.empty()) return;
    std::stable_sort(withPeds.begin(), withPeds.end(), [](const Figures* a, const Figures* b) {
        return a->peds + a->bodies != b->peds + b->bodies ? a->peds + a->bodies < b->peds + b->bodies
                                                          : a->bodies < b->bodies;
    });
    std::printf(
        "\nGrowth with the number of peds and bodies (per frame; natives and instructions a ped count\n"
        "the living peds):\n\n");
    std::printf("| peds | bodies | state | native calls | natives a ped |%s\n",
                withInstructions ? " instructions | instructions a ped |" : "");
    std::printf("|---|---|---|---|---|%s\n", withInstructions ? "---|---|" : "");
    for (const Figures* r : withPeds) {
        const double n = static_cast<double>(r->peds);
        std::printf("| %zu | %zu | %s | %.1f | %.1f |", r->peds, r->bodies, r->state.c_str(), r->nativesMean,
                    r->nativesMean / n);
        if (withInstructions && r->instructions >= 0)
            std::printf(" %.0f | %.0f |", r->instructions, r->instructions / n);
        if (withInstructions && r->instructions < 0) std::printf(" (not measured) | |");
        std::printf("\n");
    }
}

int usage() {
    std::fprintf(stderr,
                 "usage: brindlemoor-frame-cost [--frames N] [--state NAME] [--instructions] [--calls] [--repeats] "
                 "[--check BASELINE | --write-baseline BASELINE]\n"
                 "       brindlemoor-frame-cost --save-cost [--saves N] [--instructions]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 200;
    int saves = 200;
    std::string only, check, write, measureState, measureSave;
    bool instructions = false;
    bool saveCost = false;
    bool listCalls = false;
    bool listRepeats = false;
    bool measureStartUnload = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (arg == "--frames") {
            frames = std::atoi(value().c_str());
        } else if (arg == "--state") {
            only = value();
        } else if (arg == "--check") {
            check = value();
        } else if (arg == "--write-baseline") {
            write = value();
        } else if (arg == "--instructions") {
            instructions = true;
        } else if (arg == "--measure-state") {
            measureState = value();
        } else if (arg == "--calls") {
            listCalls = true;
        } else if (arg == "--repeats") {
            listRepeats = true;
        } else if (arg == "--save-cost") {
            saveCost = true;
        } else if (arg == "--saves") {
            saves = std::atoi(value().c_str());
        } else if (arg == "--measure-start-unload") {
            measureStartUnload = true;
        } else if (arg == "--measure-save") {
            measureSave = value();
        } else {
            return usage();
        }
    }
    if (frames <= 0 || saves <= 0 || (!check.empty() && !write.empty())) return usage();
    if (!measureSave.empty()) return bmbench::measureSavesUnderCallgrind(measureSave, saves);

    if (measureStartUnload) {  // the run under callgrind
        bmbench::StartUnloadCost cost;
        std::string problem;
        return bmbench::measureStartAndUnload(true, cost, problem) ? 0 : 1;
    }
    if (!measureState.empty()) {  // the run under callgrind
        for (const FrameCostState& state : bmbench::frameCostStates()) {
            if (measureState != state.name) continue;
            Figures figures;
            return playState(state, frames, true, figures).empty() ? 0 : 1;
        }
        return 2;
    }
    if (instructions && (!BM_HAVE_CALLGRIND || std::system("valgrind --version > /dev/null 2>&1") != 0)) {
        std::fprintf(stderr, "--instructions needs valgrind (and its callgrind.h at build time)\n");
        return 2;
    }

    // The program's own path, read before valgrind takes the place of this process in the child.
    std::error_code ec;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (saveCost) return bmbench::runSaveCost(self, saves, instructions);
    std::vector<Figures> rows;
    bool failed = false;
    std::size_t repeated = 0;  // states whose frame asks a question twice
    // The start first, as in the game: the first session of the process restores the enciphered
    // texts and fills the caches that later sessions find filled.
    if (only.empty() || only == bmbench::kStartName || only == bmbench::kUnloadName) {
        addStartAndUnload(self, instructions, rows, failed);
        if (!only.empty()) std::erase_if(rows, [&](const Figures& r) { return r.state != only; });
    }
    for (const FrameCostState& state : bmbench::frameCostStates()) {
        if (!only.empty() && only != state.name) continue;
        Figures figures;
        figures.state = state.name;
        if (listCalls) std::printf("\n%s:\n", state.name);
        std::vector<std::string> repeats;
        figures.problem = playState(state, frames, false, figures, listCalls, listRepeats ? &repeats : nullptr);
        if (!figures.problem.empty()) {
            std::fprintf(stderr, "%s: %s\n", state.name, figures.problem.c_str());
            failed = true;
        }
        for (const std::string& r : repeats) std::printf("asked again in one frame: %s: %s\n", state.name, r.c_str());
        repeated += repeats.empty() ? 0 : 1;
        if (instructions) figures.instructions = instructionsPerFrame(self, state, frames);
        rows.push_back(figures);
    }
    if (rows.empty()) {
        std::fprintf(stderr, "no state named '%s'\n", only.c_str());
        return 2;
    }
    if (listRepeats) {
        if (repeated == 0) {
            std::printf("No state asks a question twice with the same arguments in one frame.\n\n");
        } else {
            std::printf("%zu states ask a question twice with the same arguments in one frame.\n\n", repeated);
            failed = true;
        }
    }
    printTable(rows, frames, instructions);
    printGrowth(rows, instructions);

    if (!write.empty()) {
        // Instructions within the check's band of the figure already written stay as written, and
        // so do those of a run that measured none, so that a tree whose cost has not changed
        // writes the file it holds.
        bool readable = false;
        const auto stored = readBaseline(write, readable);
        for (Figures& r : rows) {
            const auto it = stored.find(r.state);
            if (it == stored.end() || it->second.instructions <= 0) continue;
            if (r.instructions < 0 || withinBand(r.instructions, it->second.instructions)) {
                r.instructions = it->second.instructions;
            }
        }
        std::ofstream out(write, std::ios::trunc);
        out << "# Native calls and heap allocations of the busiest frame of each state, and its plug-in instructions "
               "a\n"
               "# frame (brindlemoor-frame-cost; --check holds the first two exactly, the third within 5%).\n"
               "# state\tnative calls\tallocations\tinstructions (plug-in, mean a frame; empty when not measured)\n";
        for (const Figures& r : rows) {
            out << r.state << '\t' << r.nativesMax << '\t' << r.allocationsMax << '\t';
            if (r.instructions >= 0) out << static_cast<std::uint64_t>(r.instructions + 0.5);
            out << '\n';
        }
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", write.c_str());
            return 1;
        }
    }
    if (!check.empty()) {
        bool ok = false;
        const auto limits = readBaseline(check, ok);
        if (!ok) {
            std::fprintf(stderr, "cannot read the baseline %s\n", check.c_str());
            return 1;
        }
        std::size_t off = 0;  // states that do not hold their line
        for (const Figures& r : rows) {
            const bool failedBefore = failed;
            failed = !r.problem.empty();
            checkAgainst(r, limits, instructions, failed);
            off += failed ? 1 : 0;
            failed = failed || failedBefore;
        }
        if (off == 0) {
            std::printf("\nEvery one of the %zu states holds its baseline line.\n", rows.size());
        } else {
            std::printf("\n%zu of the %zu states do not hold their baseline line (see above).\n", off, rows.size());
        }
    }
    return failed ? 1 : 0;
}
