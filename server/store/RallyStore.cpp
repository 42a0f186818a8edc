/*
 * Stores rallies and their members' shares, turning result rows into RallyRow and RallyShareRow
 * through two shared readers. The status text steers the queries: 'gathering' rows are seen by
 * in_gathering and due, while active_shares and active_of take whatever is not 'done'. Once
 * set_marching or set_status changes the status, the rally drops out of due.
 */
#include "server/store/RallyStore.hpp"

#include "server/store/Database.hpp"

namespace srv {
namespace {

// The column order is a contract with read_rally_row, which reads by position, counting from 0.
// Each user appends its own WHERE, hence the trailing space.
constexpr std::string_view RALLY_SELECT =
    "SELECT id, alliance_id, leader_id, target_id, target_name, status, march_id, starts_at, max_participants "
    "FROM rallies ";

RallyRow read_rally_row(const Statement& st) {
  return RallyRow{st.col_text(0), st.col_text(1), st.col_text(2), st.col_text(3), st.col_text(4),
                  st.col_text(5), st.col_text(6), st.col_int(7),  st.col_int(8)};
}

RallyShareRow read_share(const Statement& st) {
  // Text that does not parse as JSON becomes a default Json value, so one bad column does not make
  // the whole read fail.
  return {st.col_text(0), eng::parse_json(st.col_text(1)).value_or(eng::Json()),
          eng::parse_json(st.col_text(2)).value_or(eng::Json())};
}

}  // namespace

std::optional<RallyRow> RallyStore::get(const std::string& id) {
  return db_.first(std::string(RALLY_SELECT) + "WHERE id = ?", read_rally_row, id);
}

// r.march_id is not written: the column keeps its default '' until set_marching fills it.
void RallyStore::insert(const RallyRow& r, std::int64_t created_at) {
  db_.run(
      "INSERT INTO rallies(id, alliance_id, leader_id, target_id, target_name, starts_at, max_participants, status, "
      "created_at) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)",
      r.id, r.alliance, r.leader, r.target_id, r.target_name, r.starts_at, r.max_participants, r.status, created_at);
}

std::vector<RallyShareRow> RallyStore::members(const std::string& rally) {
  return db_.rows("SELECT player_id, units, hero_ids FROM rally_members WHERE rally_id = ? ORDER BY joined_at",
                  read_share, rally);
}

// The table's key is (rally_id, player_id), so a second row for the same player in one rally is
// rejected; is_member tells beforehand.
void RallyStore::add_member(const std::string& rally, const RallyShareRow& share, std::int64_t joined_at) {
  db_.run("INSERT INTO rally_members(rally_id, player_id, units, hero_ids, joined_at) VALUES(?, ?, ?, ?, ?)", rally,
          share.player, eng::dump_json(share.units), eng::dump_json(share.hero_ids), joined_at);
}

bool RallyStore::is_member(const std::string& rally, const std::string& player) {
  return db_.one_int("SELECT 1 FROM rally_members WHERE rally_id = ? AND player_id = ?", rally, player).has_value();
}

bool RallyStore::in_gathering(const std::string& player) {
  return db_
      .one_int("SELECT 1 FROM rally_members m JOIN rallies r ON r.id = m.rally_id "
               "WHERE m.player_id = ? AND r.status = 'gathering'",
               player)
      .has_value();
}

// Wider than in_gathering, since shares in a marching rally count too.
std::vector<RallyShareRow> RallyStore::active_shares(const std::string& player) {
  return db_.rows(
      "SELECT m.player_id, m.units, m.hero_ids FROM rally_members m JOIN rallies r ON r.id = m.rally_id "
      "WHERE m.player_id = ? AND r.status != 'done'",
      read_share, player);
}

void RallyStore::set_status(const std::string& id, const std::string& status) {
  db_.run("UPDATE rallies SET status = ? WHERE id = ?", status, id);
}

void RallyStore::set_marching(const std::string& id, const std::string& march_id) {
  db_.run("UPDATE rallies SET status = 'marching', march_id = ? WHERE id = ?", march_id, id);
}

std::vector<RallyRow> RallyStore::active_of(const std::string& alliance) {
  return db_.rows(std::string(RALLY_SELECT) + "WHERE alliance_id = ? AND status != 'done' ORDER BY starts_at",
                  read_rally_row, alliance);
}

std::vector<std::string> RallyStore::due(std::int64_t now) {
  // The bound is inclusive: a rally with starts_at 1000 is due at now = 1000, and is returned
  // again on later calls until its status changes.
  return db_.texts("SELECT id FROM rallies WHERE status = 'gathering' AND starts_at <= ? ORDER BY starts_at", now);
}

}  // namespace srv
