/*
 * Tracks a player's units as a count and a wounded number per type, and the timed entries that
 * train or heal them. Entries go in through enqueue(), surface in queue_due() once their end has
 * come, and leave through dequeue(). Nothing here links the two tables: removing an entry changes
 * no unit numbers, so the caller pairs dequeue() with add() or the wounded methods.
 */
#include "server/store/UnitStore.hpp"

#include "server/store/Database.hpp"

namespace srv {
namespace {

// read_entry() reads these columns by position, so both change together. The trailing space
// separates the table name from the appended WHERE.
constexpr std::string_view QUEUE = "SELECT id, kind, unit, quantity, started_at, ends_at FROM unit_queue ";

QueueRow read_entry(const Statement& st) {
  return {st.col_text(0), st.col_text(1), st.col_text(2), st.col_int(3), st.col_int(4), st.col_int(5)};
}

}  // namespace

std::vector<UnitRow> UnitStore::all(const std::string& player) {
  return db_.rows(
      "SELECT unit, count, wounded FROM units WHERE player_id = ?",
      [](const Statement& st) { return UnitRow{st.col_text(0), st.col_int(1), st.col_int(2)}; }, player);
}

std::int64_t UnitStore::count(const std::string& player, const std::string& unit) {
  return db_.one_int("SELECT count FROM units WHERE player_id = ? AND unit = ?", player, unit).value_or(0);
}

std::int64_t UnitStore::wounded(const std::string& player, const std::string& unit) {
  return db_.one_int("SELECT wounded FROM units WHERE player_id = ? AND unit = ?", player, unit).value_or(0);
}

std::int64_t UnitStore::wounded_total(const std::string& player) {
  // SUM over no rows is NULL, which COALESCE turns into 0.
  return db_.one_int("SELECT COALESCE(SUM(wounded), 0) FROM units WHERE player_id = ?", player).value_or(0);
}

void UnitStore::add(const std::string& player, const std::string& unit, std::int64_t n) {
  // Relies on (player_id, unit) being unique. With 5 stored, adding 3 takes the conflict branch
  // and gives 8, while wounded keeps its value.
  db_.run(
      "INSERT INTO units(player_id, unit, count, wounded) VALUES(?, ?, ?, 0) "
      "ON CONFLICT(player_id, unit) DO UPDATE SET count = count + excluded.count",
      player, unit, n);
}

void UnitStore::remove(const std::string& player, const std::string& unit, std::int64_t n) {
  // The statement sets no lower bound and creates no row, so n has to be checked against count()
  // beforehand.
  db_.run("UPDATE units SET count = count - ? WHERE player_id = ? AND unit = ?", n, player, unit);
}

void UnitStore::add_wounded(const std::string& player, const std::string& unit, std::int64_t n) {
  // A type the player has no row for starts with a count of 0, so wounded units can exist without
  // healthy ones.
  db_.run(
      "INSERT INTO units(player_id, unit, count, wounded) VALUES(?, ?, 0, ?) "
      "ON CONFLICT(player_id, unit) DO UPDATE SET wounded = wounded + excluded.wounded",
      player, unit, n);
}

void UnitStore::remove_wounded(const std::string& player, const std::string& unit, std::int64_t n) {
  db_.run("UPDATE units SET wounded = wounded - ? WHERE player_id = ? AND unit = ?", n, player, unit);
}

std::vector<QueueRow> UnitStore::queue(const std::string& player, std::string_view kind) {
  // The numbered parameters let one bound kind serve both the empty test and the filter.
  return db_.rows(std::string(QUEUE) + "WHERE player_id = ?1 AND (?2 = '' OR kind = ?2) ORDER BY ends_at", read_entry,
                  player, kind);
}

std::int64_t UnitStore::queue_size(const std::string& player, std::string_view kind) {
  return db_.one_int("SELECT COUNT(*) FROM unit_queue WHERE player_id = ? AND kind = ?", player, kind).value_or(0);
}

std::int64_t UnitStore::queue_end(const std::string& player, std::string_view kind) {
  return db_.one_int("SELECT MAX(ends_at) FROM unit_queue WHERE player_id = ? AND kind = ?", player, kind)
      .value_or(0);
}

bool UnitStore::in_queue(const std::string& id, const std::string& player, std::string_view kind) {
  return db_.one_int("SELECT 1 FROM unit_queue WHERE id = ? AND player_id = ? AND kind = ?", id, player, kind)
      .has_value();
}

void UnitStore::enqueue(const std::string& player, const QueueRow& e) {
  db_.run(
      "INSERT INTO unit_queue(id, player_id, kind, unit, quantity, started_at, ends_at) VALUES(?, ?, ?, ?, ?, ?, ?)",
      e.id, player, e.kind, e.unit, e.quantity, e.started, e.ends);
}

std::vector<QueueRow> UnitStore::queue_due(const std::string& player, std::int64_t now) {
  return db_.rows(std::string(QUEUE) + "WHERE player_id = ? AND ends_at <= ? ORDER BY ends_at", read_entry, player,
                  now);
}

void UnitStore::dequeue(const std::string& id) { db_.run("DELETE FROM unit_queue WHERE id = ?", id); }

void UnitStore::shorten(const std::string& player, const QueueRow& entry, std::int64_t ms) {
  // Entries behind this one are found by its old end, so entry.ends must still be the stored
  // value. With an end of 100 and ms of 30, a follower running 100 to 150 moves to 70 to 120, and
  // the entry then ends at 70, leaving no gap. Its own start stays put.
  db_.run(
      "UPDATE unit_queue SET started_at = started_at - ?1, ends_at = ends_at - ?1 "
      "WHERE player_id = ?2 AND kind = ?3 AND started_at >= ?4",
      ms, player, entry.kind, entry.ends);
  db_.run("UPDATE unit_queue SET ends_at = ends_at - ? WHERE id = ? AND player_id = ?", ms, entry.id, player);
}

std::vector<std::string> UnitStore::players_due(std::int64_t now) {
  return db_.texts("SELECT DISTINCT player_id FROM unit_queue WHERE ends_at <= ?", now);
}

}  // namespace srv
