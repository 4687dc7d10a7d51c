// The scenario lines that make a step of the plug-in fail:
//
//     fault BEGIN_TEXT_COMMAND_PRINT
//     fault GET_ENTITY_MODEL after 1
//     refuse CREATE_PED 3
//     refuse CREATE_PED after 2
//
// the next call of that native (by its public name), or the one after the next N calls, throws
// inside the plug-in's step; the next 3 calls of that creation native (or, with `after 2`, the
// call after the next 2) answer 0, as the game does when it cannot make the thing (its pools
// full): nothing is made.
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "scenario.h"
#include "script_host/native_call.h"
#include "script_host/native_catalogue.h"
#include "world/faults.h"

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

struct Refusal {
    Handler handler;  // the one it stands in for
    int left = 0;
    int passing = 0;  // calls still made as usual before the first refused
};

std::map<std::uint64_t, Refusal>& refusals() {
    static std::map<std::uint64_t, Refusal> pending;
    return pending;
}

void answerZero(NativeCall& c) {
    auto it = refusals().find(c.hash);
    if (it != refusals().end() && it->second.passing > 0) {
        --it->second.passing;
        it->second.handler(c);
        return;
    }
    if (it != refusals().end() && --it->second.left <= 0) {
        replaceHandler(c.hash, it->second.handler);
        refusals().erase(it);
    }
    c.ret(0);
}

// A native that makes something and answers with its handle (a question such as PLAYER_PED_ID
// answers with one too, but makes nothing).
bool makesAHandle(const NativeInfo& info) {
    const bool handle =
        info.returns != '\0' && std::string_view("PVOKBCE").find(info.returns) != std::string_view::npos;
    return handle && (info.name.starts_with("CREATE_") || info.name.starts_with("ADD_BLIP_FOR_"));
}

const bool refuseRegistered = registerScenarioVerb(
    "refuse",
    "refuse NATIVE [N] [after M] (the next N calls, default 1, of the creation native, by its public name, answer 0: "
    "the game makes nothing; with after M, the M calls before them make their thing as usual)",
    [](ScenarioContext&, const ScenarioLine& line) -> std::string {
        // "after M" closes the line when given; a count may stand before it.
        const bool after = line.size() >= 4 && line.word(line.size() - 2) == "after";
        const std::size_t counted = after ? line.size() - 2 : line.size();
        if (counted != 2 && counted != 3) malformedLine(line);
        const NativeInfo* info = findNative(line.word(1));
        if (!info) throw ScenarioError{"no native named " + line.word(1)};
        if (!makesAHandle(*info)) throw ScenarioError{line.word(1) + " is no creation native"};
        const int count = counted == 3 ? scenarioInt(line, 2) : 1;
        const int passing = after ? scenarioInt(line, line.size() - 1) : 0;
        if (count < 1 || passing < 0) malformedLine(line);
        refuseCreations(info->hash, count, passing);
        return {};
    });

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

void refuseCreations(std::uint64_t hash, int count, int passing) {
    auto it = refusals().find(hash);
    if (it != refusals().end()) {
        it->second.left += count;
        return;
    }
    refusals()[hash] = Refusal{replaceHandler(hash, answerZero), count, passing};
}

int pendingRefusals() {
    int n = 0;
    for (const auto& [hash, refusal] : refusals()) n += refusal.left;
    return n;
}

void resetFaults() {
    for (const auto& [hash, fault] : replaced()) replaceHandler(hash, fault.handler);
    replaced().clear();
    for (const auto& [hash, refusal] : refusals()) replaceHandler(hash, refusal.handler);
    refusals().clear();
}

}  // namespace sim
