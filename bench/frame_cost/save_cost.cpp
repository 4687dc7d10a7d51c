/*
 * Runs the save many times for each of two cases, record untouched and one value raised before
 * each save, and prints a table row per case. Wall time and allocation counts are taken in this
 * process. Instruction counts come from a child process that runs the same program under
 * callgrind; its totals reach the parent through a temporary file. Parent and child share the
 * preparation and the measuring loop, so both sets of figures describe the same work.
 */
#include "save_cost.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "allocation_counter.h"
#include "business/business_save.h"
#include "business/business_state.h"
#include "business/warehouse_site.h"
#include "session/session.h"

namespace bmbench {
namespace {

// A fresh game folder whose save file already holds the record, as in steady play.
void prepare(sim::Session& session) {
    (void)session;
    bm::buildWarehouseSites();
    bm::business() = bm::makeBusinessState(1, false);
    bm::business().supplies = 64;
    bm::business().totalEarnings = 1305000;
    bm::saveBusiness();
    bm::waitForSaves();
    bm::saveBusiness();  // the first save after start-up reads the file; steady play is past it
    bm::waitForSaves();
}

// Allocations are sums over all saves until the table divides them; the two times are already
// final. Negative instructions mean that no count was obtained.
struct SaveFigures {
    double instructions = -1;
    std::size_t allocations = 0;
    std::size_t allAllocations = 0;  // with those of the thread that writes the save
    double meanMicros = 0;
    double maxMicros = 0;
};

// The file of a callgrind run: the instructions collected, over `saves`.
double instructionsOf(const std::string& self, const char* kind, int saves) {
    // The process id in the name keeps runs going on at the same time out of each other's output.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("brindlemoor-save-cost-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string out = (dir / "cg.out").string();
    const pid_t child = ::fork();
    if (child == 0) {
        const std::string outFile = "--callgrind-out-file=" + out;
        const std::string savesText = std::to_string(saves);
        const int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
        }
        ::execlp("valgrind", "valgrind", "--tool=callgrind", outFile.c_str(), "--collect-atstart=no",
                 "--toggle-collect=bmbench::measuredSave*", self.c_str(), "--measure-save", kind, "--saves",
                 savesText.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The child must have ended before the file is read, since callgrind writes its totals on
    // exit.
    int status = 0;
    ::waitpid(child, &status, 0);
    // Stays -1 if no totals line turns up, for instance when valgrind cannot be started and the
    // child exits with 127.
    double result = -1;
    std::ifstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("summary: ", 0) == 0 || line.rfind("totals: ", 0) == 0) {
            // "summary: 500000" over 100 saves gives 5000 per save.
            result = std::stod(line.substr(line.find(' ') + 1)) / saves;
            break;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return result;
}

}  // namespace

// Must stay out of line and outside the unnamed namespace: the toggle pattern matches this
// qualified name, and the loop below escapes it only through its namespace. The increment is part
// of the measured cost.
__attribute__((noinline)) void measuredSave(bool change) {
    if (change) ++bm::business().totalEarnings;
    bm::saveBusiness();
}

namespace {

// Adds to the caller's totals, which must start at zero.
void measuredSaves(bool change, int saves, double* maxMicros, double* totalMicros, std::size_t* allocations,
                   std::size_t* allAllocations) {
    for (int i = 0; i < saves; ++i) {
        // This count closes after the wait, so it takes in the writer's allocations; the thread's
        // count and the clock close before it.
        const std::size_t all0 = allocationCount();
        const std::size_t a0 = threadAllocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        measuredSave(change);
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        *allocations += threadAllocationCount() - a0;
        *totalMicros += us;
        *maxMicros = std::max(*maxMicros, us);
        // One save per period in play: the previous one has long been written when the next comes.
        bm::waitForSaves();
        *allAllocations += allocationCount() - all0;
    }
}

}  // namespace

// The figures gathered here are dropped, as callgrind's file carries the result.
int measureSavesUnderCallgrind(const std::string& kind, int saves) {
    sim::Session session;
    prepare(session);
    double maxMicros = 0, totalMicros = 0;
    std::size_t allocations = 0, allAllocations = 0;
    measuredSaves(kind == "changed", saves, &maxMicros, &totalMicros, &allocations, &allAllocations);
    return 0;
}

int runSaveCost(const std::string& self, int saves, bool instructions) {
    std::printf("One periodic save, on the thread that calls it (mean over %d saves):\n\n", saves);
    std::printf(
        "| save | instructions | heap allocations | wall time (mean / most) | heap allocations, with the writer's |\n"
        "|---|---|---|---|---|\n");
    for (const bool change : {false, true}) {
        SaveFigures f;
        {
            // The block ends this session before the child process starts.
            sim::Session session;
            prepare(session);
            double totalMicros = 0;
            measuredSaves(change, saves, &f.maxMicros, &totalMicros, &f.allocations, &f.allAllocations);
            f.meanMicros = totalMicros / saves;
        }
        if (instructions) f.instructions = instructionsOf(self, change ? "changed" : "unchanged", saves);
        std::printf("| %s | ", change ? "one value changed" : "nothing changed");
        if (f.instructions < 0) {
            std::printf("(not measured)");
        } else {
            std::printf("%.0f", f.instructions);
        }
        std::printf(" | %.1f | %.1f us / %.1f us | %.1f |\n", static_cast<double>(f.allocations) / saves, f.meanMicros,
                    f.maxMicros, static_cast<double>(f.allAllocations) / saves);
    }
    return 0;
}

}  // namespace bmbench
