// The scenario line that makes a step of the plug-in fail:
//
//     fault BEGIN_TEXT_COMMAND_PRINT
//     fault GET_ENTITY_MODEL after 1
//
// the next call of that native (by its public name), or the one after the next N calls, throws
// inside the plug-in's step.
#include <map>
#include <stdexcept>
#include <string>

#include "faults.h"
#include "native_call.h"
#include "native_catalogue.h"
#include "scenario.h"

namespace sim {
namespace {

// A pending fault: the handler it stands in for, and how many calls still pass before it throws.
struct PendingFault {
    Handler handler;
    int passing;
};

// The pending faults, by hash.
std::map<std::uint64_t, PendingFault>& replaced() {
    static std::map<std::uint64_t, PendingFault> faults;
    return faults;
}

void throwOnce(NativeCall& c) {
    auto it = replaced().find(c.hash);
    if (it != replaced().end()) {
        if (it->second.passing > 0) {
            --it->second.passing;
            it->second.handler(c);
            return;
        }
        replaceHandler(c.hash, it->second.handler);
        replaced().erase(it);
    }
    const NativeInfo* info = findNative(c.hash);
    throw std::runtime_error("injected fault in " + std::string(info ? info->name : "a native"));
}

const bool registered = registerScenarioVerb(
    "fault",
    "fault NATIVE [after N] (the next call of the native, by its public name, or the one after the next N, throws "
    "inside the plug-in's step)",
    [](ScenarioContext&, const ScenarioLine& line) -> std::string {
        if (line.size() != 2 && !(line.size() == 4 && line.word(2) == "after")) malformedLine(line);
        const NativeInfo* info = findNative(line.word(1));
        if (!info) throw ScenarioError{"no native named " + line.word(1)};
        injectFault(info->hash, line.size() == 4 ? scenarioInt(line, 3) : 0);
        return {};
    });

}  // namespace

void injectFault(std::uint64_t hash, int passing) {
    if (replaced().count(hash)) return;
    const Handler handler = replaceHandler(hash, throwOnce);
    replaced()[hash] = PendingFault{handler, passing};
}

int pendingFaults() { return static_cast<int>(replaced().size()); }

void resetFaults() {
    for (const auto& [hash, fault] : replaced()) replaceHandler(hash, fault.handler);
    replaced().clear();
}

}  // namespace sim
