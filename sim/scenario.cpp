/*
 * Runs a scenario: a text whose lines drive the simulated session or check its state.
 * runScenario() parses a line, finds its handler by the first word, or by the second after
 * "expect", and calls it with the shared session and transcript. A handler returns an empty string
 * for success and a message for failure, or throws ScenarioError; both failures are reported alike
 * and end the run. Handlers sit in two tables, which other files can fill during static
 * initialisation and which the built-in ones join when the first scenario starts.
 */
#include "scenario.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>

#include "business/business_state.h"
#include "controls.h"
#include "host/script_state.h"
#include "ped_state.h"
#include "world.h"

namespace sim {
namespace {

// The run function returns an empty string when the line succeeded, otherwise the text to report.
struct VerbEntry {
    std::string usage;
    ScenarioVerb run;
};

// The table lives inside the function because other files register verbs from static initialisers,
// whose order across files is not fixed. The first caller builds it, whoever that is.
std::map<std::string, VerbEntry>& verbs() {
    static std::map<std::string, VerbEntry> table;
    return table;
}

// Kept apart from the verbs so that one word can serve as both: "cash 500" sets the amount and
// "expect cash 500" checks it.
std::map<std::string, VerbEntry>& expectations() {
    static std::map<std::string, VerbEntry> table;
    return table;
}

// Being noreturn, it can end a branch or a whole handler that otherwise has to return a string.
[[noreturn]] void malformed(const std::string& usage) { throw ScenarioError{"malformed line; usage: " + usage}; }

std::string lower(std::string s) {
    // The cast matters for bytes above 127: where char is signed they would be negative, and
    // std::tolower is undefined for such values.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string& s) {
    // Carriage returns count as blanks, so a file with Windows line ends reads the same after
    // std::getline.
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Drops a comment: "#" at the start of the line or after a blank, outside double quotes.
std::string stripComment(const std::string& line) {
    // For say "a # b" # note the first # is inside quotes and stays, and the second starts the
    // comment. A # in the middle of a word, as in a#b, stays too. An unclosed quote keeps
    // everything after it.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            return line.substr(0, i);
        }
    }
    return line;
}

// A label named by its game name or written as a hash (0x...).
std::uint32_t labelOf(const std::string& word) {
    // Only a word that is hexadecimal to its end and fits 32 bits is taken as a hash. Anything
    // else, such as 0xZZ or a bare 0x, is hashed as a name and raises no error.
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        std::uint32_t value = 0;
        auto [end, ec] = std::from_chars(word.data() + 2, word.data() + word.size(), value, 16);
        if (ec == std::errc() && end == word.data() + word.size()) return value;
    }
    return labelHash(word);
}

const std::vector<ScreenText>& textsOf(const ScreenFrame& screen, const std::string& kind) {
    // Every kind other than "help" gives the subtitles, so callers check the word first or are
    // registered only for these two.
    return kind == "help" ? screen.helpTexts : screen.subtitles;
}

std::string describe(const std::vector<ScreenText>& texts) {
    if (texts.empty()) return "nothing";
    std::string out;
    for (const ScreenText& t : texts) {
        if (!out.empty()) out += ", ";
        out += "\"" + t.text + "\"";
    }
    return out;
}

// expect help|subtitle label NAME | text TEXT | contains TEXT
std::string expectText(ScenarioContext& ctx, const ScenarioLine& line) {
    // Registered for both help and subtitle, so word 1 tells which texts to search and also fills
    // the usage and failure messages. One matching text on screen is enough.
    const std::string usage =
        line.word(1) + " label NAME|0xHASH, " + line.word(1) + " text TEXT or " + line.word(1) + " contains TEXT";
    if (line.size() < 4) malformed(usage);
    const std::string how = line.word(2);
    const auto& texts = textsOf(ctx.session.lastScreen(), line.word(1));
    if (how == "label") {
        // Labels are compared by hash, so the check works whatever text the label was given. A
        // message built from several components matches when one of them is the label.
        const std::uint32_t hash = labelOf(line.word(3));
        for (const ScreenText& t : texts) {
            for (const TextComponent& c : t.components) {
                if (c.isLabel && c.labelHash == hash) return {};
            }
        }
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "0x%08X", hash);
        return "expected " + line.word(1) + " label " + line.word(3) + " (" + buffer + ") on screen, found " +
               describe(texts);
    }
    if (how == "text" || how == "contains") {
        // Taken from the raw line and not from the split words, so blanks inside the wanted text
        // count exactly.
        const std::string wanted = line.rest(3);
        for (const ScreenText& t : texts) {
            if (how == "text" ? t.text == wanted : t.text.find(wanted) != std::string::npos) return {};
        }
        return "expected " + line.word(1) + " " + how + " \"" + wanted + "\" on screen, found " + describe(texts);
    }
    malformed(usage);
}

// An amount with a comma between the groups of three digits: 2,000,000.
std::string withThousands(long long amount) {
    char digits[32];
    const int n = std::snprintf(digits, sizeof digits, "%lld", amount < 0 ? -amount : amount);
    std::string out = amount < 0 ? "-" : "";
    for (int k = 0; k < n; ++k) {
        // A comma goes in wherever the digits still to come are a multiple of three: 2000000 has
        // seven, so commas precede digits 1 and 4, giving 2,000,000. The test on k keeps 123456
        // from starting with a comma.
        if (k > 0 && (n - k) % 3 == 0) out.push_back(',');
        out.push_back(digits[k]);
    }
    return out;
}

// The value of a key of the save file's section, case folded, or nothing.
std::optional<std::string> saveFileValue(const Session& session, const std::string& key) {
    // The file is read afresh for each check, so it shows what has been saved by now. A missing
    // file gives nothing, just like a missing key.
    const auto bytes = session.readFile("Brindlemoor.ini");
    if (!bytes) return std::nullopt;
    std::istringstream in(*bytes);
    std::string line;
    std::optional<std::string> found;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        // Section headers and blank lines have no equals sign and are passed over. The split is at
        // the first one, so a value may contain others.
        if (eq == std::string::npos) continue;
        // Only the key ignores case; the value keeps its own. When a key occurs twice, the later
        // one wins.
        if (lower(trim(line.substr(0, eq))) == lower(key)) found = trim(line.substr(eq + 1));
    }
    return found;
}

// The business record's fields by name, as text ("1"/"0" for flags).
std::optional<std::string> businessField(const std::string& name) {
    const bm::BusinessState& b = bm::business();
    // The entries are functions, so only the field asked for is turned into text. Names must match
    // in case, and a field missing here cannot be checked by a scenario.
    const std::map<std::string, std::function<std::string()>> fields = {
        {"supplies", [&] { return std::to_string(b.supplies); }},
        {"firstTime", [&] { return std::to_string(b.firstTime); }},
        {"siteId", [&] { return std::to_string(b.siteId); }},
        {"valid", [&] { return std::to_string(b.valid); }},
        {"equipmentUpgrade", [&] { return std::to_string(b.equipmentUpgrade); }},
        {"personalUpgrade", [&] { return std::to_string(b.personalUpgrade); }},
        {"securityUpgrade", [&] { return std::to_string(b.securityUpgrade); }},
        {"totalResupplySuccess", [&] { return std::to_string(b.totalResupplySuccess); }},
        {"totalResupplyFailed", [&] { return std::to_string(b.totalResupplyFailed); }},
        {"totalEarnings", [&] { return std::to_string(b.totalEarnings); }},
        {"totalSellsLosSantos", [&] { return std::to_string(b.totalSellsLosSantos); }},
        {"totalFailsLosSantos", [&] { return std::to_string(b.totalFailsLosSantos); }},
        {"totalSellsBlaineCountry", [&] { return std::to_string(b.totalSellsBlaineCountry); }},
        {"totalFailsBlaineCountry", [&] { return std::to_string(b.totalFailsBlaineCountry); }},
        {"productionCNRaided", [&] { return std::to_string(b.productionCNRaided); }},
        {"productionCNSupplies", [&] { return std::to_string(b.productionCNSupplies); }},
        {"productionCNCapacity", [&] { return std::to_string(b.productionCNCapacity); }},
        {"product", [&] { return std::to_string(b.product); }},
        {"disableMusic", [&] { return std::to_string(b.disableMusic); }},
        {"producing", [&] { return std::to_string(b.producing); }},
        {"pendingSupplies", [&] { return std::to_string(b.pendingSupplies); }},
        {"pendingDelivery",
         [&] {
             char buffer[32];
             // "%g" drops trailing zeros, so a scenario can write 2.5 where std::to_string would
             // give 2.500000.
             std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(b.pendingDelivery));
             return std::string(buffer);
         }},
        {"cargoCollected", [&] { return std::to_string(b.cargoCollected); }},
    };
    auto it = fields.find(name);
    // An unknown name is kept distinct from a wrong value, so that "expect field" can report a
    // misspelt field as such.
    if (it == fields.end()) return std::nullopt;
    return it->second();
}

// The cash statistic the game keeps for the player's character, chosen by the player's model.
std::uint32_t cashStatistic() {
    // The "cash" and "show-cash" verbs and "expect cash" all come through here, so they agree on
    // the statistic. A model other than the two listed uses the default one.
    switch (player().model) {
        case 0x9B22DBAFu:
            return kCashStatFranklin;
        case 0x9B810FA2u:
            return kCashStatTrevor;
        default:
            return kCashStatMichael;
    }
}

// Registering replaces an entry of the same name, so a built-in verb wins over one that another
// file registered earlier under that name. The return value exists only to initialise the static
// in ensureBuiltins().
bool registerBuiltins() {
    registerScenarioVerb("wait", "wait N frames | wait N ms | wait until CONDITION [within M frames]",
                         [](ScenarioContext& ctx, const ScenarioLine& line) -> std::string {
                             const std::string usage =
                                 "wait N frames | wait N ms | wait until state N | faded-in | faded-out | control "
                                 "[within M frames]";
                             // The "until" form is handled first, since the plain form below would
                             // read "until" as its number.
                             if (line.size() >= 3 && line.word(1) == "until") {
                                 // The condition, and the words it takes.
                                 std::function<bool()> holds;
                                 std::string what;
                                 // Counts the words up to the end of the condition, so that the
                                 // optional limit can be found behind it. In "wait until state 7
                                 // within 200 frames" it becomes 4: "within" is word 4, 200 is
                                 // word 5, and the line has 4 + 3 words.
                                 std::size_t used = 3;
                                 const std::string& condition = line.word(2);
                                 if (condition == "state") {
                                     if (line.size() < 4) malformed(usage);
                                     const int wanted = scenarioInt(line, 3);
                                     holds = [wanted] { return bm::runtime().scriptState == wanted; };
                                     what = "no ScriptState " + std::to_string(wanted);
                                     used = 4;
                                 } else if (condition == "faded-in") {
                                     holds = [] { return screenFadedIn(); };
                                     what = "the screen did not fade in";
                                 } else if (condition == "faded-out") {
                                     holds = [] { return screenFadedOut(); };
                                     what = "the screen did not fade out";
                                 } else if (condition == "control") {
                                     holds = [] { return world().playerState.control; };
                                     what = "the player did not get control";
                                 } else {
                                     malformed(usage);
                                 }
                                 // The limit in frames when the line gives none, so a condition
                                 // that never comes true still ends the scenario with a message.
                                 int limit = 3000;
                                 if (line.size() == used + 3 && line.word(used) == "within" &&
                                     (line.word(used + 2) == "frames" || line.word(used + 2) == "frame")) {
                                     limit = scenarioInt(line, used + 1);
                                 } else if (line.size() != used) {
                                     malformed(usage);
                                 }
                                 for (int i = 0; i < limit; ++i) {
                                     // Tested before each frame, so a condition that already holds
                                     // runs no frame at all.
                                     if (holds()) return {};
                                     ctx.transcript.run(1);
                                 }
                                 // The loop ends right after running a frame, so the state after
                                 // that last frame needs its own test. With a limit of 0 this is
                                 // the only test.
                                 if (holds()) return {};
                                 return what + " within " + std::to_string(limit) + " frames (ScriptState is " +
                                        std::to_string(bm::runtime().scriptState) + ")";
                             }
                             if (line.size() != 3) malformed(usage);
                             const int n = scenarioInt(line, 1);
                             // Zero is accepted; only a negative count is malformed.
                             if (n < 0) malformed(usage);
                             const std::string unit = line.word(2);
                             if (unit == "frames" || unit == "frame") {
                                 ctx.transcript.run(n);
                             } else if (unit == "ms") {
                                 ctx.transcript.runFor(n);
                             } else {
                                 malformed(usage);
                             }
                             return {};
                         });
    registerScenarioVerb("move", "move X Y Z [HEADING]", [](ScenarioContext&, const ScenarioLine& line) -> std::string {
        if (line.size() != 4 && line.size() != 5) malformed("move X Y Z [HEADING]");
        Entity& p = player();
        // The player is put there directly, without running a frame. The heading changes only when
        // a fifth word is given.
        p.position = Vec3{scenarioFloat(line, 1), scenarioFloat(line, 2), scenarioFloat(line, 3)};
        if (line.size() == 5) p.rotation.z = scenarioFloat(line, 4);
        // A walk under way is switched off too, as its course belonged to the old position.
        pedState().playerWalk.active = false;
        return {};
    });
    registerScenarioVerb("press", "press PAD CONTROL (the control is pressed during the next frame, which runs)",
                         [](ScenarioContext& ctx, const ScenarioLine& line) -> std::string {
                             if (line.size() != 3) malformed("press PAD CONTROL");
                             // The press has to be set before the frame runs, or the script would
                             // take its turn without seeing it.
                             pressControl(scenarioInt(line, 1), scenarioInt(line, 2), 1);
                             ctx.transcript.run(1);
                             return {};
                         });
    registerScenarioVerb("health", "health N", [](ScenarioContext&, const ScenarioLine& line) -> std::string {
        if (line.size() != 2) malformed("health N");
        player().health = scenarioInt(line, 1);
        return {};
    });
    registerScenarioVerb("cash", "cash N (the player character's cash)",
                         [](ScenarioContext&, const ScenarioLine& line) -> std::string {
                             if (line.size() != 2) malformed("cash N");
                             // Creates the statistic when it is not there yet. Until then, reading
                             // the cash gives -1.
                             world().playerState.stats[cashStatistic()] = scenarioInt(line, 1);
                             return {};
                         });
    registerScenarioVerb("show-cash", "show-cash [TEXT] (the player character's cash in the transcript)",
                         [](ScenarioContext& ctx, const ScenarioLine& line) -> std::string {
                             // The rest of the line is an optional remark: with 2000000 in cash,
                             // show-cash "after the sale" says "cash: $2,000,000, after the sale".
                             const std::string how = line.rest(1);
                             const auto& stats = world().playerState.stats;
                             auto it = stats.find(cashStatistic());
                             const int cash = it == stats.end() ? -1 : it->second;
                             // Cash reads as the HUD and the demo road's narration write it: $2,000,000.
                             std::string text = "cash: $";
                             text += withThousands(cash);
                             if (!how.empty()) text += ", " + how;
                             ctx.transcript.say(text);
                             return {};
                         });
    registerScenarioVerb("label", "label NAME|0xHASH TEXT (gives a game label its text)",
                         [](ScenarioContext&, const ScenarioLine& line) -> std::string {
                             if (line.size() < 3) malformed("label NAME|0xHASH TEXT");
                             // Goes through labelOf(), so the same label given by name or by hash
                             // reaches one entry. A second text replaces the first.
                             world().labels[labelOf(line.word(1))] = line.rest(2);
                             return {};
                         });
    registerScenarioVerb("say", "say TEXT", [](ScenarioContext& ctx, const ScenarioLine& line) -> std::string {
        ctx.transcript.say(line.rest(1));
        return {};
    });
    // The handlers from here on check the game as it stands and run no frames. Their arguments
    // start at word 2, since word 0 is "expect" and word 1 the name registered here.
    registerScenarioExpectation(
        "state", "expect state N", [](ScenarioContext&, const ScenarioLine& line) -> std::string {
            if (line.size() != 3) malformed("expect state N");
            const int wanted = scenarioInt(line, 2);
            const int actual = bm::runtime().scriptState;
            if (actual == wanted) return {};
            return "expected ScriptState " + std::to_string(wanted) + ", found " + std::to_string(actual);
        });
    registerScenarioExpectation("help", "expect help label NAME|0xHASH | text TEXT | contains TEXT", expectText);
    registerScenarioExpectation("subtitle", "expect subtitle label NAME|0xHASH | text TEXT | contains TEXT",
                                expectText);
    // "no" is the registered name, and the word after it chooses the texts. It passes only when
    // there are none of that kind on screen.
    registerScenarioExpectation("no", "expect no help | expect no subtitle",
                                [](ScenarioContext& ctx, const ScenarioLine& line) -> std::string {
                                    if (line.size() != 3 || (line.word(2) != "help" && line.word(2) != "subtitle")) {
                                        malformed("expect no help | expect no subtitle");
                                    }
                                    const auto& texts = textsOf(ctx.session.lastScreen(), line.word(2));
                                    if (texts.empty()) return {};
                                    return "expected no " + line.word(2) + " on screen, found " + describe(texts);
                                });
    registerScenarioExpectation("file", "expect file KEY VALUE (a key of Brindlemoor.ini, any case)",
                                [](ScenarioContext& ctx, const ScenarioLine& line) -> std::string {
                                    // The value has to be a single word, and it must match the
                                    // file's value exactly, case included. Quotes do not join
                                    // words here.
                                    if (line.size() != 4) malformed("expect file KEY VALUE");
                                    const auto value = saveFileValue(ctx.session, line.word(2));
                                    if (value && *value == line.word(3)) return {};
                                    return "expected " + line.word(2) + "=" + line.word(3) +
                                           " in Brindlemoor.ini, found " +
                                           (value ? line.word(2) + "=" + *value : std::string("no such key"));
                                });
    registerScenarioExpectation("cash", "expect cash N", [](ScenarioContext&, const ScenarioLine& line) -> std::string {
        if (line.size() != 3) malformed("expect cash N");
        const int wanted = scenarioInt(line, 2);
        const auto& stats = world().playerState.stats;
        auto it = stats.find(cashStatistic());
        // A statistic that was never set counts as -1, so "expect cash -1" passes in that case.
        const int actual = it == stats.end() ? -1 : it->second;
        if (actual == wanted) return {};
        return "expected the player's cash to be " + std::to_string(wanted) + ", found " + std::to_string(actual);
    });
    registerScenarioExpectation("field", "expect field NAME VALUE (a field of the business record; flags 0 or 1)",
                                [](ScenarioContext&, const ScenarioLine& line) -> std::string {
                                    if (line.size() != 4) malformed("expect field NAME VALUE");
                                    const auto value = businessField(line.word(2));
                                    // Thrown and not returned as a mismatch, since the mistake is
                                    // in the scenario and not in the game's state.
                                    if (!value)
                                        throw ScenarioError{"the business record has no field '" + line.word(2) + "'"};
                                    std::string wanted = line.word(3);
                                    // Flags are read as 1 or 0, so the words are translated first.
                                    // The comparison is between texts: 5 matches a field holding
                                    // 5, but 05 does not. The failure message still shows the word
                                    // as written.
                                    if (wanted == "true") wanted = "1";
                                    if (wanted == "false") wanted = "0";
                                    if (*value == wanted) return {};
                                    return "expected the business field " + line.word(2) + " to be " + line.word(3) +
                                           ", found " + *value;
                                });
    registerScenarioExpectation(
        "position", "expect position X Y Z [TOLERANCE] (the player's, default tolerance 0.1 m)",
        [](ScenarioContext&, const ScenarioLine& line) -> std::string {
            if (line.size() != 5 && line.size() != 6) malformed("expect position X Y Z [TOLERANCE]");
            const Vec3 want{scenarioFloat(line, 2), scenarioFloat(line, 3), scenarioFloat(line, 4)};
            const float tolerance = line.size() == 6 ? scenarioFloat(line, 5) : 0.1f;
            const Vec3 at = player().position;
            const float dx = at.x - want.x, dy = at.y - want.y, dz = at.z - want.z;
            // This is the straight-line distance, height included. Being 0.07 m off on each axis
            // makes about 0.12 m, which fails the default tolerance although no single axis
            // exceeds it.
            if (std::sqrt(dx * dx + dy * dy + dz * dz) <= tolerance) return {};
            char buffer[160];
            std::snprintf(buffer, sizeof buffer,
                          "expected the player within %.2f m of %.3f, %.3f, %.3f; it is at %.3f, %.3f, %.3f", tolerance,
                          want.x, want.y, want.z, at.x, at.y, at.z);
            return buffer;
        });
    return true;
}

void ensureBuiltins() {
    // A local static is initialised once, on the first call, so later scenarios in the same
    // process do not register again.
    static const bool done = registerBuiltins();
    (void)done;
}

// Keeps both the cleaned text and its words: word() serves single arguments, while rest() needs
// the original spacing. A blank or comment-only line ends up with no words.
ScenarioLine parseLine(const std::string& file, int number, const std::string& raw) {
    ScenarioLine line;
    line.file = file;
    line.number = number;
    line.text = trim(stripComment(raw));
    // Splitting knows nothing of quotes: say "a b" has three words. Handlers that count words see
    // that number, and those that take free text use rest().
    std::istringstream words(line.text);
    std::string w;
    while (words >> w) line.words.push_back(w);
    return line;
}

}  // namespace

// A missing word reads as an empty string, so handlers may look past the end of the line. The
// empty string is static because a reference to it is returned.
const std::string& ScenarioLine::word(std::size_t k) const {
    static const std::string empty;
    return k < words.size() ? words[k] : empty;
}

// Returns the raw text after the first k words. For expect help text "Press  E" and k = 3 it gives
// Press  E with both blanks kept. A line with nothing after those words gives an empty string.
std::string ScenarioLine::rest(std::size_t k) const {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < k; ++i) {
        // Each pass moves to the start of a word and then to the blank behind it, leaving pos just
        // after the words skipped.
        pos = text.find_first_not_of(" \t", pos);
        if (pos == std::string::npos) return {};
        pos = text.find_first_of(" \t", pos);
        if (pos == std::string::npos) return {};
    }
    std::string r = trim(text.substr(pos));
    // Only one outer pair of quotes is removed; inner ones stay. The size test keeps a lone quote
    // from counting as both ends.
    if (r.size() >= 2 && r.front() == '"' && r.back() == '"') r = r.substr(1, r.size() - 2);
    return r;
}

// A second registration under the same name replaces the first. It returns true so that a file can
// call it from the initialiser of a constant.
bool registerScenarioVerb(const std::string& verb, const std::string& usage, ScenarioVerb run) {
    verbs()[verb] = VerbEntry{usage, std::move(run)};
    return true;
}

// The name is the word after "expect"; otherwise it works like registerScenarioVerb().
bool registerScenarioExpectation(const std::string& what, const std::string& usage, ScenarioVerb run) {
    expectations()[what] = VerbEntry{usage, std::move(run)};
    return true;
}

// Accepts a minus sign but no plus sign, and the whole word has to be digits: 12x is refused. A
// missing argument arrives as an empty word and fails here as well, so callers need no check of
// their own for that.
int scenarioInt(const ScenarioLine& line, std::size_t k) {
    const std::string& w = line.word(k);
    int value = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
    // std::from_chars still moves past all the digits when the value does not fit. Testing the end
    // therefore gives 99999999999 this message, while 99999999999x gets the one below.
    if (ec == std::errc::result_out_of_range && end == w.data() + w.size()) {
        throw ScenarioError{"'" + w + "' is too large (at most " + std::to_string(INT_MAX) + ")"};
    }
    if (w.empty() || ec != std::errc() || end != w.data() + w.size()) {
        throw ScenarioError{"'" + w + "' is not a whole number"};
    }
    return value;
}

// Unlike labelOf(), it never treats the word as a name: what is not a complete number throws.
// Without 0x the digits are read as decimal, so 10 is ten and 0x10 is sixteen. The last argument
// only names the kind of hash in the message.
std::uint32_t scenarioHash(const ScenarioLine& line, std::size_t k, const char* what) {
    const std::string& word = line.word(k);
    std::uint32_t value = 0;
    const bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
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
        // std::stof stops at the first character it cannot use, so the count rejects words such as
        // 1.5m.
        if (used == w.size()) return value;
    } catch (const std::exception&) {
    }
    throw ScenarioError{"'" + w + "' is not a number"};
}

// Returns false at the first line that fails, without running the later ones; what the earlier
// lines did to the session stays. An empty scenario succeeds.
bool runScenario(Session& session, std::istream& in, const std::string& name, std::ostream& out, std::ostream& err) {
    // Has to come before the first lookup, or the built-in words would be unknown.
    ensureBuiltins();
    Transcript transcript(session, out);
    ScenarioContext ctx{session, transcript, out};
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines are counted too, so the number in a message is the one an editor
        // shows.
        ++number;
        // A byte-order mark some editors write at the start of a UTF-8 file is no part of the line.
        if (number == 1 && raw.rfind("\xEF\xBB\xBF", 0) == 0) raw.erase(0, 3);
        const ScenarioLine line = parseLine(name, number, raw);
        if (line.words.empty()) continue;
        std::string failure;
        try {
            // Points into a std::map, whose entries stay in place when others are added, so it
            // holds even if a handler registers something.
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
            failure = e.message;
        }
        // An empty message means success, so a ScenarioError needs a text of its own to stop the
        // run.
        if (!failure.empty()) {
            // The second row shows the line as it was run, trimmed and without its comment.
            err << name << ":" << number << ": " << failure << "\n  " << line.text << "\n";
            return false;
        }
    }
    return true;
}

// Runs a scenario held in memory; the name is used only in failure messages.
bool runScenarioText(Session& session, const std::string& text, const std::string& name, std::ostream& out,
                     std::ostream& err) {
    std::istringstream in(text);
    return runScenario(session, in, name, out, err);
}

}  // namespace sim
