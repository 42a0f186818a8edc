#pragma once
// Heap allocations made by the benchmark program so far.

#include <cstddef>

namespace campus_bench {
std::size_t allocations();
}
