#pragma once
// Speeding up a timer: a speed-up item from the bag takes its seconds off, or the premium
// currency finishes it at once for ZODAZEV_PER_MINUTE per started minute left. A timer that
// reaches its end completes within the same request.

#include "engine/core/Json.hpp"
#include "server/api/Outcome.hpp"

#include <cstdint>
#include <string>

namespace srv {

class Ctx;

class Speedups {
 public:
  // How the player pays: with the premium currency, or with a speed-up item from the bag.
  struct Choice {
    std::string item_id = "speedup_5m";
    bool use_zodazev = false;
  };

  static Outcome<eng::JsonObject> apply(Ctx& ctx, const std::string& player, const std::string& timer_id,
                                        const Choice& choice);
  static eng::JsonObject reduce(Ctx& ctx, const std::string& player, const std::string& timer_id, std::int64_t ms);
  // The running timer that ends first; empty when none runs.
  static std::string earliest_timer(Ctx& ctx, const std::string& player);
};

}  // namespace srv
