// Replacing a file's contents so that a crash, a power cut or a full disk never leaves it empty
// or half written: the new bytes go to a temporary file beside it, are flushed to the disk, and
// the temporary file then takes the old one's place in one step.
#pragma once

#include <string>
#include <string_view>

#include "host/file_replace.h"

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

}  // namespace bm
