// Counts heap allocations made through the global operator new in the benchmark binary.
#pragma once

#include <cstddef>

namespace bmbench {

std::size_t allocationCount();

}  // namespace bmbench
