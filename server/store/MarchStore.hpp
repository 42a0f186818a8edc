#pragma once
// The marches table: every march with its route, times, what it carries (units, heroes,
// loot and wounded as JSON columns) and its outcome.

#include "engine/core/Json.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace srv {

class Database;

struct MarchRow {
  std::string id, player, type, target_id, target_name;
  int ox = 0, oy = 0, tx = 0, ty = 0;
  std::string status;  // "marching", "returning" or "done"
  std::int64_t started = 0, arrives = 0, returns = 0;
  eng::Json units, hero_ids;
  std::int64_t hero_power = 0;
  std::string rally_id;
  eng::Json loot, wounded;
  std::string outcome;
};

class MarchStore {
 public:
  explicit MarchStore(Database& db) : db_(db) {}

  std::optional<MarchRow> get(const std::string& id);
  void insert(const MarchRow& m);
  // Writes what changes on arrival and return: status, units, loot, wounded and outcome.
  void save(const MarchRow& m);
  std::int64_t active_count(const std::string& player);
  // Marches not yet done, the oldest first.
  std::vector<MarchRow> active_of(const std::string& player);
  std::vector<MarchRow> active_of_alliance(const std::string& alliance);
  // The arrival or return that is due first.
  std::optional<MarchRow> next_due(std::int64_t now);

 private:
  Database& db_;
};

}  // namespace srv
