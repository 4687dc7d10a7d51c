// Heap allocations of showHelp, counted through the benchmark binary's global operator new.
// The game's side of the text natives is replaced by no-ops during the run, so the count
// is the plug-in's alone: at most the one copy of the text for texts under 100 characters (none
// for texts short enough to be stored inline), and no more for the 99-character pieces of long
// ones.
#include <benchmark/benchmark.h>

#include <iterator>
#include <string>

#include "allocation_counter.h"
#include "host/natives.h"
#include "script_host/native_call.h"
#include "session/session.h"
#include "ui/blips_markers.h"
#include "ui/on_screen_text.h"
#include "ui/widget_rows.h"

namespace {

namespace n = bm::native;

void showHelpAllocations(benchmark::State& state) {
    const std::size_t length = static_cast<std::size_t>(state.range(0));
    sim::SessionOptions options;
    options.keepCallLog = false;
    options.useTempDir = false;
    sim::Session session(options);
    const std::uint64_t textNatives[] = {n::BEGIN_TEXT_COMMAND_DISPLAY_HELP,
                                         n::ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME, n::END_TEXT_COMMAND_DISPLAY_HELP};
    sim::Handler saved[3];
    for (int i = 0; i < 3; ++i) {
        saved[i] = sim::replaceHandler(textNatives[i], [](sim::NativeCall&) {});
    }
    const std::string text(length, 'x');
    bm::showHelp(text);  // the simulator builds its native catalogue on the first call
    const std::size_t before = bmbench::allocationCount();
    for (auto _ : state) bm::showHelp(text);
    const double perCall =
        static_cast<double>(bmbench::allocationCount() - before) / static_cast<double>(state.iterations());
    for (int i = 0; i < 3; ++i) sim::replaceHandler(textNatives[i], saved[i]);
    state.counters["allocs_per_call"] = perCall;
    const double allowed = length <= 15 ? 0.0 : 1.0;  // 15: the longest text stored inline
    if (perCall > allowed) state.SkipWithError("showHelp allocated beyond the copy of its text");
}

// A frame of timer-bar rows (a text line and a progress bar with dividers) and a marker: no
// allocation at all.
void drawRowsAllocations(benchmark::State& state) {
    sim::SessionOptions options;
    options.keepCallLog = false;
    options.useTempDir = false;
    sim::Session session(options);
    bm::WidgetRow line = bm::makeRow(bm::kRowTextLine, "SUPPLIES OF THE WAREHOUSE", "$1,305,000");
    bm::WidgetRow bar = bm::makeRow(bm::kRowProgressBar, "PRODUCT IN STOCK");
    bar.dividers = 4;
    bm::setRowFraction(bar, 0.4);
    bm::appendRow(line);
    bm::appendRow(bar);
    bm::drawRows();  // requests the textures
    session.runFrames(session.world().loadDelayFrames);
    // The simulator records what is drawn; only the plug-in's side is counted.
    const std::uint64_t drawing[] = {n::DRAW_SPRITE,
                                     n::DRAW_RECT,
                                     n::DRAW_MARKER,
                                     n::END_TEXT_COMMAND_DISPLAY_TEXT,
                                     n::BEGIN_TEXT_COMMAND_DISPLAY_TEXT,
                                     n::ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME,
                                     n::HIDE_HUD_COMPONENT_THIS_FRAME};
    sim::Handler saved[std::size(drawing)];
    for (std::size_t i = 0; i < std::size(drawing); ++i) {
        saved[i] = sim::replaceHandler(drawing[i], [](sim::NativeCall&) {});
    }
    const bm::Colour red{240, 50, 50, 150};
    bm::drawRows();
    const std::size_t before = bmbench::allocationCount();
    for (auto _ : state) {
        bm::drawRows();
        bm::drawMarker(bm::Vector3(1, 2, 3), 0.5f, 0.5f, red);
    }
    const double perFrame =
        static_cast<double>(bmbench::allocationCount() - before) / static_cast<double>(state.iterations());
    for (std::size_t i = 0; i < std::size(drawing); ++i) sim::replaceHandler(drawing[i], saved[i]);
    bm::clearRows();
    state.counters["allocs_per_frame"] = perFrame;
    if (perFrame > 0) state.SkipWithError("drawing the rows allocated");
}

BENCHMARK(drawRowsAllocations);
BENCHMARK(showHelpAllocations)->Arg(12)->Arg(60)->Arg(99)->Arg(150)->Arg(400);

}  // namespace
