// Scenario files: a small line-based script that drives the player through a session, one
// action a line, and checks what the game shows and what the business holds.
//
//     # buy the first site
//     move 51.558 6485.748 31.429
//     press 0 51
//     wait 3000 ms
//     expect state 3
//
// Each line starts with a verb; `expect` lines name what they check in their second word. Both
// tables are filled from the files of their topics (wait_scenario.cpp, player_scenario.cpp,
// text_scenario.cpp, save_scenario.cpp and the other *_scenario.cpp files), each with
// registerScenarioVerb or registerScenarioExpectation in a static initialiser (the simulator links
// every object).
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "session/session.h"
#include "session/transcript.h"

namespace sim {

struct ScenarioLine {
    std::string file;
    int number = 0;
    std::string text;                // the line as written, without its comment
    std::vector<std::string> words;  // split on blanks

    std::size_t size() const { return words.size(); }
    const std::string& word(std::size_t k) const;
    // Everything after the first k words, as written (inner blanks kept), without outer quotes.
    std::string rest(std::size_t k) const;
};

// What a verb works with.
struct ScenarioContext {
    Session& session;
    Transcript& transcript;
    std::ostream& out;
};

// A verb returns an empty string when the line passed, or the reason it failed. A line that does
// not parse throws ScenarioError, through malformedLine.
using ScenarioVerb = std::function<std::string(ScenarioContext&, const ScenarioLine&)>;

struct ScenarioError {
    std::string message;
};

// Registers a verb (the first word of a line) or an expectation (`expect WHAT ...`); `usage` is
// shown when the line is malformed. Returns true so it can initialise a static.
bool registerScenarioVerb(const std::string& verb, const std::string& usage, ScenarioVerb run);
bool registerScenarioExpectation(const std::string& what, const std::string& usage, ScenarioVerb run);

// Throws the ScenarioError of a line that does not parse: "malformed line; usage: " and the usage
// the line's verb (or, for an `expect` line, its expectation) was registered with. The runner puts
// the file, the line number and the line's text around it.
[[noreturn]] void malformedLine(const ScenarioLine& line);

// Helpers for verbs: numbers in a line, or a ScenarioError naming the word.
int scenarioInt(const ScenarioLine& line, std::size_t k);
float scenarioFloat(const ScenarioLine& line, std::size_t k);
// A model hash: 0x and hexadecimal digits, or decimal.
std::uint32_t scenarioHash(const ScenarioLine& line, std::size_t k, const char* what = "model");

// Runs the scenario in a started session, line by line, narrating to `out`. At the first failed
// expectation, malformed or unknown line it writes "FILE:LINE: message" to `err` and stops.
// Returns true when every line passed.
// What keeps a scenario file from being played at all, or "" when nothing does: a file with no
// line (empty, or only blanks), or one written in another encoding than UTF-8 (UTF-16 or UTF-32,
// by its byte-order mark or the zero bytes of its first line). Reads the start of `in` and puts
// it back where it was.
std::string scenarioFileProblem(std::istream& in);

bool runScenario(Session& session, std::istream& in, const std::string& name, std::ostream& out, std::ostream& err);
bool runScenarioText(Session& session, const std::string& text, const std::string& name, std::ostream& out,
                     std::ostream& err);

}  // namespace sim
