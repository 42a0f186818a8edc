/*
 * Runs level upgrades for whichever table the constructor was given. start() sets the timer,
 * shorten() pulls its end closer, and complete() raises the level and clears it. Nothing here
 * completes an upgrade by itself: players_due() names the owners whose timers have ended, and the
 * caller acts on them.
 */
#include "server/store/UpgradeStore.hpp"

#include "server/store/Database.hpp"

namespace srv {

// SQL placeholders can't stand for a table name, so it is joined into the text while values stay
// bound. The fragments bring the spaces around it.
std::string UpgradeStore::sql(std::string_view before_table, std::string_view after_table) const {
  std::string out(before_table);
  out += table_;
  out += after_table;
  return out;
}

void UpgradeStore::start(const std::string& id, std::int64_t started, std::int64_t ends) {
  db_.run(sql("UPDATE ", " SET upgrade_started_at = ?, upgrade_ends_at = ? WHERE id = ?"), started, ends, id);
}

void UpgradeStore::complete(const std::string& id) {
  db_.run(sql("UPDATE ", " SET level = level + 1, upgrade_started_at = 0, upgrade_ends_at = 0 WHERE id = ?"), id);
}

void UpgradeStore::shorten(const std::string& id, const std::string& player, std::int64_t ms) {
  db_.run(sql("UPDATE ", " SET upgrade_ends_at = upgrade_ends_at - ? WHERE id = ? AND player_id = ?"), ms, id,
          player);
}

std::vector<UpgradeRow> UpgradeStore::running(const std::string& player) {
  return db_.rows(
      sql("SELECT id, player_id, type, level, upgrade_started_at, upgrade_ends_at FROM ",
          " WHERE player_id = ? AND upgrade_ends_at > 0 ORDER BY upgrade_ends_at"),
      [](const Statement& st) {
        return UpgradeRow{st.col_text(0), st.col_text(1), st.col_text(2), st.col_int(3), st.col_int(4), st.col_int(5)};
      },
      player);
}

std::vector<std::string> UpgradeStore::players_due(std::int64_t now) {
  // Idle rows hold 0, which would pass the `<=` test for any positive now, hence the first
  // condition.
  return db_.texts(sql("SELECT DISTINCT player_id FROM ", " WHERE upgrade_ends_at > 0 AND upgrade_ends_at <= ?"), now);
}

std::int64_t UpgradeStore::level_sum(const std::string& player) {
  return db_.one_int(sql("SELECT COALESCE(SUM(level), 0) FROM ", " WHERE player_id = ?"), player).value_or(0);
}

}  // namespace srv
