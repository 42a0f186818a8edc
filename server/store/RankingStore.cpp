/*
 * Builds the two leaderboards straight from the players and alliances tables on each call, highest
 * power first and cut to the caller's limit.
 */
#include "server/store/RankingStore.hpp"

#include "server/store/Database.hpp"

namespace srv {

// The LEFT JOIN keeps players without an alliance, whose tag becomes ''. Equal scores go to the
// older account.
std::vector<PlayerRankRow> RankingStore::players(std::int64_t limit) {
  return db_.rows(
      "SELECT p.id, p.display_name, COALESCE(a.tag, ''), p.power_score, p.hq_level FROM players p "
      "LEFT JOIN alliances a ON a.id = p.alliance_id ORDER BY p.power_score DESC, p.created_at LIMIT ?",
      [](const Statement& st) {
        return PlayerRankRow{st.col_text(0), st.col_text(1), st.col_text(2), st.col_int(3), st.col_int(4)};
      },
      limit);
}

std::vector<AllianceRankRow> RankingStore::alliances(std::int64_t limit) {
  return db_.rows(
      "SELECT a.id, a.name, a.tag, COALESCE(SUM(p.power_score), 0) AS total, COUNT(p.id) FROM alliances a "
      "LEFT JOIN players p ON p.alliance_id = a.id GROUP BY a.id ORDER BY total DESC, a.created_at LIMIT ?",
      [](const Statement& st) {
        return AllianceRankRow{st.col_text(0), st.col_text(1), st.col_text(2), st.col_int(3), st.col_int(4)};
      },
      limit);
}

}  // namespace srv
