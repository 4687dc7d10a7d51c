// The Windows replace step: MoveFileExA replaces the target in one step and, with write-through,
// returns only once the move is on the disk. A target marked read-only (a save file the player
// made read-only) is left alone: Windows refuses to replace it, and a host that would (Wine
// does) must not clear the player's mark either. A file's identity is its volume and file index.
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "host/file_replace.h"

namespace bm {

bool platformReplaceFile(const std::string& source, const std::string& target) {
    const DWORD attributes = GetFileAttributesA(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return false;
    return MoveFileExA(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool platformFlushToDisk(std::FILE* file) { return _commit(_fileno(file)) == 0; }

bool platformFileIdentity(const char* path, FileIdentity& identity) {
    // Opened for its attributes only, sharing everything, so nobody else is kept from the file.
    HANDLE file = CreateFileA(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool ok = GetFileInformationByHandle(file, &info) != 0;
    CloseHandle(file);
    if (!ok) return false;
    auto joined = [](DWORD high, DWORD low) { return (static_cast<std::uint64_t>(high) << 32) | low; };
    identity.device = info.dwVolumeSerialNumber;
    identity.file = joined(info.nFileIndexHigh, info.nFileIndexLow);
    identity.size = joined(info.nFileSizeHigh, info.nFileSizeLow);
    identity.modified = joined(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime);
    return true;
}

}  // namespace bm
