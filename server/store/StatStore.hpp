#pragma once
// The stats and quest_claims tables: counters per player and key (a daily counter keeps
// the day it counts), and the quests whose reward was claimed (on a day, for daily ones).

#include <cstdint>
#include <string>
#include <string_view>

namespace srv {

class Database;

class StatStore {
 public:
  explicit StatStore(Database& db) : db_(db) {}

  // Adds n on the same day; a counter of another day starts again at n.
  void bump(const std::string& player, std::string_view key, std::int64_t n, std::int64_t day);
  std::int64_t get(const std::string& player, std::string_view key, std::int64_t day);

  bool claimed(const std::string& player, const std::string& quest, std::int64_t day);
  void claim(const std::string& player, const std::string& quest, std::int64_t day);

 private:
  Database& db_;
};

}  // namespace srv
