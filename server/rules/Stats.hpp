#pragma once
// Counters per player that quests read ("collect", "triage", ...). Keys starting with
// "daily_" count only the current UTC day and start again at zero the next day.

#include <cstdint>
#include <string>
#include <string_view>

namespace srv {

class Ctx;

class Stats {
 public:
  static void bump(Ctx& ctx, const std::string& player, std::string_view key, std::int64_t n = 1);
  static std::int64_t get(Ctx& ctx, const std::string& player, std::string_view key);
  static std::int64_t day(std::int64_t now_ms);
};

}  // namespace srv
