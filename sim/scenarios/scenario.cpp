/*
 * Plays a scenario one line at a time. Each raw line loses its comment, is trimmed and split into
 * words, and is then matched by name to a handler in one of two tables, one for verbs and one for
 * expectations. A handler ends its line by returning a string or by throwing ScenarioError, and
 * the runner turns both kinds of failure into one located message. The registration calls fill the
 * tables, so they must come before the run that uses them.
 */
#include "scenario.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>
#include <string_view>

namespace sim {
namespace {

struct VerbEntry {
    std::string usage;
    ScenarioVerb run;
};

// The table is a static inside the function, so it is built on the first call. Registrations made
// from static initialisers in other source files therefore work in whatever order those run.
std::map<std::string, VerbEntry>& verbs() {
    static std::map<std::string, VerbEntry> table;
    return table;
}

std::map<std::string, VerbEntry>& expectations() {
    static std::map<std::string, VerbEntry> table;
    return table;
}

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Drops a comment: "#" at the start of the line or after a blank, outside double quotes.
std::string stripComment(const std::string& line) {
    // Every double quote flips this flag, so say "a # b" # note is cut at the second "#" only, and
    // a#b is kept whole because no blank comes before the "#".
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            return line.substr(0, i);
        }
    }
    return line;
}

ScenarioLine parseLine(const std::string& file, int number, const std::string& raw) {
    ScenarioLine line;
    line.file = file;
    line.number = number;
    line.text = trim(stripComment(raw));
    // Quotes do not group words: "a b" in quotes becomes two words, each with one quote mark.
    // Handlers that want the phrase take it from the text through rest.
    std::istringstream words(line.text);
    std::string w;
    while (words >> w) line.words.push_back(w);
    return line;
}

}  // namespace

const std::string& ScenarioLine::word(std::size_t k) const {
    // A reference is returned, so the empty string has to outlive the call. Handlers can ask for a
    // word past the end and compare it without checking the size first.
    static const std::string empty;
    return k < words.size() ? words[k] : empty;
}

std::string ScenarioLine::rest(std::size_t k) const {
    std::size_t pos = 0;
    // Each round skips the blanks and then one word. With k = 1 and the text say  "a  b", pos
    // stops at 3, just after say; trimming and unquoting then leave a  b with its two inner
    // blanks.
    for (std::size_t i = 0; i < k; ++i) {
        pos = text.find_first_not_of(" \t", pos);
        if (pos == std::string::npos) return {};
        pos = text.find_first_of(" \t", pos);
        if (pos == std::string::npos) return {};
    }
    std::string r = trim(text.substr(pos));
    // The size check keeps a lone quote mark, which is both front and back, from being taken for a
    // pair.
    if (r.size() >= 2 && r.front() == '"' && r.back() == '"') r = r.substr(1, r.size() - 2);
    return r;
}

void malformedLine(const ScenarioLine& line) {
    const bool expectation = line.word(0) == "expect";
    const auto& table = expectation ? expectations() : verbs();
    const auto it = table.find(line.word(expectation ? 1 : 0));
    // A name that is in neither table has no usage to show, so the message stays short.
    if (it == table.end()) throw ScenarioError{"malformed line"};
    throw ScenarioError{"malformed line; usage: " + it->second.usage};
}

bool registerScenarioVerb(const std::string& verb, const std::string& usage, ScenarioVerb run) {
    // Assigning through the index replaces the entry when the name is already registered, so the
    // last registration wins.
    verbs()[verb] = VerbEntry{usage, std::move(run)};
    return true;
}

bool registerScenarioExpectation(const std::string& what, const std::string& usage, ScenarioVerb run) {
    expectations()[what] = VerbEntry{usage, std::move(run)};
    return true;
}

int scenarioInt(const ScenarioLine& line, std::size_t k) {
    const std::string& w = line.word(k);
    int value = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
    // from_chars still moves end past all the digits when the value does not fit. So 99999999999
    // gets this message, while 99999999999x falls to the check below.
    if (ec == std::errc::result_out_of_range && end == w.data() + w.size()) {
        throw ScenarioError{"'" + w + "' is too large (at most " + std::to_string(INT_MAX) + ")"};
    }
    if (w.empty() || ec != std::errc() || end != w.data() + w.size()) {
        throw ScenarioError{"'" + w + "' is not a whole number"};
    }
    return value;
}

std::uint32_t scenarioHash(const ScenarioLine& line, std::size_t k, const char* what) {
    const std::string& word = line.word(k);
    std::uint32_t value = 0;
    // A bare 0x is too short to count as hexadecimal. It is read as decimal, stops at the x and is
    // rejected.
    const bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
    // from_chars does not know the 0x prefix, even in base 16, so it is skipped here: 0x1F is
    // parsed from 1F and gives 31.
    const char* begin = word.data() + (hex ? 2 : 0);
    auto [end, ec] = std::from_chars(begin, word.data() + word.size(), value, hex ? 16 : 10);
    if (ec != std::errc() || end != word.data() + word.size())
        throw ScenarioError{std::string("not a ") + what + " hash: " + word};
    return value;
}

float scenarioFloat(const ScenarioLine& line, std::size_t k) {
    const std::string& w = line.word(k);
    try {
        std::size_t used = 0;
        const float value = std::stof(w, &used);
        // stof stops quietly at the first character it cannot use. For 1.5m it reports 3 used of
        // 4, which ends in the same error as the exceptions caught below.
        if (used == w.size()) return value;
    } catch (const std::exception&) {
    }
    throw ScenarioError{"'" + w + "' is not a number"};
}

std::string scenarioFileProblem(std::istream& in) {
    const std::istream::pos_type start = in.tellg();
    char head[4096];
    in.read(head, sizeof head);
    const std::size_t size = static_cast<std::size_t>(in.gcount());
    // Reading a file shorter than the buffer sets the fail bit, and seekg would not move the
    // stream while that is set.
    in.clear();
    in.seekg(start);
    const std::string_view bytes(head, size);
    const auto startsWith = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
    constexpr std::string_view kSaveAsUtf8 = ": save it as UTF-8 (or plain ASCII) and play it again";
    // This must come before the UTF-16 test, since the UTF-32 mark FF FE 00 00 begins with FF FE.
    // The length is given because the literal holds zero bytes, where a plain conversion would
    // stop.
    if (startsWith(std::string_view("\xFF\xFE\0\0", 4)))
        return std::string("it is in UTF-32 (little-endian)").append(kSaveAsUtf8);
    if (startsWith(std::string_view("\0\0\xFE\xFF", 4)))
        return std::string("it is in UTF-32 (big-endian)").append(kSaveAsUtf8);
    if (startsWith("\xFF\xFE")) return std::string("it is in UTF-16 (little-endian)").append(kSaveAsUtf8);
    if (startsWith("\xFE\xFF")) return std::string("it is in UTF-16 (big-endian)").append(kSaveAsUtf8);
    // No mark: text of 16-bit characters still has a zero byte beside every ASCII one.
    const std::size_t firstLine = std::min(bytes.find('\n'), bytes.size());
    const std::string_view line = bytes.substr(0, firstLine);
    if (line.size() >= 2 && line.find('\0') != std::string_view::npos) {
        // The letter A is 00 41 in big-endian and 41 00 in little-endian, so a zero in the very
        // first byte means big-endian.
        const bool evenZeros = line[0] == '\0';
        return std::string("it is in UTF-16 (")
            .append(evenZeros ? "big" : "little")
            .append("-endian, no byte-order mark)")
            .append(kSaveAsUtf8);
    }
    std::string_view rest = bytes;
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
    // A full buffer of blanks may have lines after it, so only a file that ended inside the buffer
    // is called empty.
    if (rest.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos && size < sizeof head) {
        return "it is empty: there is no line to play";
    }
    return "";
}

bool runScenario(Session& session, std::istream& in, const std::string& name, std::ostream& out, std::ostream& err) {
    Transcript transcript(session, out);
    ScenarioContext ctx{session, transcript, out};
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines are counted too, so the number in a message matches the file.
        ++number;
        // A byte-order mark some editors write at the start of a UTF-8 file is no part of the line.
        if (number == 1 && raw.rfind("\xEF\xBB\xBF", 0) == 0) raw.erase(0, 3);
        const ScenarioLine line = parseLine(name, number, raw);
        if (line.words.empty()) continue;
        std::string failure;
        try {
            const VerbEntry* entry = nullptr;
            if (line.word(0) == "expect") {
                auto it = expectations().find(line.word(1));
                if (it == expectations().end())
                    throw ScenarioError{"unknown expectation 'expect " + line.word(1) + "'"};
                entry = &it->second;
            } else {
                auto it = verbs().find(line.word(0));
                if (it == verbs().end()) throw ScenarioError{"unknown line '" + line.word(0) + "'"};
                entry = &it->second;
            }
            failure = entry->run(ctx, line);
        } catch (const ScenarioError& e) {
            // Unknown names and malformed lines join the returned failures here. ScenarioError
            // does not derive from std::exception, and exceptions of other types pass through to
            // the caller.
            failure = e.message;
        }
        if (!failure.empty()) {
            err << name << ":" << number << ": " << failure << "\n  " << line.text << "\n";
            return false;
        }
    }
    return true;
}

bool runScenarioText(Session& session, const std::string& text, const std::string& name, std::ostream& out,
                     std::ostream& err) {
    std::istringstream in(text);
    return runScenario(session, in, name, out, err);
}

}  // namespace sim
