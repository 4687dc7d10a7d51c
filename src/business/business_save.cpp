#include "business/business_save.h"

#include <exception>
#include <filesystem>
#include <string>

#include "business/business_state.h"
#include "business/ini_document.h"
#include "host/log.h"

namespace bm {
namespace {

constexpr const char* kSection = "Factory";

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string flag(bool b) { return b ? "1" : "0"; }

class Reader {
public:
    explicit Reader(const IniSection& section) : section_(section) {}

    void number(const char* key, std::int32_t& field) const {
        if (auto v = value(key)) field = *v;
    }
    void capped(const char* key, std::int32_t& field) const {
        if (auto v = value(key)) field = *v > 100 ? 100 : *v;
    }
    void boolean(const char* key, bool& field) const {
        if (auto v = value(key)) field = *v != 0;
    }
    std::optional<std::int32_t> value(const char* key) const {
        const std::string* text = section_.find(key);
        if (!text) return std::nullopt;
        return parseSavedInt(*text);
    }

private:
    const IniSection& section_;
};

// False when the file has no business section (nothing read).
bool loadFrom(const IniDocument& doc) {
    const IniSection* section = doc.find(kSection);
    if (!section) return false;  // no "Valid" to read: stays not owned
    const Reader read(*section);
    BusinessState& state = business();
    bool valid = state.valid;
    read.boolean("Valid", valid);
    if (!valid) {
        state.valid = false;
        return true;
    }
    std::int32_t siteId = state.siteId;
    read.number("ID", siteId);
    BusinessState loaded = makeBusinessState(siteId, false);
    read.capped("Supply", loaded.supplies);
    read.boolean("FirstTime", loaded.firstTime);
    read.boolean("DisableMusic", loaded.disableMusic);
    read.boolean("EquipmentUpgrade", loaded.equipmentUpgrade);
    read.boolean("PersonalUpgrade", loaded.personalUpgrade);
    read.boolean("SecurityUpgrade", loaded.securityUpgrade);
    read.number("TotalResupplySuccess", loaded.totalResupplySuccess);
    read.number("TotalResupplyFailed", loaded.totalResupplyFailed);
    read.number("TotalEarnings", loaded.totalEarnings);
    read.number("TotalSellsLosSantos", loaded.totalSellsLosSantos);
    read.number("TotalFailsLosSantos", loaded.totalFailsLosSantos);
    read.number("TotalSellsBlaineCountry", loaded.totalSellsBlaineCountry);
    read.number("TotalFailsBlaineCountry", loaded.totalFailsBlaineCountry);
    read.number("ProductionCNRaided", loaded.productionCNRaided);
    read.number("ProductionCNSupplies", loaded.productionCNSupplies);
    read.number("ProductionCNCapacity", loaded.productionCNCapacity);
    read.capped("ProductVL", loaded.product);
    read.boolean("Producing", loaded.producing);
    state = std::move(loaded);
    return true;
}

bool saveFileExists() {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::status(kSaveFileName, ec));
}

// A save file the player made read-only (the file a link leads to, for a link).
bool saveFileReadOnly() {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(kSaveFileName, ec);
    if (ec || !std::filesystem::is_regular_file(status)) return false;
    return (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
}

struct SaveResults {
    bool failing = false;
    unsigned failures = 0;
};

SaveResults& saveResults() {
    static SaveResults results;
    return results;
}

}  // namespace

std::optional<std::int32_t> parseSavedInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > 2147483648LL) return std::nullopt;
    }
    const std::int64_t v = negative ? -magnitude : magnitude;
    if (v > 2147483647LL) return std::nullopt;
    return static_cast<std::int32_t>(v);
}

namespace {

bool writeBusiness() {
    const BusinessState& s = business();
    IniDocument doc;
    IniSection& f = doc[kSection];
    f["Valid"] = flag(s.valid);
    f["ID"] = std::to_string(s.siteId);
    f["Supply"] = std::to_string(s.supplies);
    f["FirstTime"] = flag(s.firstTime);
    f["DisableMusic"] = flag(s.disableMusic);
    f["EquipmentUpgrade"] = flag(s.equipmentUpgrade);
    f["PersonalUpgrade"] = flag(s.personalUpgrade);
    f["SecurityUpgrade"] = flag(s.securityUpgrade);
    f["TotalResupplySuccess"] = std::to_string(s.totalResupplySuccess);
    f["TotalResupplyFailed"] = std::to_string(s.totalResupplyFailed);
    f["TotalEarnings"] = std::to_string(s.totalEarnings);
    f["TotalSellsLosSantos"] = std::to_string(s.totalSellsLosSantos);
    f["TotalFailsLosSantos"] = std::to_string(s.totalFailsLosSantos);
    f["TotalSellsBlaineCountry"] = std::to_string(s.totalSellsBlaineCountry);
    f["TotalFailsBlaineCountry"] = std::to_string(s.totalFailsBlaineCountry);
    f["ProductionCNRaided"] = std::to_string(s.productionCNRaided);
    f["ProductionCNSupplies"] = std::to_string(s.productionCNSupplies);
    f["ProductionCNCapacity"] = std::to_string(s.productionCNCapacity);
    f["ProductVL"] = std::to_string(s.product);
    f["Producing"] = flag(s.producing);
    return writeIni(kSaveFileName, doc);  // a failed save is retried by the next periodic one
}

}  // namespace

void saveBusiness() {
    bool saved = false;
    try {
        saved = writeBusiness();
    } catch (const std::exception&) {
        // Out of memory: skipped like any failed save; the next periodic save tries again.
    }
    noteSaveResult(saved);
}

void noteSaveResult(bool saved) {
    SaveResults& results = saveResults();
    if (saved) {
        if (results.failing) {
            logLine("Saved %s again, after %u saves that failed or were skipped", kSaveFileName, results.failures);
        }
        results = SaveResults{};
        return;
    }
    ++results.failures;
    if (results.failing) return;  // said once; the next line is when saving works again
    results.failing = true;
    if (saveFileReadOnly()) {
        logLine("Save skipped: %s is read-only; nothing is saved until it is writable again", kSaveFileName);
    } else {
        logLine("Save failed: %s could not be written (full disk, or no access to the folder); the next save "
                "tries again",
                kSaveFileName);
    }
}

void resetSaveResults() { saveResults() = SaveResults{}; }

void loadBusiness() {
    try {
        IniDocument doc;
        if (!readIni(kSaveFileName, doc)) {
            if (saveFileExists()) {
                logLine("Save file %s could not be read: starting with nothing owned", kSaveFileName);
            } else {
                logLine("No save file %s: starting with nothing owned", kSaveFileName);
            }
            return;
        }
        if (!loadFrom(doc)) {
            logLine("Save file %s has no [%s] section: starting with nothing owned", kSaveFileName, kSection);
            return;
        }
        const BusinessState& state = business();
        if (state.valid) {
            logLine("Save file %s loaded: site %d owned, supplies %d, product %d", kSaveFileName, state.siteId,
                    state.supplies, state.product);
        } else {
            logLine("Save file %s loaded: nothing owned", kSaveFileName);
        }
    } catch (const std::exception&) {
        // Out of memory over a huge file: the record stays as it was; the script goes on.
        logLine("Save file %s is too large to read: starting with nothing owned", kSaveFileName);
    }
}

}  // namespace bm
