/*
 * Declares the row types and the store that moves them in and out of the database. NewPlayerRow
 * goes in through insert, PlayerRow and DrawCounters come out, and the other methods work on a few
 * columns at a time. Optional results are empty when no row matches, while plain strings, numbers
 * and the home cell fall back to empty or zero.
 */
#pragma once
// The players table: the account and campus facts every area reads (name, home cell,
// alliance, power, shield, VIP standing, draw counters) and the new player's row.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace srv {

class Database;

// Leaves out the device id and password hash, so a loaded row does not carry them.
struct PlayerRow {
  std::string id, username, display_name;
  bool is_guest = false;
  std::int64_t created_at = 0;
  int map_x = 0, map_y = 0;
  std::string alliance_id, alliance_role;
  std::int64_t power_score = 0, hq_level = 0, vip_level = 0, vip_points = 0, shield_until = 0;
  // Joined from the alliances table, not a column of players; nullopt without an alliance.
  std::optional<std::string> alliance_tag;
};

struct NewPlayerRow {
  std::string id;
  std::string username, device_id, password_hash;  // empty: none (stored as NULL)
  std::string display_name;
  bool is_guest = true;
  std::int64_t created_at = 0;
  int map_x = 0, map_y = 0;
  std::int64_t hygiene = 0, ward_energy = 0, ward_capacity = 0, grant_ready_at = 0;
};

// The field order matters, because draw_counters fills this by position.
struct DrawCounters {
  std::int64_t pity = 0, total = 0, sr_counter = 0;
};

class PlayerStore {
 public:
  // Holds only a reference, so the Database must outlive the store.
  explicit PlayerStore(Database& db) : db_(db) {}

  void insert(const NewPlayerRow& p);
  bool exists(const std::string& id);
  std::optional<PlayerRow> get(const std::string& id);
  std::optional<std::string> display_name(const std::string& id);
  void set_display_name(const std::string& id, const std::string& name);
  std::optional<std::string> id_by_device(const std::string& device);
  // True for any account with this name, whether or not it has a password.
  bool username_taken(const std::string& username);
  // The id and password hash of a registered account.
  std::optional<std::pair<std::string, std::string>> credentials(const std::string& username);

  std::string alliance_of(const std::string& id);
  std::string alliance_tag(const std::string& id);
  std::optional<std::string> alliance_role(const std::string& id);
  std::pair<int, int> home(const std::string& id);

  void set_hq_level(const std::string& id, std::int64_t level);
  std::optional<std::int64_t> power_score(const std::string& id);
  void set_power_score(const std::string& id, std::int64_t score);
  std::int64_t shield_until(const std::string& id);
  void set_shield_until(const std::string& id, std::int64_t until);
  void add_vip_points(const std::string& id, std::int64_t points);
  std::int64_t vip_points(const std::string& id);
  void set_vip_level(const std::string& id, std::int64_t level);

  std::optional<DrawCounters> draw_counters(const std::string& id);
  // Takes the counters in another order than DrawCounters, and `pulls` is the number of new draws,
  // not the total.
  void save_draws(const std::string& id, std::int64_t pity, std::int64_t sr_counter, std::int64_t pulls);

 private:
  Database& db_;
};

}  // namespace srv
