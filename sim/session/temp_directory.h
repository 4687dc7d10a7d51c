// A fresh, empty directory for one session's game folder.
#pragma once

#include <string>

namespace sim {

// Creates a new directory under the system's temporary directory and returns its path; throws
// std::runtime_error when none can be made.
std::string makeTempDirectory();

}  // namespace sim
