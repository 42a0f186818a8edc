/*
 * Keeps help requests and the record of who helped on them. A request is inserted once, listed to
 * other alliance members by open_for, counted up by give until it closes, and removed with its
 * timer or its player. The two tables are tied by request id, and methods that touch both run two
 * statements, which are atomic only inside a transaction held by the caller.
 */
#include "server/store/HelpStore.hpp"

#include "server/store/Database.hpp"

namespace srv {

std::optional<std::int64_t> HelpStore::count_for(const std::string& player, const std::string& timer_id) {
  return db_.one_int("SELECT help_count FROM help_requests WHERE player_id = ? AND timer_id = ?", player, timer_id);
}

// help_count and open are not written here, so a new request starts with the table's defaults for
// them.
void HelpStore::insert(const std::string& id, const std::string& alliance, const std::string& player,
                       const std::string& timer_id, const std::string& label, std::int64_t max,
                       std::int64_t created) {
  db_.run(
      "INSERT INTO help_requests(id, alliance_id, player_id, timer_id, label, max_help, created_at) "
      "VALUES(?, ?, ?, ?, ?, ?, ?)",
      id, alliance, player, timer_id, label, max, created);
}

// The helper is bound once as ?2 and used twice, to leave out their own requests and those they
// have already helped on.
std::vector<HelpRow> HelpStore::open_for(const std::string& alliance, const std::string& helper) {
  return db_.rows(
      "SELECT h.id, h.player_id, p.display_name, h.timer_id, h.label, h.help_count, h.max_help FROM help_requests h "
      "JOIN players p ON p.id = h.player_id WHERE h.alliance_id = ?1 AND h.open = 1 AND h.player_id != ?2 "
      "AND NOT EXISTS (SELECT 1 FROM help_given g WHERE g.request_id = h.id AND g.helper_id = ?2) "
      "ORDER BY h.created_at",
      [](const Statement& st) {
        return HelpRow{st.col_text(0), st.col_text(1), st.col_text(2), st.col_text(3),
                       st.col_text(4), st.col_int(5),  st.col_int(6)};
      },
      alliance, helper);
}

void HelpStore::give(const std::string& request_id, const std::string& helper) {
  // The insert runs first, so if it throws, the count is not raised.
  db_.run("INSERT INTO help_given(request_id, helper_id) VALUES(?, ?)", request_id, helper);
  // Both expressions see the old help_count. With a maximum of 5, going from 3 to 4 keeps open at
  // 1, and going from 4 to 5 sets it to 0.
  db_.run("UPDATE help_requests SET help_count = help_count + 1, open = (help_count + 1 < max_help) WHERE id = ?",
          request_id);
}

void HelpStore::drop_timer(const std::string& player, const std::string& timer_id) {
  // The help rows are found through the request, so they must be deleted while it still exists.
  db_.run(
      "DELETE FROM help_given WHERE request_id IN "
      "(SELECT id FROM help_requests WHERE player_id = ? AND timer_id = ?)",
      player, timer_id);
  db_.run("DELETE FROM help_requests WHERE player_id = ? AND timer_id = ?", player, timer_id);
}

// Help this player gave on other players' requests stays in help_given.
void HelpStore::drop_player(const std::string& player) {
  db_.run("DELETE FROM help_given WHERE request_id IN (SELECT id FROM help_requests WHERE player_id = ?)", player);
  db_.run("DELETE FROM help_requests WHERE player_id = ?", player);
}

}  // namespace srv
