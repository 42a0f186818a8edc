/*
 * Reads and raises a player's hero rows, keyed by player and hero id. Only recruit can create a
 * row; the other updates change nothing, without an error, when the row is missing. Costs and
 * level limits are not checked here, so callers settle them first.
 */
#include "server/store/HeroStore.hpp"

#include "server/store/Database.hpp"

namespace srv {

std::optional<HeroRow> HeroStore::get(const std::string& player, const std::string& id) {
  return db_.first(
      "SELECT hero_id, level, stars, shards, gear_level, unlocked FROM heroes WHERE player_id = ? AND hero_id = ?",
      [](const Statement& st) {
        return HeroRow{st.col_text(0), st.col_int(1), st.col_int(2), st.col_int(3), st.col_int(4), st.col_int(5) != 0};
      },
      player, id);
}

void HeroStore::recruit(const std::string& player, const std::string& id, std::int64_t shards) {
  // On conflict the bare name shards means the stored value: a row with 30 shards recruited with
  // 10 more ends at 40, and its level, stars and gear stay as they were.
  db_.run(
      "INSERT INTO heroes(player_id, hero_id, level, stars, shards, gear_level, unlocked) "
      "VALUES(?1, ?2, 1, 1, ?3, 1, 1) "
      "ON CONFLICT(player_id, hero_id) DO UPDATE SET unlocked = 1, shards = shards + ?3",
      player, id, shards);
}

void HeroStore::level_up(const std::string& player, const std::string& id) {
  db_.run("UPDATE heroes SET level = level + 1 WHERE player_id = ? AND hero_id = ?", player, id);
}

void HeroStore::star_up(const std::string& player, const std::string& id, std::int64_t shards_spent) {
  // The star and its price change in one statement, so neither can be stored without the other.
  db_.run("UPDATE heroes SET stars = stars + 1, shards = shards - ? WHERE player_id = ? AND hero_id = ?", shards_spent,
          player, id);
}

void HeroStore::gear_up(const std::string& player, const std::string& id) {
  db_.run("UPDATE heroes SET gear_level = gear_level + 1 WHERE player_id = ? AND hero_id = ?", player, id);
}

}  // namespace srv
