// Replacing a file's contents so that a crash, a power cut or a full disk never leaves it empty
// or half written: the new bytes go to a temporary file beside it, are flushed to the disk, and
// the temporary file then takes the old one's place in one step.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace bm {

// The file-system steps of a replacement. Tests swap them to make one fail or to count them.
struct FileReplaceSteps {
    // Creates or truncates `path`, writes all of `bytes` and flushes them to the disk.
    bool (*writeFlushed)(const std::string& path, std::string_view bytes);
    // Puts `source` in place of `target` in one step, replacing `target` when it exists.
    bool (*replace)(const std::string& source, const std::string& target);
    // Removes `path` if it exists.
    void (*remove)(const std::string& path);
};

// The steps the replacement uses (the platform's own unless a test swapped them).
FileReplaceSteps& fileReplaceSteps();
FileReplaceSteps platformFileReplaceSteps();
void resetFileReplaceSteps();

// The name of the temporary file used while replacing `path`.
std::string replacementTempPath(const std::string& path);

// Makes `path` hold exactly `bytes`. On failure `path` keeps its old bytes (or stays absent), no
// temporary file is left behind, and the result is false.
bool replaceFileContents(const std::string& path, std::string_view bytes);

// Which file a path leads to (links followed) and the state it is in: its device and file
// number, its size and its last modification time. Two equal identities taken at different
// times mean nobody replaced or rewrote the file in between.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t file = 0;
    std::uint64_t size = 0;
    std::uint64_t modified = 0;
    bool operator==(const FileIdentity&) const = default;
};

// False when there is no such file or it cannot be looked at. Reads no contents and allocates
// nothing.
bool platformFileIdentity(const char* path, FileIdentity& identity);

// The platform's replace step (rename on POSIX, MoveFileExA on Windows) and its flush of an
// open file to the disk; each platform defines these two.
bool platformReplaceFile(const std::string& source, const std::string& target);
bool platformFlushToDisk(std::FILE* file);

}  // namespace bm
