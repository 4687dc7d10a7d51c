/*
 * Writes new bytes to a temporary file and swaps it in only once they are written and flushed,
 * calling each step through a replaceable set of functions.
 */
#include "business/atomic_file.h"

#include <cstdio>

namespace bm {
namespace {

bool writeFlushedFile(const std::string& path, std::string_view bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fflush(file) == 0 && ok;
    ok = ok && platformFlushToDisk(file);
    // Closed even after a failed step, and a failed close alone makes the whole write fail.
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

void removeFile(const std::string& path) { std::remove(path.c_str()); }

}  // namespace

FileReplaceSteps platformFileReplaceSteps() {
    return FileReplaceSteps{writeFlushedFile, platformReplaceFile, removeFile};
}

void resetFileReplaceSteps() { fileReplaceSteps() = platformFileReplaceSteps(); }

std::string replacementTempPath(const std::string& path) { return path + ".tmp"; }

bool replaceFileContents(const std::string& path, std::string_view bytes) {
    if (path.empty()) return false;
    const FileReplaceSteps& steps = fileReplaceSteps();
    const std::string temp = replacementTempPath(path);
    // After a failed write the replace is not tried, so a partial temporary file never takes the
    // target's place.
    if (!steps.writeFlushed(temp, bytes) || !steps.replace(temp, path)) {
        steps.remove(temp);
        return false;
    }
    return true;
}

}  // namespace bm
