#include "engine/core/Random.hpp"

namespace eng {

Random::Random() {
  std::random_device rd;
  engine_.seed((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
}

std::int64_t Random::range_int(std::int64_t lo, std::int64_t hi) {
  if (hi <= lo) return lo;
  std::uniform_int_distribution<std::int64_t> dist(lo, hi);
  return dist(engine_);
}

double Random::randf() {
  // 53 random bits give every representable double in [0, 1) an equal step.
  return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace eng
