// The scenario line that makes a step of the plug-in fail:
//
//     fault BEGIN_TEXT_COMMAND_PRINT
//
// the next call of that native (by its public name) throws inside the plug-in's step.
#include <map>
#include <stdexcept>
#include <string>

#include "faults.h"
#include "native_call.h"
#include "native_catalogue.h"
#include "scenario.h"

namespace sim {
namespace {

// The handlers a pending fault stands in for, by hash.
std::map<std::uint64_t, Handler>& replaced() {
    static std::map<std::uint64_t, Handler> handlers;
    return handlers;
}

void throwOnce(NativeCall& c) {
    auto it = replaced().find(c.hash);
    if (it != replaced().end()) {
        replaceHandler(c.hash, it->second);
        replaced().erase(it);
    }
    const NativeInfo* info = findNative(c.hash);
    throw std::runtime_error("injected fault in " + std::string(info ? info->name : "a native"));
}

const bool registered = registerScenarioVerb(
    "fault", "fault NATIVE (the next call of the native, by its public name, throws inside the plug-in's step)",
    [](ScenarioContext&, const ScenarioLine& line) -> std::string {
        if (line.size() != 2) malformedLine(line);
        const NativeInfo* info = findNative(line.word(1));
        if (!info) throw ScenarioError{"no native named " + line.word(1)};
        injectFault(info->hash);
        return {};
    });

}  // namespace

void injectFault(std::uint64_t hash) {
    if (replaced().count(hash)) return;
    replaced()[hash] = replaceHandler(hash, throwOnce);
}

int pendingFaults() { return static_cast<int>(replaced().size()); }

void resetFaults() {
    for (const auto& [hash, handler] : replaced()) replaceHandler(hash, handler);
    replaced().clear();
}

}  // namespace sim
