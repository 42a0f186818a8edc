#pragma once
// Every running timer of a player in one list: building and room upgrades, training and
// healing queue entries, and the running research. A timer's id is "t_" + the id of what
// it belongs to, so help requests and speed-ups can name any of them.

#include "engine/core/Json.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace srv {

class Ctx;

class Timers {
 public:
  struct Timer {
    std::string id;
    std::string category;  // "building", "room", "training", "healing", "research"
    std::string ref_id;
    std::string label;
    std::int64_t started_at = 0;
    std::int64_t ends_at = 0;
  };

  // The timer id of a building, room, queue entry or research id.
  static std::string id_of(std::string_view ref_id);
  static std::vector<Timer> list(Ctx& ctx, const std::string& player);
  static std::optional<Timer> find(Ctx& ctx, const std::string& player, const std::string& timer_id);
  // Moves the timer's end up to `ms` earlier, never before now; entries queued behind a
  // queue entry move with it. Returns the milliseconds actually taken off (0: not found).
  static std::int64_t reduce(Ctx& ctx, const std::string& player, const std::string& timer_id,
                             std::int64_t ms);
  static eng::JsonArray to_json(Ctx& ctx, const std::string& player);
  // A timer ended: its help request and the help given to it are dropped.
  static void finished(Ctx& ctx, const std::string& player, const std::string& timer_id);
};

}  // namespace srv
