/*
 * Maps the rooms table to RoomRow and back, adding the room's place to what it takes from
 * UpgradeStore. Reads share one SELECT and one reader, and each method supplies its own condition.
 */
#include "server/store/RoomStore.hpp"

#include "server/store/Database.hpp"

namespace srv {
namespace {

constexpr std::string_view ROOM_SELECT =
    "SELECT id, player_id, type, level, floor, grid_x, grid_z, rotation, upgrade_started_at, upgrade_ends_at "
    "FROM rooms ";

// Reads by position in ROOM_SELECT, so the two must change together. The row's y is the grid_z
// column, a mapping that insert and move follow as well.
RoomRow read_room_row(const Statement& st) {
  RoomRow r;
  r.id = st.col_text(0);
  r.player = st.col_text(1);
  r.type = st.col_text(2);
  r.level = st.col_int(3);
  r.floor = static_cast<int>(st.col_int(4));
  r.x = static_cast<int>(st.col_int(5));
  r.y = static_cast<int>(st.col_int(6));
  r.rotation = static_cast<int>(st.col_int(7));
  r.started = st.col_int(8);
  r.ends = st.col_int(9);
  return r;
}

}  // namespace

std::vector<RoomRow> RoomStore::of_player(const std::string& player) {
  return db_.rows(std::string(ROOM_SELECT) + "WHERE player_id = ? ORDER BY rowid", read_room_row, player);
}

// Both ids must match, so another player's room gives an empty result, just like an unknown id.
// The move method matches on the room id alone.
std::optional<RoomRow> RoomStore::own(const std::string& id, const std::string& player) {
  return db_.first(std::string(ROOM_SELECT) + "WHERE id = ? AND player_id = ?", read_room_row, id, player);
}

std::vector<RoomRow> RoomStore::due(const std::string& player, std::int64_t now) {
  // DUE supplies the condition; its parameters are bound as player, then now.
  return db_.rows(std::string(ROOM_SELECT).append(DUE), read_room_row, player, now);
}

void RoomStore::insert(const std::string& id, const std::string& player, const std::string& type, std::int64_t level,
                       int floor, int x, int y, int rotation) {
  // The two upgrade columns are left out and take their default 0, which means no timer.
  db_.run(
      "INSERT INTO rooms(id, player_id, type, level, floor, grid_x, grid_z, rotation) "
      "VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
      id, player, type, level, floor, x, y, rotation);
}

void RoomStore::move(const std::string& id, int floor, int x, int y, int rotation) {
  db_.run("UPDATE rooms SET floor = ?, grid_x = ?, grid_z = ?, rotation = ? WHERE id = ?", floor, x, y, rotation,
          id);
}

}  // namespace srv
