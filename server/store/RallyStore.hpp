#pragma once
// The rallies and rally_members tables: an alliance's rally against a target and what each
// member put into it (units and heroes as JSON columns).

#include "engine/core/Json.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace srv {

class Database;

struct RallyRow {
  std::string id, alliance, leader, target_id, target_name;
  std::string status;  // "gathering", "marching" or "done"
  std::string march_id;
  std::int64_t starts_at = 0, max_participants = 0;
};

struct RallyShareRow {
  std::string player;
  eng::Json units, hero_ids;
};

class RallyStore {
 public:
  explicit RallyStore(Database& db) : db_(db) {}

  std::optional<RallyRow> get(const std::string& id);
  void insert(const RallyRow& r, std::int64_t created_at);
  // The members in the order they joined.
  std::vector<RallyShareRow> members(const std::string& rally);
  void add_member(const std::string& rally, const RallyShareRow& share, std::int64_t joined_at);
  bool is_member(const std::string& rally, const std::string& player);
  bool in_gathering(const std::string& player);
  // The player's shares in rallies that are not done yet.
  std::vector<RallyShareRow> active_shares(const std::string& player);
  void set_status(const std::string& id, const std::string& status);
  void set_marching(const std::string& id, const std::string& march_id);
  // Rallies not yet done, the one that leaves first first.
  std::vector<RallyRow> active_of(const std::string& alliance);
  // Gathering rallies whose time to leave has come.
  std::vector<std::string> due(std::int64_t now);

 private:
  Database& db_;
};

}  // namespace srv
