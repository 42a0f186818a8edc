/*
 * Reads and writes alliances and who belongs to them. Membership lives on the player rows, so
 * member counts and total power are computed by each query from those rows, and there is no stored
 * total to keep in step. join() and leave() change only the player's row, while hand_lead() writes
 * both tables because the leader is recorded in both.
 */
#include "server/store/AllianceStore.hpp"

#include "server/store/Database.hpp"

namespace srv {

// The LEFT JOIN keeps an alliance without members: COUNT(p.id) ignores the NULL player and gives
// 0, and COALESCE turns the NULL sum into 0. An unknown id yields no row and so an empty optional.
std::optional<AllianceRow> AllianceStore::summary(const std::string& id) {
  return db_.first(
      "SELECT a.id, a.tag, a.name, a.description, a.leader_id, a.xp, COUNT(p.id), COALESCE(SUM(p.power_score), 0) "
      "FROM alliances a LEFT JOIN players p ON p.alliance_id = a.id WHERE a.id = ? GROUP BY a.id",
      [](const Statement& st) {
        // Filled by position, so the SELECT list and the fields of AllianceRow must keep the same
        // order.
        return AllianceRow{st.col_text(0), st.col_text(1), st.col_text(2), st.col_text(3),
                           st.col_text(4), st.col_int(5),  st.col_int(6),  st.col_int(7)};
      },
      id);
}

// Alliances without members count as power 0 and can still appear, after the stronger ones.
std::vector<std::string> AllianceStore::strongest(std::int64_t limit) {
  return db_.texts(
      "SELECT a.id FROM alliances a LEFT JOIN players p ON p.alliance_id = a.id GROUP BY a.id "
      "ORDER BY COALESCE(SUM(p.power_score), 0) DESC, a.created_at LIMIT ?",
      limit);
}

bool AllianceStore::exists(const std::string& id) {
  return db_.one_int("SELECT 1 FROM alliances WHERE id = ?", id).has_value();
}

bool AllianceStore::tag_taken(const std::string& tag) {
  return db_.one_int("SELECT 1 FROM alliances WHERE tag = ?", tag).has_value();
}

bool AllianceStore::name_taken(const std::string& name) {
  return db_.one_int("SELECT 1 FROM alliances WHERE name = ?", name).has_value();
}

// The member count and total power in `a` are not stored, being derived on read, and its xp is not
// written either.
void AllianceStore::insert(const AllianceRow& a, std::int64_t created_at) {
  db_.run("INSERT INTO alliances(id, tag, name, description, leader_id, created_at) VALUES(?, ?, ?, ?, ?, ?)", a.id,
          a.tag, a.name, a.description, a.leader_id, created_at);
}

// The addition happens in the statement itself, so no earlier read of the xp can go stale.
void AllianceStore::add_xp(const std::string& id, std::int64_t xp) {
  db_.run("UPDATE alliances SET xp = xp + ? WHERE id = ?", xp, id);
}

std::optional<std::string> AllianceStore::leader_of(const std::string& id) {
  return db_.one_text("SELECT leader_id FROM alliances WHERE id = ?", id);
}

// Only the new leader's role is written. A previous leader's row keeps its role until leave() or
// join() changes it.
void AllianceStore::hand_lead(const std::string& id, const std::string& player) {
  db_.run("UPDATE alliances SET leader_id = ? WHERE id = ?", player, id);
  db_.run("UPDATE players SET alliance_role = 'leader' WHERE id = ?", player);
}

void AllianceStore::dissolve(const std::string& id) { db_.run("DELETE FROM alliances WHERE id = ?", id); }

std::vector<MemberRow> AllianceStore::members(const std::string& id) {
  // The comparison yields 1 for the leader and 0 for other roles, so descending order puts the
  // leader on top whatever their power.
  return db_.rows(
      "SELECT id, display_name, alliance_role, power_score FROM players WHERE alliance_id = ? "
      "ORDER BY alliance_role = 'leader' DESC, power_score DESC",
      [](const Statement& st) { return MemberRow{st.col_text(0), st.col_text(1), st.col_text(2), st.col_int(3)}; }, id);
}

std::vector<std::string> AllianceStore::member_ids(const std::string& id) {
  return db_.texts("SELECT id FROM players WHERE alliance_id = ?", id);
}

std::int64_t AllianceStore::member_count(const std::string& id) {
  return db_.one_int("SELECT COUNT(*) FROM players WHERE alliance_id = ?", id).value_or(0);
}

// The current leader is not excluded: while still a member, they can be the one returned. Without
// members the result is empty.
std::optional<std::string> AllianceStore::strongest_member(const std::string& id) {
  return db_.one_text("SELECT id FROM players WHERE alliance_id = ? ORDER BY power_score DESC LIMIT 1", id);
}

void AllianceStore::join(const std::string& player, const std::string& id, const std::string& role) {
  db_.run("UPDATE players SET alliance_id = ?, alliance_role = ? WHERE id = ?", id, role, player);
}

void AllianceStore::leave(const std::string& player) {
  // Both columns are cleared together, so no role outlives the membership it belonged to.
  db_.run("UPDATE players SET alliance_id = NULL, alliance_role = NULL WHERE id = ?", player);
}

}  // namespace srv
