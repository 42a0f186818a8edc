/*
 * Keeps per-player counters tied to a day, and records of claimed quests. A counter has a single
 * row, so bumping it for a new day overwrites the old day's value.
 */
#include "server/store/StatStore.hpp"

#include "server/store/Database.hpp"

namespace srv {

void StatStore::bump(const std::string& player, std::string_view key, std::int64_t n, std::int64_t day) {
  db_.run(
      "INSERT INTO stats(player_id, key, value, day) VALUES(?1, ?2, ?3, ?4) "
      "ON CONFLICT(player_id, key) DO UPDATE SET "
      "value = CASE WHEN day = ?4 THEN value + ?3 ELSE ?3 END, day = ?4",
      player, key, n, day);
}

std::int64_t StatStore::get(const std::string& player, std::string_view key, std::int64_t day) {
  return db_.one_int("SELECT value FROM stats WHERE player_id = ? AND key = ? AND day = ?", player, key, day)
      .value_or(0);
}

bool StatStore::claimed(const std::string& player, const std::string& quest, std::int64_t day) {
  return db_.one_int("SELECT 1 FROM quest_claims WHERE player_id = ? AND quest_id = ? AND day = ?", player, quest, day)
      .has_value();
}

// A repeated claim for the same day breaks the primary key, so ask claimed first.
void StatStore::claim(const std::string& player, const std::string& quest, std::int64_t day) {
  db_.run("INSERT INTO quest_claims(player_id, quest_id, day) VALUES(?, ?, ?)", player, quest, day);
}

}  // namespace srv
