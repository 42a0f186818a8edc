/*
 * Keeps one row per player and research node, holding the finished level and the timer for the
 * next one. A timer runs while ends_at is above 0: start sets it, shorten pulls it closer, due and
 * players_due find those that have ended, and complete adds the level and clears it.
 */
#include "server/store/ResearchStore.hpp"

#include "server/store/Database.hpp"

namespace srv {
namespace {

constexpr std::string_view RESEARCH_SELECT = "SELECT research_id, level, started_at, ends_at FROM research ";

ResearchRow read_research_row(const Statement& st) { return {st.col_text(0), st.col_int(1), st.col_int(2), st.col_int(3)}; }

}  // namespace

std::int64_t ResearchStore::level(const std::string& player, std::string_view id) {
  // A node that was never started has no row and reads as level 0, the same as one whose first
  // level is still running.
  return db_.one_int("SELECT level FROM research WHERE player_id = ? AND research_id = ?", player, id).value_or(0);
}

std::int64_t ResearchStore::total_levels(const std::string& player) {
  return db_.one_int("SELECT COALESCE(SUM(level), 0) FROM research WHERE player_id = ?", player).value_or(0);
}

std::map<std::string, ResearchRow> ResearchStore::all(const std::string& player) {
  std::map<std::string, ResearchRow> out;
  for (auto& r : db_.rows(std::string(RESEARCH_SELECT) + "WHERE player_id = ?", read_research_row, player)) {
    // The key is copied from r.id before the row's string is moved: in an assignment the right
    // side is evaluated first, but std::move is just a cast, and the move itself happens in the
    // map element's operator=.
    out[r.id] = std::move(r);
  }
  return out;
}

std::vector<ResearchRow> ResearchStore::running(const std::string& player) {
  return db_.rows(std::string(RESEARCH_SELECT) + "WHERE player_id = ? AND ends_at > 0", read_research_row, player);
}

void ResearchStore::start(const std::string& player, const std::string& id, std::int64_t started,
                          std::int64_t ends) {
  db_.run(
      "INSERT INTO research(player_id, research_id, level, started_at, ends_at) VALUES(?1, ?2, 0, ?3, ?4) "
      "ON CONFLICT(player_id, research_id) DO UPDATE SET started_at = ?3, ends_at = ?4",
      player, id, started, ends);
}

std::vector<std::string> ResearchStore::due(const std::string& player, std::int64_t now) {
  return db_.texts("SELECT research_id FROM research WHERE player_id = ? AND ends_at > 0 AND ends_at <= ?", player, now);
}

void ResearchStore::complete(const std::string& player, const std::string& id) {
  // The timer is not checked here, and each call adds a level, so call it once per id that due
  // returned.
  db_.run(
      "UPDATE research SET level = level + 1, started_at = 0, ends_at = 0 WHERE player_id = ? AND research_id = ?",
      player, id);
}

void ResearchStore::shorten(const std::string& player, const std::string& id, std::int64_t ms) {
  db_.run("UPDATE research SET ends_at = ends_at - ? WHERE research_id = ? AND player_id = ?", ms, id, player);
}

std::vector<std::string> ResearchStore::players_due(std::int64_t now) {
  return db_.texts("SELECT DISTINCT player_id FROM research WHERE ends_at > 0 AND ends_at <= ?", now);
}

}  // namespace srv
