// Counts every malloc of the benchmark program (the GL driver's and the other C
// libraries' included) by standing in front of the C library's allocator. C++
// allocations are counted by the program's operator new (CampusAllocationCounter.cpp).

#include "bench/AllocationCount.hpp"

#include "bench/CampusAllocationCounter.hpp"

#include <atomic>
#include <cstddef>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t n, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
}

namespace {
std::atomic<std::uint64_t> g_all{0};
}  // namespace

namespace bench_support {
AllocationCounts allocation_counts() {
  return {campus_bench::allocations(), g_all.load(std::memory_order_relaxed)};
}
}  // namespace bench_support

extern "C" void* malloc(std::size_t size) {
  g_all.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t n, std::size_t size) {
  g_all.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, std::size_t size) {
  g_all.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, size);
}
