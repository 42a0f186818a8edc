/*
 * Persists marches and finds the next one to process. A row is inserted with its route and times,
 * picked up by next_due when its arrival or return time comes, and written back by save with its
 * new status. The status decides which of the two times counts, and 'done' takes a march out of
 * the active queries.
 */
#include "server/store/MarchStore.hpp"

#include "server/store/Database.hpp"

namespace srv {
namespace {

// read_march_row depends on this column order: a column added in the middle shifts each index
// after it.
constexpr std::string_view MARCH_SELECT =
    "SELECT id, player_id, type, target_id, target_name, origin_x, origin_y, target_x, target_y, status, started_at, "
    "arrives_at, returns_at, units, hero_ids, hero_power, rally_id, loot, wounded, outcome FROM marches ";

// Unparsable text becomes a default Json, so one bad column does not stop the row from loading.
eng::Json json_column(const Statement& st, int column) {
  return eng::parse_json(st.col_text(column)).value_or(eng::Json());
}

MarchRow read_march_row(const Statement& st) {
  MarchRow r;
  r.id = st.col_text(0);
  r.player = st.col_text(1);
  r.type = st.col_text(2);
  r.target_id = st.col_text(3);
  r.target_name = st.col_text(4);
  r.ox = static_cast<int>(st.col_int(5));
  r.oy = static_cast<int>(st.col_int(6));
  r.tx = static_cast<int>(st.col_int(7));
  r.ty = static_cast<int>(st.col_int(8));
  r.status = st.col_text(9);
  r.started = st.col_int(10);
  r.arrives = st.col_int(11);
  r.returns = st.col_int(12);
  r.units = json_column(st, 13);
  r.hero_ids = json_column(st, 14);
  r.hero_power = st.col_int(15);
  r.rally_id = st.col_text(16);
  r.loot = json_column(st, 17);
  r.wounded = json_column(st, 18);
  r.outcome = st.col_text(19);
  return r;
}

}  // namespace

std::optional<MarchRow> MarchStore::get(const std::string& id) {
  return db_.first(std::string(MARCH_SELECT) + "WHERE id = ?", read_march_row, id);
}

// Loot, wounded and outcome are left to the table's defaults here; save writes them later.
void MarchStore::insert(const MarchRow& m) {
  db_.run(
      "INSERT INTO marches(id, player_id, type, target_id, target_name, origin_x, origin_y, target_x, target_y, "
      "status, started_at, arrives_at, returns_at, units, hero_ids, hero_power, rally_id) "
      "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      m.id, m.player, m.type, m.target_id, m.target_name, m.ox, m.oy, m.tx, m.ty, m.status, m.started, m.arrives,
      m.returns, eng::dump_json(m.units), eng::dump_json(m.hero_ids), m.hero_power, m.rally_id);
}

void MarchStore::save(const MarchRow& m) {
  // Route, heroes and times are not written, so a changed arrives or returns in the row is lost;
  // those keep their values from insert.
  db_.run("UPDATE marches SET status = ?, units = ?, loot = ?, wounded = ?, outcome = ? WHERE id = ?", m.status,
          eng::dump_json(m.units), eng::dump_json(m.loot), eng::dump_json(m.wounded), m.outcome, m.id);
}

std::int64_t MarchStore::active_count(const std::string& player) {
  return db_.one_int("SELECT COUNT(*) FROM marches WHERE player_id = ? AND status != 'done'", player).value_or(0);
}

std::vector<MarchRow> MarchStore::active_of(const std::string& player) {
  return db_.rows(std::string(MARCH_SELECT) + "WHERE player_id = ? AND status != 'done' ORDER BY started_at",
                  read_march_row, player);
}

std::vector<MarchRow> MarchStore::active_of_alliance(const std::string& alliance) {
  // Membership is looked up at query time, so a player's marches follow them when they change
  // alliance.
  return db_.rows(std::string(MARCH_SELECT) +
                      "WHERE status != 'done' AND player_id IN (SELECT id FROM players WHERE alliance_id = ?) "
                      "ORDER BY started_at",
                  read_march_row, alliance);
}

std::optional<MarchRow> MarchStore::next_due(std::int64_t now) {
  // The sort uses the time that fits the status. At now = 120, a march returning at 90 comes
  // before one arriving at 100, and one arriving at 130 is not due. The same row comes back on the
  // next call until its status is saved, so a caller that loops must save before asking again.
  return db_.first(std::string(MARCH_SELECT) +
                       "WHERE (status = 'marching' AND arrives_at <= ?1) OR (status = 'returning' AND returns_at <= ?1) "
                       "ORDER BY CASE status WHEN 'marching' THEN arrives_at ELSE returns_at END LIMIT 1",
                   read_march_row, now);
}

}  // namespace srv
