// A typed native call with six mixed arguments through the simulator's dispatch: time per call
// and heap allocations per call (reported as the "allocs_per_call" counter; it must be 0).
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "host/invoke.h"
#include "session/session.h"

namespace {

void BM_InvokeSixMixedArguments(benchmark::State& state) {
    sim::SessionOptions options;
    options.keepCallLog = false;  // measure the call, not the simulator's bookkeeping
    sim::Session session(options);
    session.world().doors.push_back(sim::Door{0x3B31D040u, {1, 2, 3}, 1, 0.5f});
    int lock = 0;
    float ratio = 0;
    const std::size_t before = bmbench::allocationCount();
    for (auto _ : state) {
        // uint32 hash, three floats, two out-values.
        bm::invoke(bm::native::GET_STATE_OF_CLOSEST_DOOR_OF_TYPE, 0x3B31D040u, 1.0f, 2.0f, 3.0f, &lock, &ratio);
        benchmark::DoNotOptimize(lock);
    }
    const std::size_t allocations = bmbench::allocationCount() - before;
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["allocs_total"] = benchmark::Counter(static_cast<double>(allocations));
}
BENCHMARK(BM_InvokeSixMixedArguments);

}  // namespace
