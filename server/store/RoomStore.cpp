#include "server/store/RoomStore.hpp"

#include "server/store/Database.hpp"

namespace srv {
namespace {

constexpr std::string_view SELECT =
    "SELECT id, player_id, type, level, floor, grid_x, grid_z, rotation, upgrade_started_at, upgrade_ends_at "
    "FROM rooms ";

RoomRow read(const Statement& st) {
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

std::vector<RoomRow> read_all(Statement& st) {
  std::vector<RoomRow> out;
  while (st.step()) out.push_back(read(st));
  return out;
}

}  // namespace

std::vector<RoomRow> RoomStore::of_player(const std::string& player) {
  auto st = db_.query(std::string(SELECT) + "WHERE player_id = ? ORDER BY rowid");
  st.bind_all(player);
  return read_all(st);
}

std::optional<RoomRow> RoomStore::own(const std::string& id, const std::string& player) {
  auto st = db_.query(std::string(SELECT) + "WHERE id = ? AND player_id = ?");
  st.bind_all(id, player);
  if (!st.step()) return std::nullopt;
  return read(st);
}

std::vector<RoomRow> RoomStore::due(const std::string& player, std::int64_t now) {
  auto st = db_.query(std::string(SELECT) +
                      "WHERE player_id = ? AND upgrade_ends_at > 0 AND upgrade_ends_at <= ? ORDER BY upgrade_ends_at");
  st.bind_all(player, now);
  return read_all(st);
}

void RoomStore::insert(const std::string& id, const std::string& player, const std::string& type,
                       std::int64_t level, int floor, int x, int y, int rotation) {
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
