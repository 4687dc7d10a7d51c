#include "business/ini_document.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "business/atomic_file.h"

namespace bm {
namespace {

constexpr std::string_view kWhitespace = " \t\n\r\f\v";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineBreak = "\r\n";

// A copy of `line` in which every "\=" is two spaces, so an escaped "=" is never taken for the
// separator. Same length as the line, so positions carry over.
std::string maskEscapes(std::string_view line) {
    std::string masked(line);
    for (std::size_t i = 0; i + 1 < masked.size(); ++i) {
        if (masked[i] == '\\' && masked[i + 1] == '=') {
            masked[i] = ' ';
            masked[i + 1] = ' ';
            ++i;
        }
    }
    return masked;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t hit = text.find(from, pos);
        if (hit == std::string_view::npos) break;
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

// The position of the separating "=" of a key line, escapes masked; npos when there is none.
std::size_t separatorOf(std::string_view line) { return maskEscapes(line).find('='); }

std::string keyLine(std::string_view key, std::string_view value) {
    std::string line = replaceAll(key, "=", "\\=");
    line += '=';
    line.append(trimIni(value));
    return line;
}

void appendSectionLines(std::vector<std::string>& out, const std::string& name, const IniSection& section) {
    out.push_back("[" + name + "]");
    for (const auto& [key, value] : section.entries()) out.push_back(keyLine(key, value));
}

// UTF-16 (little or big endian, the byte-order mark already skipped) as UTF-8. A lone surrogate
// becomes U+FFFD; an odd last byte (a file cut short) is dropped.
std::string decodeUtf16(std::string_view bytes, bool bigEndian) {
    const auto unit = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<std::uint32_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    std::string out;
    out.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::uint32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
            const std::uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

void appendUtf16Unit(std::string& out, std::uint32_t unit, bool bigEndian) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

// UTF-8 text as UTF-16, with its byte-order mark when `mark`. A byte that begins no valid sequence
// is taken as the character of that value, so nothing of a line is lost.
std::string encodeUtf16(std::string_view text, bool bigEndian, bool mark) {
    std::string out;
    out.reserve(2 + text.size() * 2);
    if (mark) appendUtf16Unit(out, 0xFEFF, bigEndian);
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
        std::uint32_t c = lead;
        if (length > 1 && i + length <= text.size()) {
            c = lead & (0x7F >> length);
            for (std::size_t k = 1; k < length; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                if ((next >> 6) != 0x2) {
                    length = 0;
                    break;
                }
                c = (c << 6) | (next & 0x3F);
            }
        } else if (length > 1) {
            length = 0;
        }
        if (length == 0) {
            c = lead;
            length = 1;
        }
        if (c >= 0x10000) {
            c -= 0x10000;
            appendUtf16Unit(out, 0xD800 + (c >> 10), bigEndian);
            appendUtf16Unit(out, 0xDC00 + (c & 0x3FF), bigEndian);
        } else {
            appendUtf16Unit(out, c, bigEndian);
        }
        i += length;
    }
    return out;
}

std::string joinLines(const std::vector<std::string>& lines, bool byteOrderMark,
                      IniEncoding encoding = IniEncoding::Utf8) {
    std::size_t size = byteOrderMark ? kByteOrderMark.size() : 0;
    for (const std::string& line : lines) size += line.size() + kLineBreak.size();
    std::string out;
    out.reserve(size);
    if (byteOrderMark && encoding == IniEncoding::Utf8) out.append(kByteOrderMark);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) out.append(kLineBreak);
        out.append(lines[i]);
    }
    if (encoding == IniEncoding::Utf8) return out;
    // UTF-16 is always written with its byte-order mark, also when the file came without one: a
    // file without it is told from UTF-8 only by guessing from its first characters, and a save
    // whose first line starts otherwise would be read back as something else. Every editor that
    // wrote UTF-16 reads it with its mark.
    return encodeUtf16(out, encoding == IniEncoding::Utf16BigEndian, true);
}

}  // namespace

// The whole file in byte mode; false when it cannot be opened or read.
bool readIniBytes(const std::string& path, std::string& bytes) {
    bytes.clear();
    if (path.empty()) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char buffer[4096];
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file);
        bytes.append(buffer, n);
        if (n < sizeof buffer) break;
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) bytes.clear();
    return !failed;
}

namespace {

bool fileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::status(path, ec));
}

// The file a replacement must take the place of: for a link (a save file the player keeps
// elsewhere and links into the game folder) the file it leads to, so the link stays a link and
// the linked file is the one that is saved; otherwise the path itself.
std::string replacementTarget(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) return path;
    const std::filesystem::path resolved = std::filesystem::canonical(path, ec);
    return ec ? path : resolved.string();
}

}  // namespace

std::string_view trimIni(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kWhitespace);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kWhitespace);
    return text.substr(first, last - first + 1);
}

std::string normaliseIniName(std::string_view name) {
    std::string out(trimIni(name));
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string& IniSection::operator[](std::string_view key) {
    std::string name = normaliseIniName(key);
    auto it = index_.find(name);
    if (it != index_.end()) return entries_[it->second].second;
    index_.emplace(name, entries_.size());
    entries_.emplace_back(std::move(name), std::string());
    return entries_.back().second;
}

bool IniSection::has(std::string_view key) const { return find(key) != nullptr; }

const std::string* IniSection::find(std::string_view key) const {
    auto it = index_.find(normaliseIniName(key));
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

IniSection& IniDocument::operator[](std::string_view name) {
    std::string normalised = normaliseIniName(name);
    auto it = index_.find(normalised);
    if (it != index_.end()) return sections_[it->second].second;
    index_.emplace(normalised, sections_.size());
    sections_.emplace_back(std::move(normalised), IniSection());
    return sections_.back().second;
}

bool IniDocument::has(std::string_view name) const { return find(name) != nullptr; }

const IniSection* IniDocument::find(std::string_view name) const {
    auto it = index_.find(normaliseIniName(name));
    return it == index_.end() ? nullptr : &sections_[it->second].second;
}

IniLine classifyIniLine(std::string_view raw) {
    const std::string_view line = trimIni(raw);
    IniLine out;
    if (line.empty()) return out;
    if (line.front() == ';') {
        out.kind = IniLineKind::Comment;
        return out;
    }
    if (line.front() == '[') {
        const std::string_view cut = line.substr(0, line.find(';'));
        const std::size_t close = cut.rfind(']');
        if (close != std::string_view::npos) {
            out.kind = IniLineKind::Section;
            out.name = normaliseIniName(cut.substr(1, close - 1));
            return out;
        }
    }
    const std::size_t eq = separatorOf(line);
    if (eq == std::string_view::npos) {
        out.kind = IniLineKind::Stray;
        return out;
    }
    out.kind = IniLineKind::Key;
    out.name = replaceAll(trimIni(line.substr(0, eq)), "\\=", "=");
    out.value = std::string(trimIni(line.substr(eq + 1)));
    return out;
}

namespace {

// UTF-16 saved without its byte-order mark (as some editors and tools write it): a file whose first
// two characters are plain ASCII stored as 16-bit units, the zero byte before (big endian) or after
// (little endian) each. A text file in UTF-8 holds no zero byte. 1 for big endian, -1 for little
// endian, 0 otherwise.
int utf16WithoutMark(std::string_view bytes) {
    if (bytes.size() < 4) return 0;
    const auto ascii = [](char c) { return c != '\0' && static_cast<unsigned char>(c) < 0x80; };
    if (bytes[0] == '\0' && bytes[2] == '\0' && ascii(bytes[1]) && ascii(bytes[3])) return 1;
    if (bytes[1] == '\0' && bytes[3] == '\0' && ascii(bytes[0]) && ascii(bytes[2])) return -1;
    return 0;
}

}  // namespace

IniLines parseIni(std::string_view bytes, IniDocument& doc) {
    IniLines result;
    std::string decoded;
    if (bytes.size() >= 3 && bytes.substr(0, 3) == kByteOrderMark) {
        result.byteOrderMark = true;
        bytes.remove_prefix(3);
    } else if (bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")) {
        result.byteOrderMark = true;
        const bool bigEndian = bytes[0] == '\xFE';
        result.encoding = bigEndian ? IniEncoding::Utf16BigEndian : IniEncoding::Utf16LittleEndian;
        decoded = decodeUtf16(bytes.substr(2), bigEndian);
        bytes = decoded;
    } else if (const int order = utf16WithoutMark(bytes); order != 0) {
        result.encoding = order > 0 ? IniEncoding::Utf16BigEndian : IniEncoding::Utf16LittleEndian;
        decoded = decodeUtf16(bytes, order > 0);
        bytes = decoded;
    }
    if (bytes.empty()) return result;

    IniSection* current = nullptr;
    std::string line;
    auto finishLine = [&]() {
        const IniLine parsed = classifyIniLine(line);
        switch (parsed.kind) {
            case IniLineKind::Section:
                current = &doc[parsed.name];
                break;
            case IniLineKind::Key:
                if (!current) {
                    ++result.droppedLines;
                    line.clear();
                    return;
                }
                (*current)[parsed.name] = parsed.value;
                break;
            case IniLineKind::Stray:
                ++result.droppedLines;
                line.clear();
                return;
            case IniLineKind::Blank:
            case IniLineKind::Comment:
                break;
        }
        result.lines.push_back(std::move(line));
        line.clear();
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n') {
            finishLine();
        } else if (c == '\r') {
            // Carriage returns before a line feed are part of its line end; any others end a
            // line each.
            std::size_t end = i;
            while (end < bytes.size() && bytes[end] == '\r') ++end;
            if (end < bytes.size() && bytes[end] == '\n') {
                i = end - 1;
            } else {
                for (; i < end; ++i) finishLine();
                --i;
            }
        } else if (c != '\0') {
            line += c;
        }
    }
    finishLine();  // the text after the last line feed, even when empty
    return result;
}

std::string formatIni(const IniDocument& doc) {
    std::vector<std::string> lines;
    for (const auto& [name, section] : doc.sections()) appendSectionLines(lines, name, section);
    return joinLines(lines, false);
}

std::string mergeIni(const IniLines& oldLines, const IniDocument& oldDoc, const IniDocument& doc) {
    std::vector<std::string> out;
    out.reserve(oldLines.lines.size() + 32);
    std::string current;
    bool inSection = false;
    bool skip = false;
    bool dropNextBlank = false;
    bool pendingNewKeys = false;
    std::size_t insertAt = 0;

    const std::size_t count = oldLines.lines.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& line = oldLines.lines[i];
        for (;;) {
            if (!pendingNewKeys) {
                const IniLine parsed = classifyIniLine(line);
                bool runInsertion = true;
                switch (parsed.kind) {
                    case IniLineKind::Section:
                        if (inSection) {
                            // The section that just ended gets its new keys before this line.
                            pendingNewKeys = true;
                            inSection = false;
                        } else {
                            current = parsed.name;
                            if (doc.has(current)) {
                                inSection = true;
                                skip = false;
                                dropNextBlank = false;
                                out.push_back(line);
                                insertAt = out.size();
                            } else {
                                skip = true;
                                dropNextBlank = true;
                                runInsertion = false;
                            }
                        }
                        break;
                    case IniLineKind::Key: {
                        if (skip) {
                            runInsertion = false;
                            break;
                        }
                        const IniSection* section = doc.find(current);
                        const std::string* value = section ? section->find(parsed.name) : nullptr;
                        if (!value) break;  // a key the new document lacks is dropped
                        if (*value == parsed.value) {
                            out.push_back(line);
                        } else {
                            const std::size_t eq = separatorOf(line);
                            const std::size_t start = line.find_first_not_of(kWhitespace, eq + 1);
                            std::string merged = start == std::string::npos ? line : line.substr(0, start);
                            merged.append(trimIni(*value));
                            out.push_back(std::move(merged));
                        }
                        insertAt = out.size();
                        break;
                    }
                    case IniLineKind::Blank:
                    case IniLineKind::Comment:
                        if (dropNextBlank && line.empty()) {
                            dropNextBlank = false;
                        } else {
                            out.push_back(line);
                        }
                        break;
                    case IniLineKind::Stray:
                        break;  // never kept in the line list
                }
                if (!runInsertion) break;
            }
            if (!pendingNewKeys && i + 1 != count) break;
            const IniSection* newSection = doc.find(current);
            const IniSection* oldSection = oldDoc.find(current);
            if (newSection && oldSection) {
                std::size_t at = insertAt;
                for (const auto& [key, value] : newSection->entries()) {
                    if (oldSection->has(key)) continue;
                    out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), keyLine(key, value));
                    ++at;
                }
            }
            if (!pendingNewKeys) break;
            pendingNewKeys = false;  // and handle the same line again
        }
    }

    for (const auto& [name, section] : doc.sections()) {
        if (!oldDoc.has(name)) appendSectionLines(out, name, section);
    }
    return joinLines(out, oldLines.byteOrderMark, oldLines.encoding);
}

bool readIni(const std::string& path, IniDocument& doc) {
    std::string bytes;
    if (!readIniBytes(path, bytes)) return false;
    parseIni(bytes, doc);
    return true;
}

bool removeStaleReplacement(const std::string& path) {
    if (path.empty()) return false;
    bool removed = false;
    for (const std::string& target : {path, replacementTarget(path)}) {
        const std::string temp = replacementTempPath(target);
        std::error_code ec;
        const std::filesystem::file_status status = std::filesystem::symlink_status(temp, ec);
        if (ec || !std::filesystem::is_regular_file(status)) continue;
        removed = std::filesystem::remove(temp, ec) || removed;
    }
    return removed;
}

bool writeIni(const std::string& path, const IniDocument& doc) {
    if (path.empty()) return false;
    if (!fileExists(path)) return replaceFileContents(path, formatIni(doc));
    std::string existing;
    if (!readIniBytes(path, existing)) return false;
    IniDocument oldDoc;
    const IniLines oldLines = parseIni(existing, oldDoc);
    const std::string merged = mergeIni(oldLines, oldDoc, doc);
    if (merged == existing) return true;  // already on disk: no write at all
    return replaceFileContents(replacementTarget(path), merged);
}

}  // namespace bm
