/*
 * Keeps the life of a triage case: open() inserts it as active, open_template() confirms that it
 * is still open and whose it is, and resolve() closes it with the choice and outcome. The time of
 * the next case sits on the player's row instead, so opening or resolving a case leaves it
 * unchanged.
 */
#include "server/store/TriageStore.hpp"

#include "server/store/Database.hpp"

namespace srv {

std::int64_t TriageStore::next_case_at(const std::string& player) {
  return db_.one_int("SELECT next_triage_at FROM players WHERE id = ?", player).value_or(0);
}

void TriageStore::set_next_case_at(const std::string& player, std::int64_t at) {
  db_.run("UPDATE players SET next_triage_at = ? WHERE id = ?", at, player);
}

std::int64_t TriageStore::open_count(const std::string& player) {
  return db_.one_int("SELECT COUNT(*) FROM triage_cases WHERE player_id = ? AND status = 'active'", player)
      .value_or(0);
}

std::int64_t TriageStore::total_count(const std::string& player) {
  return db_.one_int("SELECT COUNT(*) FROM triage_cases WHERE player_id = ?", player).value_or(0);
}

void TriageStore::open(const std::string& id, const std::string& player, const std::string& template_id,
                       std::int64_t now) {
  db_.run("INSERT INTO triage_cases(id, player_id, template_id, status, created_at) VALUES(?, ?, ?, 'active', ?)", id,
          player, template_id, now);
}

std::vector<TriageRow> TriageStore::recent(const std::string& player) {
  // The comparison yields 0 for active and 1 for resolved, so ascending order puts open cases
  // first. The limit cuts after sorting: with eight open cases, two of them and the resolved ones
  // drop out.
  return db_.rows(
      "SELECT id, template_id, status, choice_id, success, created_at FROM triage_cases "
      "WHERE player_id = ? ORDER BY status = 'resolved', created_at DESC LIMIT 6",
      [](const Statement& st) {
        return TriageRow{st.col_text(0), st.col_text(1), st.col_text(2), st.col_text(3), st.col_int(4) != 0,
                         st.col_int(5)};
      },
      player);
}

std::optional<std::string> TriageStore::open_template(const std::string& id, const std::string& player) {
  return db_.one_text("SELECT template_id FROM triage_cases WHERE id = ? AND player_id = ? AND status = 'active'", id,
                      player);
}

// Matches by id alone; open_template() is the query that checks owner and active status.
void TriageStore::resolve(const std::string& id, const std::string& choice, bool success, std::int64_t now) {
  db_.run("UPDATE triage_cases SET status = 'resolved', choice_id = ?, success = ?, resolved_at = ? WHERE id = ?",
          choice, success, now, id);
}

}  // namespace srv
