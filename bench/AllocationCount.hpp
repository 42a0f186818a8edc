#pragma once
// Counts of heap allocations made in this process, kept by the allocation hooks that the
// benchmark program installs: C++ allocations (operator new: our code and the libraries
// it calls from C++) and every malloc (the GL driver and the other C libraries included).

#include <cstdint>

namespace bench_support {

struct AllocationCounts {
  std::uint64_t cpp = 0;
  std::uint64_t all = 0;
};

AllocationCounts allocation_counts();

}  // namespace bench_support
