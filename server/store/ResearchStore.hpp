#pragma once
// The research table: a player's level per research node and the one that is running.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace srv {

class Database;

struct ResearchRow {
  std::string id;
  std::int64_t level = 0, started = 0, ends = 0;
};

class ResearchStore {
 public:
  explicit ResearchStore(Database& db) : db_(db) {}

  std::int64_t level(const std::string& player, std::string_view id);
  std::int64_t total_levels(const std::string& player);
  // Every node the player has a row for, by id.
  std::map<std::string, ResearchRow> all(const std::string& player);
  std::vector<ResearchRow> running(const std::string& player);
  // Starts the next level's timer (a new row at level 0).
  void start(const std::string& player, const std::string& id, std::int64_t started, std::int64_t ends);
  std::vector<std::string> due(const std::string& player, std::int64_t now);
  void complete(const std::string& player, const std::string& id);
  void shorten(const std::string& player, const std::string& id, std::int64_t ms);
  std::vector<std::string> players_due(std::int64_t now);

 private:
  Database& db_;
};

}  // namespace srv
