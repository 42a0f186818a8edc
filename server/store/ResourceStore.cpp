/*
 * Reads and writes a player's amounts, where a missing row counts as 0 and both writers create it
 * when needed.
 */
#include "server/store/ResourceStore.hpp"

#include "server/store/Database.hpp"

namespace srv {

std::int64_t ResourceStore::get(const std::string& player, std::string_view key) {
  return db_.one_int("SELECT amount FROM resources WHERE player_id = ? AND key = ?", player, key).value_or(0);
}

void ResourceStore::change(const std::string& player, std::string_view key, std::int64_t delta) {
  // excluded.amount is the delta offered to the insert: 50 stored with a delta of 20 gives 70, and
  // with no row the delta itself is stored. Nothing is clamped here.
  db_.run(
      "INSERT INTO resources(player_id, key, amount) VALUES(?, ?, ?) "
      "ON CONFLICT(player_id, key) DO UPDATE SET amount = amount + excluded.amount",
      player, key, delta);
}

void ResourceStore::set(const std::string& player, std::string_view key, std::int64_t amount) {
  db_.run(
      "INSERT INTO resources(player_id, key, amount) VALUES(?, ?, ?) "
      "ON CONFLICT(player_id, key) DO UPDATE SET amount = excluded.amount",
      player, key, amount);
}

}  // namespace srv
