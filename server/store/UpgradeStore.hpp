#pragma once
// What the buildings and rooms tables share: rows with an id, an owner, a type and a level,
// upgraded on a timer that runs from upgrade_started_at to upgrade_ends_at (0: none).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace srv {

class Database;

struct UpgradeRow {
  std::string id, player, type;
  std::int64_t level = 0;
  std::int64_t started = 0, ends = 0;
};

class UpgradeStore {
 public:
  void start(const std::string& id, std::int64_t started, std::int64_t ends);
  // One level up and no timer.
  void complete(const std::string& id);
  void shorten(const std::string& id, const std::string& player, std::int64_t ms);
  // The player's running upgrades, the one that ends first first.
  std::vector<UpgradeRow> running(const std::string& player);
  std::vector<std::string> players_due(std::int64_t now);
  std::int64_t level_sum(const std::string& player);

 protected:
  // `table` is one of the two table names, never outside input.
  UpgradeStore(Database& db, std::string_view table) : db_(db), table_(table) {}
  std::string sql(std::string_view before_table, std::string_view after_table) const;
  // The filter of `due()` in both tables: the player's upgrades ended by a time, in end order.
  static constexpr std::string_view DUE =
      "WHERE player_id = ? AND upgrade_ends_at > 0 AND upgrade_ends_at <= ? ORDER BY upgrade_ends_at";

  Database& db_;

 private:
  std::string table_;
};

}  // namespace srv
