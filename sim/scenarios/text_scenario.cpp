// Scenario lines for the texts of the game: giving a label its text, narrating, and the help
// texts and subtitles on screen:
//
//     label BIKER_WH_3B Warehouse
//     say the warehouse is bought
//     expect help label BIKER_WH_3B
//     expect subtitle contains supplies
//     expect no help
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "scenario.h"
#include "world/world.h"

namespace sim {
namespace {

// A label named by its game name or written as a hash (0x...).
std::uint32_t labelOf(const std::string& word) {
    // Only a word that parses completely as 32-bit hexadecimal is taken as a hash: 0x1F gives 31.
    // Something like 0xZZ, or a value with too many digits, falls through and is hashed as a name.
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        std::uint32_t value = 0;
        auto [end, ec] = std::from_chars(word.data() + 2, word.data() + word.size(), value, 16);
        if (ec == std::errc() && end == word.data() + word.size()) return value;
    }
    return labelHash(word);
}

const std::vector<ScreenText>& textsOf(const ScreenFrame& screen, const std::string& kind) {
    // Anything but help selects the subtitles, so callers must pass a checked kind. The result
    // refers into the given frame and is valid only as long as that frame is.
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
    // Four words are the least: expect, the kind, how to compare, and at least one word to compare
    // with.
    if (line.size() < 4) malformedLine(line);
    const std::string how = line.word(2);
    const auto& texts = textsOf(ctx.session.lastScreen(), line.word(1));
    if (how == "label") {
        const std::uint32_t hash = labelOf(line.word(3));
        for (const ScreenText& t : texts) {
            for (const TextComponent& c : t.components) {
                // The comparison is by hash, so it does not depend on the text the label has. The
                // isLabel test matters because a literal component also carries a labelHash, 0 by
                // default.
                if (c.isLabel && c.labelHash == hash) return {};
            }
        }
        // 0x, eight digits and the ending zero take 11 bytes, so 16 are enough.
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "0x%08X", hash);
        return "expected " + line.word(1) + " label " + line.word(3) + " (" + buffer + ") on screen, found " +
               describe(texts);
    }
    if (how == "text" || how == "contains") {
        const std::string wanted = line.rest(3);
        for (const ScreenText& t : texts) {
            // text wants the whole string and contains only a part: with "Get supplies" on screen,
            // contains supplies passes and text supplies fails.
            if (how == "text" ? t.text == wanted : t.text.find(wanted) != std::string::npos) return {};
        }
        return "expected " + line.word(1) + " " + how + " \"" + wanted + "\" on screen, found " + describe(texts);
    }
    // This call never returns, which is why no return statement follows it.
    malformedLine(line);
}

const bool registered = [] {
    registerScenarioVerb("label", "label NAME|0xHASH TEXT (gives a game label its text)",
                         [](ScenarioContext&, const ScenarioLine& line) -> std::string {
                             if (line.size() < 3) malformedLine(line);
                             // The key is the hash, so a label named in one line and written as
                             // its hash in another reaches the same entry, and a later line
                             // replaces the earlier text.
                             world().labels[labelOf(line.word(1))] = line.rest(2);
                             return {};
                         });
    registerScenarioVerb("say", "say TEXT", [](ScenarioContext& ctx, const ScenarioLine& line) -> std::string {
        ctx.transcript.say(line.rest(1));
        return {};
    });
    // Both kinds share one handler, which learns from the second word of the line which list to
    // search.
    registerScenarioExpectation("help", "expect help label NAME|0xHASH | text TEXT | contains TEXT", expectText);
    registerScenarioExpectation("subtitle", "expect subtitle label NAME|0xHASH | text TEXT | contains TEXT",
                                expectText);
    // The table is searched by the second word, so the name registered here is no, and the kind of
    // text is the third word. The handler has to check that word itself, because textsOf would
    // take an unknown kind for subtitles.
    registerScenarioExpectation("no", "expect no help | expect no subtitle",
                                [](ScenarioContext& ctx, const ScenarioLine& line) -> std::string {
                                    if (line.size() != 3 || (line.word(2) != "help" && line.word(2) != "subtitle")) {
                                        malformedLine(line);
                                    }
                                    const auto& texts = textsOf(ctx.session.lastScreen(), line.word(2));
                                    if (texts.empty()) return {};
                                    return "expected no " + line.word(2) + " on screen, found " + describe(texts);
                                });
    return true;
}();

}  // namespace
}  // namespace sim
