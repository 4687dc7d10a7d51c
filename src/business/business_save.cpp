#include "business/business_save.h"

#include <exception>
#include <string>

#include "business/business_state.h"
#include "business/ini_document.h"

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

void loadFrom(const IniDocument& doc) {
    const IniSection* section = doc.find(kSection);
    if (!section) return;  // no "Valid" to read: stays not owned
    const Reader read(*section);
    BusinessState& state = business();
    bool valid = state.valid;
    read.boolean("Valid", valid);
    if (!valid) {
        state.valid = false;
        return;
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

void writeBusiness() {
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
    writeIni(kSaveFileName, doc);  // a failed save is retried by the next periodic one
}

}  // namespace

void saveBusiness() {
    try {
        writeBusiness();
    } catch (const std::exception&) {
        // Out of memory: skipped like any failed save; the next periodic save tries again.
    }
}

void waitForSaves() {}

void loadBusiness() {
    try {
        IniDocument doc;
        if (!readIni(kSaveFileName, doc) || doc.size() == 0) return;
        loadFrom(doc);
    } catch (const std::exception&) {
        // Out of memory over a huge file: the record stays as it was; the script goes on.
    }
}

}  // namespace bm
