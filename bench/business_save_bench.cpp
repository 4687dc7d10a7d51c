// What one save of the business costs: with nothing changed (one small read, no write) and with
// one value changed (read, merge, write a temporary file, flush it, replace the old file).
// Counters: writes, replacements and heap allocations per save.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "allocation_counter.h"
#include "business/atomic_file.h"
#include "business/business_save.h"
#include "business/business_state.h"
#include "session/session.h"

namespace {

struct CountingSteps {
    static inline long writes = 0;
    static inline long replaces = 0;
    static bool write(const std::string& path, std::string_view bytes) {
        ++writes;
        return bm::platformFileReplaceSteps().writeFlushed(path, bytes);
    }
    static bool replace(const std::string& source, const std::string& target) {
        ++replaces;
        return bm::platformFileReplaceSteps().replace(source, target);
    }
    static void install() {
        writes = replaces = 0;
        bm::fileReplaceSteps() = bm::FileReplaceSteps{write, replace, bm::platformFileReplaceSteps().remove};
    }
};

void runSaves(benchmark::State& state, bool change) {
    sim::Session session;  // a fresh temporary game folder
    bm::buildWarehouseSites();
    bm::business() = bm::makeBusinessState(1, false);
    bm::business().supplies = 64;
    bm::business().totalEarnings = 1305000;
    bm::saveBusiness();  // the file exists, as in steady play
    CountingSteps::install();
    const std::size_t allocationsBefore = bmbench::allocationCount();
    for (auto _ : state) {
        if (change) ++bm::business().totalEarnings;
        bm::saveBusiness();
    }
    const double saves = static_cast<double>(state.iterations());
    state.counters["writes_per_save"] = static_cast<double>(CountingSteps::writes) / saves;
    state.counters["replaces_per_save"] = static_cast<double>(CountingSteps::replaces) / saves;
    state.counters["allocs_per_save"] = static_cast<double>(bmbench::allocationCount() - allocationsBefore) / saves;
}

void BM_SaveUnchanged(benchmark::State& state) { runSaves(state, false); }
void BM_SaveChanged(benchmark::State& state) { runSaves(state, true); }

BENCHMARK(BM_SaveUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveChanged)->Unit(benchmark::kMicrosecond);

}  // namespace
