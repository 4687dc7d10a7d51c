// What the file system itself offers a file replacement: replacing one file by another in one
// step, flushing an open file to the disk, and telling whether a file is still the one it was.
// Each platform defines these (POSIX here in host/, Windows in platform/windows/).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace bm {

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
// open file to the disk.
bool platformReplaceFile(const std::string& source, const std::string& target);
bool platformFlushToDisk(std::FILE* file);

}  // namespace bm
