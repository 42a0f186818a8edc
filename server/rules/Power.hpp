#pragma once
// The power score: building, room and research levels, recruited heroes and every unit the
// player owns (at home, away or waiting in a rally), each with its weight.

#include <cstdint>
#include <optional>
#include <string>

namespace srv {

class Ctx;

class Power {
 public:
  static std::int64_t compute(Ctx& ctx, const std::string& player);
  // Stores the score; returns it when it differs from the stored one.
  static std::optional<std::int64_t> refresh(Ctx& ctx, const std::string& player);
};

}  // namespace srv
