// Heap allocations of showHelp, counted by replacing the global allocation functions of this
// binary (bench/allocation_counter.cpp). The game's side of the text natives is replaced by no-ops during the run, so the count
// is the plug-in's alone: at most the one copy of the text for texts under 100 characters (none
// for texts short enough to be stored inline), and no more for the 99-character pieces of long
// ones.
#include <benchmark/benchmark.h>

#include <string>

#include "allocation_counter.h"
#include "host/natives.h"
#include "native_call.h"
#include "session.h"
#include "ui/on_screen_text.h"


namespace {

namespace n = bm::native;

void showHelpAllocations(benchmark::State& state) {
    const std::size_t length = static_cast<std::size_t>(state.range(0));
    sim::SessionOptions options;
    options.keepCallLog = false;
    options.useTempDir = false;
    sim::Session session(options);
    const std::uint64_t textNatives[] = {n::BEGIN_TEXT_COMMAND_DISPLAY_HELP, n::ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME,
                                         n::END_TEXT_COMMAND_DISPLAY_HELP};
    sim::Handler saved[3];
    for (int i = 0; i < 3; ++i) {
        saved[i] = sim::replaceHandler(textNatives[i], [](sim::NativeCall&) {});
    }
    const std::string text(length, 'x');
    bm::showHelp(text);  // the simulator builds its native catalogue on the first call
    const std::size_t before = bmbench::allocationCount();
    for (auto _ : state) bm::showHelp(text);
    const double perCall = static_cast<double>(bmbench::allocationCount() - before) / static_cast<double>(state.iterations());
    for (int i = 0; i < 3; ++i) sim::replaceHandler(textNatives[i], saved[i]);
    state.counters["allocs_per_call"] = perCall;
    const double allowed = length <= 15 ? 0.0 : 1.0;  // 15: the longest text stored inline
    if (perCall > allowed) state.SkipWithError("showHelp allocated beyond the copy of its text");
}

BENCHMARK(showHelpAllocations)->Arg(12)->Arg(60)->Arg(99)->Arg(150)->Arg(400);

}  // namespace
