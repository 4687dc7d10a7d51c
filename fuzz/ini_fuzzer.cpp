// Feeds arbitrary bytes to the INI reader (UTF-8 or, after its byte-order mark, UTF-16; any line
// ends), then merges documents into them.
//
// For the business document (fixed keys, values drawn from the input) it also checks what the
// save relies on: reading the merged file back gives exactly that document, and merging the same
// document again changes no byte (so an unchanged save writes nothing). Any other document, one
// read from the input itself, must merge and format without a crash, leak or hang.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "business/atomic_file.h"
#include "business/ini_document.h"

// The fuzzer links the reader and the file replacement without the plug-in's state, which holds
// the replacement steps in the plug-in: here they are the fuzzer's own.
bm::FileReplaceSteps& bm::fileReplaceSteps() {
    static FileReplaceSteps steps = platformFileReplaceSteps();
    return steps;
}

namespace {

const char* const kKeys[] = {"Valid",
                             "ID",
                             "Supply",
                             "FirstTime",
                             "DisableMusic",
                             "EquipmentUpgrade",
                             "PersonalUpgrade",
                             "SecurityUpgrade",
                             "TotalResupplySuccess",
                             "TotalResupplyFailed",
                             "TotalEarnings",
                             "TotalSellsLosSantos",
                             "TotalFailsLosSantos",
                             "TotalSellsBlaineCountry",
                             "TotalFailsBlaineCountry",
                             "ProductionCNRaided",
                             "ProductionCNSupplies",
                             "ProductionCNCapacity",
                             "ProductVL",
                             "Producing"};

void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "ini_fuzzer: %s\n", what);
    std::abort();
}

bm::IniDocument businessDocument(std::string_view bytes) {
    bm::IniDocument doc;
    bm::IniSection& section = doc["Factory"];
    std::uint32_t h = 2166136261u;
    for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    for (const char* key : kKeys) {
        h = h * 1103515245u + 12345u;
        // Mostly the small values a save holds, sometimes the int32 extremes.
        const std::int64_t v = (h >> 28) == 0 ? -2147483648LL : (h >> 28) == 1 ? 2147483647LL : (h >> 16) % 201 - 100;
        section[key] = std::to_string(v);
    }
    return doc;
}

bool sameDocument(const bm::IniDocument& a, const bm::IniDocument& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [name, section] : a.sections()) {
        const bm::IniSection* other = b.find(name);
        if (!other || other->size() != section.size()) return false;
        for (const auto& [key, value] : section.entries()) {
            const std::string* v = other->find(key);
            if (!v || *v != value) return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    bm::IniDocument oldDoc;
    const bm::IniLines lines = bm::parseIni(bytes, oldDoc);

    const bm::IniDocument doc = businessDocument(bytes);
    const std::string merged = bm::mergeIni(lines, oldDoc, doc);
    bm::IniDocument back;
    const bm::IniLines backLines = bm::parseIni(merged, back);
    require(sameDocument(back, doc), "the merged file does not read back as the saved document");
    // UTF-16 is written with its mark, also when it came without one.
    const bool markWritten = lines.byteOrderMark || lines.encoding != bm::IniEncoding::Utf8;
    require(backLines.byteOrderMark == markWritten, "the byte-order mark was not kept");
    require(backLines.encoding == lines.encoding, "the file's encoding was not kept");
    require(bm::mergeIni(backLines, back, doc) == merged, "merging the same document twice changed the file");

    // The input's own document, with whatever names it holds, into the input and on its own.
    (void)bm::mergeIni(lines, oldDoc, oldDoc);
    bm::IniDocument fresh;
    bm::parseIni(bm::formatIni(oldDoc), fresh);
    return 0;
}
