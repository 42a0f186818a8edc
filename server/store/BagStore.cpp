/*
 * Keeps one quantity per player and item, where a missing row reads as zero.
 */
#include "server/store/BagStore.hpp"

#include "server/store/Database.hpp"

namespace srv {

std::int64_t BagStore::quantity(const std::string& player, std::string_view item) {
  return db_.one_int("SELECT quantity FROM bag WHERE player_id = ? AND item_id = ?", player, item).value_or(0);
}

void BagStore::add(const std::string& player, std::string_view item, std::int64_t n) {
  // Creates the row or raises it in one statement: holding 3 and adding 2 gives 3 + 2 = 5.
  db_.run(
      "INSERT INTO bag(player_id, item_id, quantity) VALUES(?, ?, ?) "
      "ON CONFLICT(player_id, item_id) DO UPDATE SET quantity = quantity + excluded.quantity",
      player, item, n);
}

// Subtracts without comparing to what is held, so callers check quantity() first.
void BagStore::remove(const std::string& player, std::string_view item, std::int64_t n) {
  db_.run("UPDATE bag SET quantity = quantity - ? WHERE player_id = ? AND item_id = ?", n, player, item);
}

}  // namespace srv
