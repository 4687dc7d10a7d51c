// The Windows replace step: MoveFileExA replaces the target in one step and, with write-through,
// returns only once the move is on the disk. A target marked read-only (a save file the player
// made read-only) is left alone: Windows refuses to replace it, and a host that would (Wine
// does) must not clear the player's mark either.
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "business/atomic_file.h"

namespace bm {

bool platformReplaceFile(const std::string& source, const std::string& target) {
    const DWORD attributes = GetFileAttributesA(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return false;
    return MoveFileExA(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool platformFlushToDisk(std::FILE* file) { return _commit(_fileno(file)) == 0; }

}  // namespace bm
