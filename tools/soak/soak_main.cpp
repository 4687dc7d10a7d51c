// brindlemoor-soak: plays seeds of random play over every mission and prints what it found, with
// the coverage per mission and per end.
//
//     brindlemoor-soak --seeds 1000 [--first 0] [--quiet]
//
// Exits 1 when a mission left something behind, its record did not match its announced end, or
// the simulator saw a fault; each such seed is printed with what was wrong.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "soak.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: brindlemoor-soak --seeds N [--first S] [--quiet]\n");
    return 2;
}

bool number(const char* text, unsigned long& out) {
    char* end = nullptr;
    out = std::strtoul(text, &end, 10);
    return end && *end == '\0' && end != text;
}

}  // namespace

int main(int argc, char** argv) {
    unsigned long seeds = 0, first = 0;
    bool quiet = false;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        if (arg == "--seeds" && k + 1 < argc) {
            if (!number(argv[++k], seeds)) return usage();
        } else if (arg == "--first" && k + 1 < argc) {
            if (!number(argv[++k], first)) return usage();
        } else if (arg == "--quiet") {
            quiet = true;
        } else {
            return usage();
        }
    }
    if (seeds == 0) return usage();

    constexpr int kEnds = 4;
    std::map<std::string, int[kEnds]> perPlan;
    int totals[kEnds] = {};
    int withProblems = 0;
    for (unsigned long k = 0; k < seeds; ++k) {
        const auto seed = static_cast<std::uint32_t>(first + k);
        const soak::Outcome o = soak::playSeed(seed);
        const int end = static_cast<int>(o.end);
        ++perPlan[o.plan][end];
        ++totals[end];
        if (!o.problems.empty()) {
            ++withProblems;
            std::printf("seed %u (%s, %s):\n", seed, o.plan.c_str(), soak::endName(o.end));
            for (const std::string& p : o.problems) std::printf("  %s\n", p.c_str());
            for (const std::string& line : o.log) std::printf("    log: %s\n", line.c_str());
        } else if (!quiet) {
            std::printf("seed %u: %s, %s%s%s\n", seed, o.plan.c_str(), soak::endName(o.end),
                        o.detail.empty() ? "" : ": ", o.detail.c_str());
        }
        std::fflush(stdout);
    }
    std::printf("\n%-28s %7s %7s %7s %10s\n", "mission", "passed", "failed", "fault", "unfinished");
    for (int p = 0; p < soak::planCount(); ++p) {
        const std::string name = soak::planName(p);
        const auto it = perPlan.find(name);
        const int zero[kEnds] = {};
        const int* n = it == perPlan.end() ? zero : it->second;
        std::printf("%-28s %7d %7d %7d %10d\n", name.c_str(), n[0], n[1], n[2], n[3]);
    }
    std::printf("%-28s %7d %7d %7d %10d\n", "all", totals[0], totals[1], totals[2], totals[3]);
    std::printf("%lu missions, %d with problems\n", seeds, withProblems);
    return withProblems == 0 ? 0 : 1;
}
