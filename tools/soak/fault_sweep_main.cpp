// brindlemoor-fault-sweep: one fault at a time in every mission, at every moment, of every kind,
// and what it cost the player; prints the cases with a problem and a table of the runs.
//
//     brindlemoor-fault-sweep [--sample N] [--shard K/N] [--list] [--quiet]
//
// Exits 1 when a case left something of the mission behind, broke one of the game's rules, left
// the player without control or in the dark, or cost money or stock a player would not accept;
// problems the project knows of and has not mended (listed below) are counted apart and do not
// fail the run.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "soak.h"

namespace {

// Problems known and not mended, each with its reason: a case whose every problem is one of these
// is counted as known.
struct Known {
    const char* plan;     // the start of the plan's name
    const char* problem;  // a part of the problem's text
    const char* note;
};
// None today. (A conversation's text block that never loads keeps its slot loading; the labels of
// the main text read meanwhile are read as in the game, and no label of the block is asked for.)
const std::vector<Known> kKnown = {};

const Known* knownProblem(const std::string& plan, const std::string& problem) {
    for (const Known& k : kKnown) {
        if (plan.rfind(k.plan, 0) == 0 && problem.find(k.problem) != std::string::npos) return &k;
    }
    return nullptr;
}

// A problem's kind: its text with the figures taken out.
std::string problemKind(const std::string& problem) {
    std::string out;
    for (std::size_t k = 0; k < problem.size() && out.size() < 72; ++k) {
        const char c = problem[k];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            if (out.empty() || out.back() != '#') out += '#';
            continue;
        }
        out += c;
    }
    return out;
}

int usage() {
    std::fprintf(stderr, "usage: brindlemoor-fault-sweep [--sample N] [--shard K/N] [--list] [--quiet]\n");
    return 2;
}

bool number(const char* text, unsigned long& out) {
    char* end = nullptr;
    out = std::strtoul(text, &end, 10);
    return end && *end == '\0' && end != text;
}

struct Row {
    int runs = 0, passed = 0, notReached = 0, failed = 0, known = 0;
    std::map<std::string, int> problems;  // kind -> cases
};

}  // namespace

int main(int argc, char** argv) {
    unsigned long sample = 0, shard = 0, shards = 1;
    bool list = false, quiet = false;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        if (arg == "--sample" && k + 1 < argc) {
            if (!number(argv[++k], sample) || sample == 0) return usage();
        } else if (arg == "--shard" && k + 1 < argc) {
            const std::string v = argv[++k];
            const std::size_t slash = v.find('/');
            if (slash == std::string::npos || !number(v.substr(0, slash).c_str(), shard) ||
                !number(v.substr(slash + 1).c_str(), shards) || shards == 0 || shard >= shards) {
                return usage();
            }
        } else if (arg == "--list") {
            list = true;
        } else if (arg == "--quiet") {
            quiet = true;
        } else {
            return usage();
        }
    }

    const std::vector<soak::FaultCase> all = soak::sweepCases();
    std::vector<std::size_t> chosen;
    for (std::size_t k = 0; k < all.size(); ++k) {
        if (k % shards != shard) continue;
        chosen.push_back(k);
    }
    if (sample != 0 && sample < chosen.size()) {
        // Evenly spread over the cases, so every mission and kind has its share.
        std::vector<std::size_t> spread;
        for (unsigned long s = 0; s < sample; ++s) spread.push_back(chosen[s * chosen.size() / sample]);
        chosen = spread;
    }
    if (list) {
        for (const std::size_t k : chosen) {
            const soak::FaultCase& c = all[k];
            std::printf("%zu\t%s\t%s\t%s\t%s\n", k, soak::planName(c.plan).c_str(), soak::momentName(c.moment),
                        soak::faultKindName(c.kind), c.what.c_str());
        }
        return 0;
    }

    std::map<std::pair<int, int>, Row> table;  // (plan, kind)
    int failures = 0;
    for (const std::size_t k : chosen) {
        const soak::FaultCase& c = all[k];
        const soak::SweepOutcome o = soak::playFaultCase(c);
        const std::string plan = soak::planName(c.plan);
        Row& row = table[{c.plan, static_cast<int>(c.kind)}];
        ++row.runs;
        bool allKnown = !o.outcome.problems.empty();
        for (const std::string& p : o.outcome.problems) {
            allKnown = allKnown && knownProblem(plan, p) != nullptr;
            ++row.problems[problemKind(p)];
        }
        if (o.outcome.problems.empty()) {
            ++row.passed;
            if (!o.reached) ++row.notReached;
        } else if (allKnown) {
            ++row.known;
        } else {
            ++row.failed;
            ++failures;
        }
        if (!o.outcome.problems.empty() && (!allKnown || !quiet)) {
            std::printf("case %zu (%s, %s, %s %s, %s%s):\n", k, plan.c_str(), soak::momentName(c.moment),
                        soak::faultKindName(c.kind), c.what.c_str(), soak::endName(o.outcome.end),
                        allKnown ? ", known" : "");
            for (const std::string& p : o.outcome.problems) std::printf("  %s\n", p.c_str());
            if (!allKnown) {
                for (const std::string& line : o.outcome.log) std::printf("    log: %s\n", line.c_str());
            }
        }
        std::fflush(stdout);
    }

    std::printf("\n%-20s %-19s %6s %6s %11s %6s %6s  %s\n", "mission", "fault kind", "runs", "passed", "not reached",
                "failed", "known", "what failed");
    Row total;
    for (const int p : soak::sweepPlans()) {
        for (int kind = 0; kind < soak::kFaultKinds; ++kind) {
            const auto it = table.find({p, kind});
            if (it == table.end()) continue;
            const Row& r = it->second;
            std::string what;
            for (const auto& [problem, n] : r.problems) {
                if (!what.empty()) what += "; ";
                what += problem + " (" + std::to_string(n) + ")";
            }
            std::printf("%-20s %-19s %6d %6d %11d %6d %6d  %s\n", soak::planName(p).c_str(),
                        soak::faultKindName(static_cast<soak::FaultKind>(kind)), r.runs, r.passed, r.notReached,
                        r.failed, r.known, what.c_str());
            total.runs += r.runs;
            total.passed += r.passed;
            total.notReached += r.notReached;
            total.failed += r.failed;
            total.known += r.known;
        }
    }
    std::printf("%-20s %-19s %6d %6d %11d %6d %6d\n", "all", "", total.runs, total.passed, total.notReached,
                total.failed, total.known);
    std::printf("%d cases, %d failed, %d with known problems only\n", total.runs, failures, total.known);
    return failures == 0 ? 0 : 1;
}
