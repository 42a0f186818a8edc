/*
 * Reads and writes the players table, from creating the account to single facts such as home cell,
 * shield and draw counters. insert stores empty account fields as NULL, and the lookups by device,
 * username and password rely on that. The setters overwrite one column each, whereas
 * add_vip_points and the pull total in save_draws add to the stored value. An update for an
 * unknown id changes nothing and raises no error.
 */
#include "server/store/PlayerStore.hpp"

#include "server/store/Database.hpp"

namespace srv {
namespace {

// Keeps "none" apart from a real value: a NULL column never matches an = comparison, so a lookup
// with an empty device or username does not find accounts that lack one.
void bind_or_null(Statement& st, int index, const std::string& value) {
  if (value.empty()) {
    st.bind(index, nullptr);
  } else {
    st.bind(index, value);
  }
}

PlayerRow read_player_row(const Statement& st) {
  PlayerRow r;
  r.id = st.col_text(0);
  r.username = st.col_text(1);
  r.display_name = st.col_text(2);
  r.is_guest = st.col_int(3) != 0;
  r.created_at = st.col_int(4);
  r.map_x = static_cast<int>(st.col_int(5));
  r.map_y = static_cast<int>(st.col_int(6));
  r.alliance_id = st.col_text(7);
  r.alliance_role = st.col_text(8);
  r.power_score = st.col_int(9);
  r.hq_level = st.col_int(10);
  r.vip_level = st.col_int(11);
  r.vip_points = st.col_int(12);
  r.shield_until = st.col_int(13);
  // The tag comes from the joined alliance and is NULL when there is none; the field then stays
  // nullopt.
  if (!st.col_null(14)) r.alliance_tag = st.col_text(14);
  return r;
}

}  // namespace

void PlayerStore::insert(const NewPlayerRow& p) {
  // Values are bound one by one because three of them may be NULL. Bind positions count from 1,
  // while the columns in the readers count from 0.
  auto st = db_.query(
      "INSERT INTO players(id, username, device_id, password_hash, display_name, is_guest, created_at, map_x, map_y, "
      "hygiene, ward_energy, ward_capacity, grant_ready_at) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  st.bind(1, p.id);
  bind_or_null(st, 2, p.username);
  bind_or_null(st, 3, p.device_id);
  bind_or_null(st, 4, p.password_hash);
  st.bind(5, p.display_name);
  st.bind(6, p.is_guest);
  st.bind(7, p.created_at);
  st.bind(8, p.map_x);
  st.bind(9, p.map_y);
  st.bind(10, p.hygiene);
  st.bind(11, p.ward_energy);
  st.bind(12, p.ward_capacity);
  st.bind(13, p.grant_ready_at);
  st.run();
}

bool PlayerStore::exists(const std::string& id) {
  // The constant 1 is never NULL, so a value means that a row exists.
  return db_.one_int("SELECT 1 FROM players WHERE id = ?", id).has_value();
}

std::optional<PlayerRow> PlayerStore::get(const std::string& id) {
  // The LEFT JOIN keeps players without an alliance; a plain JOIN would make them look as if they
  // did not exist.
  return db_.first(
      "SELECT p.id, p.username, p.display_name, p.is_guest, p.created_at, p.map_x, p.map_y, "
      "p.alliance_id, p.alliance_role, p.power_score, p.hq_level, p.vip_level, p.vip_points, "
      "p.shield_until, a.tag FROM players p LEFT JOIN alliances a ON a.id = p.alliance_id "
      "WHERE p.id = ?",
      read_player_row, id);
}

std::optional<std::string> PlayerStore::display_name(const std::string& id) {
  return db_.one_text("SELECT display_name FROM players WHERE id = ?", id);
}

void PlayerStore::set_display_name(const std::string& id, const std::string& name) {
  db_.run("UPDATE players SET display_name = ? WHERE id = ?", name, id);
}

std::optional<std::string> PlayerStore::id_by_device(const std::string& device) {
  return db_.one_text("SELECT id FROM players WHERE device_id = ?", device);
}

bool PlayerStore::username_taken(const std::string& username) {
  return db_.one_int("SELECT 1 FROM players WHERE username = ?", username).has_value();
}

std::optional<std::pair<std::string, std::string>> PlayerStore::credentials(const std::string& username) {
  // Accounts without a password are filtered out, so they give nullopt just like an unknown
  // username.
  return db_.first("SELECT id, password_hash FROM players WHERE username = ? AND password_hash IS NOT NULL",
                   [](const Statement& st) { return std::pair{st.col_text(0), st.col_text(1)}; }, username);
}

std::string PlayerStore::alliance_of(const std::string& id) {
  // one_text returns nullopt both for a missing player and for a NULL column, so either one ends
  // up as an empty string.
  return db_.one_text("SELECT alliance_id FROM players WHERE id = ?", id).value_or("");
}

std::string PlayerStore::alliance_tag(const std::string& id) {
  // A plain JOIN is enough here: without an alliance there is no row, and the result is empty.
  return db_.one_text("SELECT a.tag FROM players p JOIN alliances a ON a.id = p.alliance_id WHERE p.id = ?", id)
      .value_or("");
}

std::optional<std::string> PlayerStore::alliance_role(const std::string& id) {
  return db_.one_text("SELECT alliance_role FROM players WHERE id = ?", id);
}

std::pair<int, int> PlayerStore::home(const std::string& id) {
  // An unknown player gives (0, 0), which cannot be told from a home at that cell; use exists
  // where the difference matters.
  return db_
      .first("SELECT map_x, map_y FROM players WHERE id = ?",
             [](const Statement& st) { return std::pair{static_cast<int>(st.col_int(0)), static_cast<int>(st.col_int(1))}; },
             id)
      .value_or(std::pair{0, 0});
}

void PlayerStore::set_hq_level(const std::string& id, std::int64_t level) {
  db_.run("UPDATE players SET hq_level = ? WHERE id = ?", level, id);
}

std::optional<std::int64_t> PlayerStore::power_score(const std::string& id) {
  return db_.one_int("SELECT power_score FROM players WHERE id = ?", id);
}

void PlayerStore::set_power_score(const std::string& id, std::int64_t score) {
  db_.run("UPDATE players SET power_score = ? WHERE id = ?", score, id);
}

std::int64_t PlayerStore::shield_until(const std::string& id) {
  // An unknown player or a NULL column reads as 0.
  return db_.one_int("SELECT shield_until FROM players WHERE id = ?", id).value_or(0);
}

void PlayerStore::set_shield_until(const std::string& id, std::int64_t until) {
  db_.run("UPDATE players SET shield_until = ? WHERE id = ?", until, id);
}

void PlayerStore::add_vip_points(const std::string& id, std::int64_t points) {
  // The sum is made inside SQL, so no earlier read is needed. vip_level does not follow by itself;
  // it changes only through set_vip_level.
  db_.run("UPDATE players SET vip_points = vip_points + ? WHERE id = ?", points, id);
}

std::int64_t PlayerStore::vip_points(const std::string& id) {
  return db_.one_int("SELECT vip_points FROM players WHERE id = ?", id).value_or(0);
}

void PlayerStore::set_vip_level(const std::string& id, std::int64_t level) {
  db_.run("UPDATE players SET vip_level = ? WHERE id = ?", level, id);
}

std::optional<DrawCounters> PlayerStore::draw_counters(const std::string& id) {
  // The columns are in the field order of DrawCounters, which is filled by position.
  return db_.first("SELECT gacha_pity, gacha_total, gacha_sr_counter FROM players WHERE id = ?",
                   [](const Statement& st) { return DrawCounters{st.col_int(0), st.col_int(1), st.col_int(2)}; }, id);
}

void PlayerStore::save_draws(const std::string& id, std::int64_t pity, std::int64_t sr_counter, std::int64_t pulls) {
  // pity and sr_counter are new absolute values, but pulls is added: a total of 40 with 10 pulls
  // becomes 50. Passing the new total instead would count the earlier pulls twice.
  db_.run("UPDATE players SET gacha_pity = ?, gacha_sr_counter = ?, gacha_total = gacha_total + ? WHERE id = ?",
          pity, sr_counter, pulls, id);
}

}  // namespace srv
