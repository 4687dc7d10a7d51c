// The plug-in's INI component: an in-memory document of sections and keys, a reader that fills it
// from a file, and a writer that saves a document as a new file or merges it into the existing
// one so that comments, blank lines, the form of keys and the spacing of a hand-edited file
// survive a save.
//
// Section names and keys are normalised on every insertion and lookup (surrounding whitespace
// removed, ASCII lower-cased); values are kept as given.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace bm {

// Surrounding whitespace (space, tab, LF, CR, FF, VT) removed.
std::string_view trimIni(std::string_view text);
// Trimmed and ASCII lower-cased: the form every name is stored and looked up in.
std::string normaliseIniName(std::string_view name);

class IniSection {
public:
    using Entry = std::pair<std::string, std::string>;

    // The value of `key`; the key is appended with an empty value when absent.
    std::string& operator[](std::string_view key);
    bool has(std::string_view key) const;
    // The value of `key`, or null when absent; never creates.
    const std::string* find(std::string_view key) const;
    // Keys and values in insertion order.
    const std::vector<Entry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

class IniDocument {
public:
    using Entry = std::pair<std::string, IniSection>;

    // The section `name`; an empty section is appended when absent.
    IniSection& operator[](std::string_view name);
    bool has(std::string_view name) const;
    // The section `name`, or null when absent; never creates.
    const IniSection* find(std::string_view name) const;
    // Sections in insertion order.
    const std::vector<Entry>& sections() const { return sections_; }
    std::size_t size() const { return sections_.size(); }

private:
    std::vector<Entry> sections_;
    std::unordered_map<std::string, std::size_t> index_;
};

// How a file's text is stored. A text editor may have written UTF-16 with its byte-order mark
// (either byte order); such a file is read as UTF-8 text and written back as it came.
enum class IniEncoding { Utf8, Utf16LittleEndian, Utf16BigEndian };

// A file's lines as the merge needs them: every line but stray lines and key lines before the
// first section, without line ends and NUL characters, and how the file was stored (a UTF-8
// file may begin with a byte-order mark; a UTF-16 one always does).
struct IniLines {
    std::vector<std::string> lines;
    bool byteOrderMark = false;
    IniEncoding encoding = IniEncoding::Utf8;
    // Stray lines and key lines before the first section: text the document does not hold.
    std::size_t droppedLines = 0;
};

enum class IniLineKind { Blank, Comment, Section, Key, Stray };

struct IniLine {
    IniLineKind kind = IniLineKind::Blank;
    std::string name;   // section name or key, normalised for sections, "\=" unescaped for keys
    std::string value;  // value of a key line, trimmed
};

IniLine classifyIniLine(std::string_view line);

// Fills `doc` from the bytes of a file and returns its lines (see IniLines). A line ends at a
// line feed, at a carriage return and line feed, and at a carriage return that no line feed
// follows (old files end their lines so); carriage returns just before a line feed belong to its
// line end. NUL characters are dropped.
IniLines parseIni(std::string_view bytes, IniDocument& doc);
// The bytes of a file written from scratch for `doc`.
std::string formatIni(const IniDocument& doc);
// The bytes of the file after merging `doc` into an existing file whose lines and document are
// `oldLines` and `oldDoc`.
std::string mergeIni(const IniLines& oldLines, const IniDocument& oldDoc, const IniDocument& doc);

// False when the path is empty or the file cannot be read; otherwise fills `doc`.
bool readIni(const std::string& path, IniDocument& doc);
// The whole file, byte for byte; false when the path is empty or the file cannot be read.
bool readIniBytes(const std::string& path, std::string& bytes);
// Removes the temporary file a replacement of `path` leaves when it is cut short (the process
// killed between writing it and swapping it in); true when there was one. A folder of that name
// is left alone.
bool removeStaleReplacement(const std::string& path);
// Writes `doc` to `path`: a new file when none exists, otherwise a merge into the existing one.
// Nothing is written when the resulting bytes equal the file's; otherwise the file is replaced
// atomically, so it holds either its old bytes or all of the new ones. False on any failure.
bool writeIni(const std::string& path, const IniDocument& doc);

}  // namespace bm
