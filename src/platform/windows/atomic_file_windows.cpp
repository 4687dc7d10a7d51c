// The Windows replace step: MoveFileExA replaces the target in one step and, with write-through,
// returns only once the move is on the disk.
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "business/atomic_file.h"

namespace bm {

bool platformReplaceFile(const std::string& source, const std::string& target) {
    return MoveFileExA(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool platformFlushToDisk(std::FILE* file) { return _commit(_fileno(file)) == 0; }

}  // namespace bm
