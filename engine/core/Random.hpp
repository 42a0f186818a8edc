#pragma once
// Seedable pseudo-random numbers. A default-constructed generator is seeded from the
// system's entropy source; a seeded one repeats its sequence exactly.

#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  Random();
  explicit Random(std::uint64_t seed) : engine_(seed) {}

  void seed(std::uint64_t s) { engine_.seed(s); }
  std::uint32_t randi() { return static_cast<std::uint32_t>(engine_() >> 32); }
  // Uniform whole number in [lo, hi]; lo when hi < lo.
  std::int64_t range_int(std::int64_t lo, std::int64_t hi);
  // Uniform real in [0, 1).
  double randf();
  // Uniform real in [lo, hi).
  double range_real(double lo, double hi) { return lo + (hi - lo) * randf(); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace eng
