#include "start_unload_cost.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BM_HAVE_CALLGRIND 1
#else
#define BM_HAVE_CALLGRIND 0
#endif

#include "allocation_counter.h"
#include "business/business_save.h"
#include "host/background_task.h"
#include "script_host/host.h"
#include "session/session.h"

namespace bmbench {
namespace {

// Owned, producing, a value to save at the end: the start loads a whole save file.
const char* const kOwnedSave =
    "[Factory]\r\nValid=1\r\nID=0\r\nSupply=60\r\nFirstTime=0\r\nProductVL=10\r\nProducing=1";

// Long enough for periodic saves and the production to have run before the end.
constexpr int kPlayedFrames = 300;

struct Counted {
    std::uint64_t natives0 = sim::nativeCallCount();
    std::uint64_t allocations0 = pluginAllocationCount();
    OneOffCost done() const {
        return OneOffCost{sim::nativeCallCount() - natives0, pluginAllocationCount() - allocations0};
    }
};

void beginCounting(bool underCallgrind) {
#if BM_HAVE_CALLGRIND
    if (underCallgrind) {
        CALLGRIND_ZERO_STATS;
        sim::countPluginInstructions(true);
    }
#else
    (void)underCallgrind;
#endif
}

void endCounting(bool underCallgrind, const char* dump) {
#if BM_HAVE_CALLGRIND
    if (underCallgrind) {
        sim::countPluginInstructions(false);
        CALLGRIND_DUMP_STATS_AT(dump);
    }
#else
    (void)underCallgrind;
    (void)dump;
#endif
}

}  // namespace

bool measureStartAndUnload(bool underCallgrind, StartUnloadCost& cost, std::string& problem) {
    sim::SessionOptions options;
    options.keepCallLog = false;
    sim::Session session(options);
    session.writeFile(bm::kSaveFileName, kOwnedSave);
    {
        // The start's log lines wait for the next writer instead of starting one: whether a writer
        // thread is still at work when the next line comes depends on the wall clock, and with it
        // the allocations of a thread's start.
        bm::refuseBackgroundTasks(true);
        beginCounting(underCallgrind);
        const Counted counted;
        session.start();
        session.runFrames(1);  // the script main up to its first wait: the first frame played
        cost.start = counted.done();
        endCounting(underCallgrind, kStartDump);
        bm::refuseBackgroundTasks(false);
    }
    session.runFrames(kPlayedFrames);
    {
        beginCounting(underCallgrind);
        const Counted counted;
        session.end();
        cost.unload = counted.done();
        endCounting(underCallgrind, kUnloadDump);
    }
    problem.clear();
    for (const std::string& p : session.problems()) problem += p + "; ";
    return problem.empty();
}

}  // namespace bmbench
