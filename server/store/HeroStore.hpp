#pragma once
// The heroes table: a player's row per hero they have met (recruited or not), with level,
// stars, shards and gear.

#include <cstdint>
#include <optional>
#include <string>

namespace srv {

class Database;

struct HeroRow {
  std::string id;
  std::int64_t level = 1, stars = 1, shards = 0, gear = 1;
  bool unlocked = false;
};

class HeroStore {
 public:
  explicit HeroStore(Database& db) : db_(db) {}

  std::optional<HeroRow> get(const std::string& player, const std::string& id);
  // Recruits the hero (at level, star and gear 1 when new) and adds shards.
  void recruit(const std::string& player, const std::string& id, std::int64_t shards);
  void level_up(const std::string& player, const std::string& id);
  void star_up(const std::string& player, const std::string& id, std::int64_t shards_spent);
  void gear_up(const std::string& player, const std::string& id);

 private:
  Database& db_;
};

}  // namespace srv
