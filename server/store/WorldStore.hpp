#pragma once
// The world_entities table and the campuses on the map: every site with its cell, level,
// owner, strength and what a depot still holds. A campus is read from its player's row.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace srv {

class Database;

struct SiteRow {
  std::string id, kind, sub_type, name;  // kind: "hub", "boss", "incident", "depot" or "campus"
  int x = 0, y = 0;
  std::int64_t level = 1;
  std::string owner_id, owner_tag;
  std::int64_t power = 0, hp = 0, max_hp = 0;
  std::string buff_desc, resource;
  std::int64_t remaining = 0, remaining_max = 0;
};

class WorldStore {
 public:
  explicit WorldStore(Database& db) : db_(db) {}

  std::optional<SiteRow> entity(const std::string& id);
  std::optional<SiteRow> campus(const std::string& player);
  std::vector<SiteRow> entities();
  // Every campus, the oldest first.
  std::vector<SiteRow> campuses();
  // Every cell a site or a campus stands on.
  std::vector<std::pair<int, int>> occupied_cells();
  std::int64_t entity_count();
  // Hubs held by an alliance tag.
  std::int64_t hubs_held(const std::string& tag);

  void insert(const SiteRow& s);
  // Moves a site to a cell with full hit points and a full store.
  void respawn(const std::string& id, int x, int y);
  void set_hp(const std::string& id, std::int64_t hp);
  void restore_hp(const std::string& id);
  void set_remaining(const std::string& id, std::int64_t remaining);
  void set_owner(const std::string& id, const std::string& owner, const std::string& tag);

 private:
  Database& db_;
};

}  // namespace srv
