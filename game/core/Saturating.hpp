#pragma once
// Arithmetic that clamps instead of overflowing: a wild server clock offset or timestamp
// must never wrap around, and an amount never becomes an infinity.

#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

inline std::int64_t saturating_add(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (__builtin_add_overflow(a, b, &out)) {
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  }
  return out;
}

inline std::int64_t saturating_sub(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (__builtin_sub_overflow(a, b, &out)) {
    return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  }
  return out;
}

// Sums of amounts stay finite: past the largest double they stay at it.
inline double saturating_add(double a, double b) {
  const double out = a + b;
  if (std::isfinite(out)) return out;
  if (std::isnan(out)) return 0.0;
  return out > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
}

}  // namespace game
