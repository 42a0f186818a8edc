/*
 * Reads the system clock as Unix time and derives a Clock's milliseconds from its own now().
 */
#include "engine/core/Clock.hpp"

#include <chrono>
#include <cmath>

namespace eng {

double unix_time() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::int64_t unix_time_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t Clock::now_ms() const {
  // Floor, not truncation: -0.0005 s gives -1, not 0.
  return static_cast<std::int64_t>(std::floor(now() * 1000.0));
}

}  // namespace eng
