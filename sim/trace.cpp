#include "trace.h"

#include <cstdio>
#include <ostream>

namespace sim {
namespace {

void writeHex(std::ostream& out, std::uint64_t value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "\"0x%016llX\"", static_cast<unsigned long long>(value));
    out << buffer;
}

void writeJsonString(std::ostream& out, const std::string& text) {
    out << '"';
    for (unsigned char c : text) {
        switch (c) {
            case '"': out << "\\\""; break;
            case '\\': out << "\\\\"; break;
            case '\n': out << "\\n"; break;
            case '\r': out << "\\r"; break;
            case '\t': out << "\\t"; break;
            default:
                if (c < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04X", c);
                    out << buffer;
                } else {
                    out << static_cast<char>(c);
                }
        }
    }
    out << '"';
}

}  // namespace

void writeTraceLine(std::ostream& out, int frame, std::uint64_t hash, const std::uint64_t* args, int argc,
                    const std::vector<std::pair<int, std::string>>& texts) {
    out << "{\"frame\":" << frame << ",\"hash\":";
    writeHex(out, hash);
    out << ",\"args\":[";
    for (int k = 0; k < argc; ++k) {
        if (k) out << ',';
        writeHex(out, args[k]);
    }
    out << "],\"text\":{";
    bool first = true;
    for (const auto& [slot, text] : texts) {
        if (!first) out << ',';
        first = false;
        out << '"' << slot << "\":";
        writeJsonString(out, text);
    }
    out << "}}\n";
}

}  // namespace sim
