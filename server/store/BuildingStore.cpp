/*
 * Loads campus buildings into BuildingRow and writes their place and stored production. The
 * reading methods share one column list and one row reader, and differ only in the condition they
 * append. The methods that write by id do not test the owner; own() is the lookup that does.
 */
#include "server/store/BuildingStore.hpp"

#include "server/store/Database.hpp"

namespace srv {
namespace {

// read_building_row() picks columns by index, so a change in this order has to be made there too.
// The trailing space separates the text from the appended condition.
constexpr std::string_view BUILDING_SELECT =
    "SELECT id, player_id, type, level, grid_x, grid_z, rotation, upgrade_started_at, upgrade_ends_at, pending, "
    "accrued_at FROM buildings ";

BuildingRow read_building_row(const Statement& st) {
  BuildingRow r;
  r.id = st.col_text(0);
  r.player = st.col_text(1);
  r.type = st.col_text(2);
  r.level = st.col_int(3);
  r.x = static_cast<int>(st.col_int(4));
  r.z = static_cast<int>(st.col_int(5));
  r.rotation = static_cast<int>(st.col_int(6));
  r.started = st.col_int(7);
  r.ends = st.col_int(8);
  r.pending = st.col_real(9);
  r.accrued_at = st.col_int(10);
  return r;
}

}  // namespace

std::vector<BuildingRow> BuildingStore::of_player(const std::string& player) {
  return db_.rows(std::string(BUILDING_SELECT) + "WHERE player_id = ? ORDER BY rowid", read_building_row, player);
}

// The player is part of the condition, so someone else's building looks the same as one that does
// not exist.
std::optional<BuildingRow> BuildingStore::own(const std::string& id, const std::string& player) {
  return db_.first(std::string(BUILDING_SELECT) + "WHERE id = ? AND player_id = ?", read_building_row, id, player);
}

std::vector<BuildingRow> BuildingStore::due(const std::string& player, std::int64_t now) {
  // DUE takes its parameters in this order, the player and then the time.
  return db_.rows(std::string(BUILDING_SELECT).append(DUE), read_building_row, player, now);
}

void BuildingStore::insert(const std::string& id, const std::string& player, const std::string& type,
                           std::int64_t level, int x, int z, int rotation, std::int64_t accrued_at) {
  // The upgrade times and `pending` are left to the table's defaults.
  db_.run(
      "INSERT INTO buildings(id, player_id, type, level, grid_x, grid_z, rotation, accrued_at) "
      "VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
      id, player, type, level, x, z, rotation, accrued_at);
}

void BuildingStore::move(const std::string& id, int x, int z, int rotation) {
  // Leaves the timer and production columns alone, so a running upgrade carries on through a move.
  db_.run("UPDATE buildings SET grid_x = ?, grid_z = ?, rotation = ? WHERE id = ?", x, z, rotation, id);
}

void BuildingStore::bank(const std::string& id, double pending, std::int64_t accrued_at) {
  // Amount and time change together: a new amount beside the old time would let the same span be
  // counted twice.
  db_.run("UPDATE buildings SET pending = ?, accrued_at = ? WHERE id = ?", pending, accrued_at, id);
}

}  // namespace srv
