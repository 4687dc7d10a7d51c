// Scenario lines for what the business keeps: a key of the save file on disk and a field of the
// business record:
//
//     expect file Supplies 20
//     expect field siteId 2
#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "business/business_state.h"
#include "scenario.h"

namespace sim {
namespace {

// Checks what the business keeps in two separate places: the save file on disk and the record in
// memory. `expect file` reads the file afresh through the session and looks for the key in any
// case, while `expect field` finds the record's field by its exact name and turns it into text.
// Both then compare text with text, so a number must be written just as it is stored or printed.
// Neither consults the other, so a scenario that cares about both needs a line for each.
std::string lower(std::string s) {
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the cast to unsigned char first.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Strips the '\r' as well, which getline leaves at the end of a line in a file with CRLF endings.
// For " 20\r", b is 1 and e is 2, so two characters remain: "20".
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    // Text of blanks alone ends here; substr would throw on a start of npos.
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// The value of a key of the save file's section, case folded, or nothing.
std::optional<std::string> saveFileValue(const Session& session, const std::string& key) {
    // The file is read again on each call, so the answer is what is on disk now. A file that can't
    // be read gives the same answer as a missing key.
    const auto bytes = session.readFile("Brindlemoor.ini");
    if (!bytes) return std::nullopt;
    std::istringstream in(*bytes);
    std::string line;
    std::optional<std::string> found;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        // Lines without '=', such as blank ones and section headers, hold no value.
        if (eq == std::string::npos) continue;
        // Splits at the first '=', so a value may contain more of them. Only the key is case
        // folded; the value keeps its case. The loop goes on after a match, so the last of several
        // equal keys wins.
        if (lower(trim(line.substr(0, eq))) == lower(key)) found = trim(line.substr(eq + 1));
    }
    return found;
}

// The business record's fields by name, as text ("1"/"0" for flags).
std::optional<std::string> businessField(const std::string& name) {
    const bm::BusinessState& b = bm::business();
    // Each entry is a function, so that only the field asked for is converted. They hold b by
    // reference, which is sound because the map does not outlive this call. A new field of the
    // record can be named in a scenario once it has an entry here.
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
             // %g drops trailing zeros, so 20 reads "20" where std::to_string would give
             // "20.000000" for a floating-point value. It keeps six significant digits.
             std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(b.pendingDelivery));
             return std::string(buffer);
         }},
        {"cargoCollected", [&] { return std::to_string(b.cargoCollected); }},
    };
    auto it = fields.find(name);
    // Nothing here means an unknown name, never an empty field; the caller tells the two apart.
    if (it == fields.end()) return std::nullopt;
    return it->second();
}

const bool registered = [] {
    registerScenarioExpectation("file", "expect file KEY VALUE (a key of Brindlemoor.ini, any case)",
                                [](ScenarioContext& ctx, const ScenarioLine& line) -> std::string {
                                    if (line.size() != 4) malformedLine(line);
                                    const auto value = saveFileValue(ctx.session, line.word(2));
                                    // The comparison is exact: "20" does not match "20.0" or
                                    // "020". A missing key fails the expectation like a wrong
                                    // value does, with its own wording.
                                    if (value && *value == line.word(3)) return {};
                                    return "expected " + line.word(2) + "=" + line.word(3) +
                                           " in Brindlemoor.ini, found " +
                                           (value ? line.word(2) + "=" + *value : std::string("no such key"));
                                });
    registerScenarioExpectation("field", "expect field NAME VALUE (a field of the business record; flags 0 or 1)",
                                [](ScenarioContext&, const ScenarioLine& line) -> std::string {
                                    if (line.size() != 4) malformedLine(line);
                                    const auto value = businessField(line.word(2));
                                    // The names are fixed in the code, so an unknown one is a
                                    // mistake in the scenario and is thrown as an error, not
                                    // reported as a mismatch.
                                    if (!value)
                                        throw ScenarioError{"the business record has no field '" + line.word(2) + "'"};
                                    std::string wanted = line.word(3);
                                    // Flags come out of businessField as "1" or "0", so the words
                                    // are translated before comparing. Only these lower-case
                                    // spellings are known.
                                    if (wanted == "true") wanted = "1";
                                    if (wanted == "false") wanted = "0";
                                    if (*value == wanted) return {};
                                    // The message quotes the value as the scenario wrote it, so a
                                    // flag may read "to be true, found 0".
                                    return "expected the business field " + line.word(2) + " to be " + line.word(3) +
                                           ", found " + *value;
                                });
    return true;
}();

}  // namespace
}  // namespace sim
