#include "host/label_text.h"

#include <cstring>
#include <regex>

#include "host/game_image.h"
#include "host/invoke.h"
#include "host/log.h"

namespace bm {

std::uint32_t labelNameHash(const char* name) {
    std::uint32_t h = 0;
    for (const char* c = name; *c; ++c) {
        const char lower = (*c >= 'A' && *c <= 'Z') ? static_cast<char>(*c - 'A' + 'a') : *c;
        h += static_cast<unsigned char>(lower);
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    return h;
}

namespace {

GameTextRoutine& routineState() { return labelTextRecords().routine; }

// The routine's first instructions: it saves rbx, rbp and the hash argument, pushes rsi, rdi and
// r14 and makes its frame.
constexpr char kRoutinePattern[] =
    "\x48\x89\x5C\x24\x08\x48\x89\x6C\x24\x18\x89\x54\x24\x10\x56\x57\x41\x56\x48\x83\xEC\x20";
constexpr char kRoutineMask[] = "xxxxxxxxxxxxxxxxxxxxxx";

// A caller's "test al, al; je; lea rcx, [rip + table]; mov rdx, rbx": the lea names the table.
constexpr char kTablePattern[] = "\x84\xC0\x74\x34\x48\x8D\x0D\x00\x00\x00\x00\x48\x8B\xD3";
constexpr char kTableMask[] = "xxxxxxx????xxx";

MissingLabels& missingLabels() { return labelTextRecords().missing; }

void noteMissingLabel(const char* labelName) {
    MissingLabels& labels = missingLabels();
    const std::uint32_t hash = labelNameHash(labelName);
    for (std::size_t i = 0; i < labels.count; ++i) {
        if (labels.hashes[i] == hash) return;
    }
    if (labels.count == MissingLabels::kCapacity) {
        if (!labels.overflowLogged) logLine("More game texts not found; no more are logged");
        labels.overflowLogged = true;
        return;
    }
    labels.hashes[labels.count++] = hash;
    logLine("Game text %.60s not found: the game shows '%s'", labelName, kMissingGameText);
}

}  // namespace

LabelTextCache& labelTextCache() { return labelTextRecords().cache; }

const GameTextRoutine& gameTextRoutine() { return routineState(); }

void resetLabelText() { labelTextRecords() = LabelTextRecords{}; }

void locateGameTextRoutine() {
    GameTextRoutine& state = routineState();
    const std::string_view routineMask(kRoutineMask);
    const std::string_view tableMask(kTableMask);
    if (const std::uint8_t* at = findPattern(std::string_view(kRoutinePattern, routineMask.size()), routineMask)) {
        state.routine = reinterpret_cast<std::uintptr_t>(at);
    }
    if (const std::uint8_t* at = findPattern(std::string_view(kTablePattern, tableMask.size()), tableMask)) {
        // The lea at offset 4 is 7 bytes long; its displacement counts from the instruction's end.
        std::int32_t displacement = 0;
        std::memcpy(&displacement, at + 7, sizeof displacement);
        state.table = reinterpret_cast<std::uintptr_t>(at) + 11 + static_cast<std::intptr_t>(displacement);
    }
    // A game update that moved them: the texts read through them show as "?".
    if (state.routine == 0) logLine("Game text routine not found in the game image: some texts show as '?'");
    if (state.table == 0) logLine("Game text table not found in the game image: some texts show as '?'");
}

std::string labelText(std::uint32_t hash) {
    LabelTextCache& cache = labelTextCache();
    for (const LabelTextEntry& entry : cache.entries) {
        if (entry.hash == hash) return entry.text;
    }
    const GameTextRoutine& state = routineState();
    std::string text = "?";
    if (state.routine != 0 && state.table != 0) {
        if (const char* found = platform::callGameTextRoutine(state.routine, state.table, hash)) {
            text = found;
        } else {
            // Once per label: the answer is cached, "?" included.
            logLine("Game text 0x%08X not found: it shows as '?'", static_cast<unsigned>(hash));
        }
    }
    cache.entries.push_back(LabelTextEntry{hash, text});
    return text;
}

std::string gameText(const char* labelName) {
    std::string text = invoke<std::string>(native::GET_FILENAME_FOR_AUDIO_CONVERSATION, labelName);
    if (text == kMissingGameText) noteMissingLabel(labelName);
    return text;
}

std::string prefixText(const std::string& prefix, const std::string& text) { return prefix + text; }

std::string suffixText(const std::string& text, const std::string& suffix) { return text + suffix; }

namespace {

// True when `pattern` holds no character with a meaning in a regular expression: its matches are
// then exactly its occurrences, and no expression needs compiling.
bool isLiteralPattern(const std::string& pattern) {
    return !pattern.empty() && pattern.find_first_of("^$\\.*+?()[]{}|") == std::string::npos;
}

// Appends `replacement` for the match at [at, at + length) of `text`, following the replacement
// syntax: "$$" one dollar sign, "$&" (or "$0") the match, "$`" the text since the previous match
// (or the start), "$'" the text after it, "$n" and "$nn" a group (a literal pattern has none, so
// nothing); any other "$" stays.
void appendReplacement(std::string& out, const std::string& text, std::size_t from, std::size_t at, std::size_t length,
                       const std::string& replacement) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t i = 0; i < replacement.size(); ++i) {
        const char c = replacement[i];
        if (c != '$' || i + 1 >= replacement.size()) {
            out += c;
            continue;
        }
        const char next = replacement[i + 1];
        if (next == '$') {
            out += '$';
            ++i;
        } else if (next == '&') {
            out.append(text, at, length);
            ++i;
        } else if (next == '`') {
            out.append(text, from, at - from);
            ++i;
        } else if (next == '\'') {
            out.append(text, at + length, std::string::npos);
            ++i;
        } else if (digit(next)) {
            std::size_t group = static_cast<std::size_t>(next - '0');
            ++i;
            if (i + 1 < replacement.size() && digit(replacement[i + 1])) {
                group = group * 10 + static_cast<std::size_t>(replacement[i + 1] - '0');
                ++i;
            }
            if (group == 0) out.append(text, at, length);
        } else {
            out += c;
        }
    }
}

}  // namespace

std::string replacePlaceholder(const std::string& text, const std::string& pattern, const std::string& replacement,
                               bool firstOnly) {
    if (!isLiteralPattern(pattern)) {
        const std::regex expression(pattern, std::regex::ECMAScript);
        const auto flags = firstOnly ? std::regex_constants::format_first_only : std::regex_constants::format_default;
        return std::regex_replace(text, expression, replacement, flags);
    }
    std::string out;
    out.reserve(text.size() + replacement.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, from)) {
        out.append(text, from, at - from);
        appendReplacement(out, text, from, at, pattern.size(), replacement);
        from = at + pattern.size();
        if (firstOnly) break;
    }
    out.append(text, from, std::string::npos);
    return out;
}

std::string literalReplacement(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 2);
    for (char c : text) {
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

}  // namespace bm
