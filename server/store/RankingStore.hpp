#pragma once
// The rankings: players by power score and alliances by their members' total power.

#include <cstdint>
#include <string>
#include <vector>

namespace srv {

class Database;

struct PlayerRankRow {
  std::string id, name, alliance_tag;
  std::int64_t power = 0, hq_level = 0;
};

struct AllianceRankRow {
  std::string id, name, tag;
  std::int64_t total_power = 0, member_count = 0;
};

class RankingStore {
 public:
  explicit RankingStore(Database& db) : db_(db) {}

  std::vector<PlayerRankRow> players(std::int64_t limit);
  std::vector<AllianceRankRow> alliances(std::int64_t limit);

 private:
  Database& db_;
};

}  // namespace srv
