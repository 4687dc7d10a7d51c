/*
 * Makes the directory with mkdtemp, which writes the unique name over the X characters in
 * pattern's own buffer.
 */
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "temp_directory.h"

namespace sim {

std::string makeTempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brindlemoor-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
    return pattern;
}

}  // namespace sim
