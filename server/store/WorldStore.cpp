/*
 * Presents two sources as one kind of row: sites stored in world_entities, and campuses built on
 * the fly from players and their alliances. Each source has a SELECT prefix and a matching reader,
 * to which the queries append their own filter or order. The writing methods touch world_entities
 * alone, so a campus can't be moved, damaged or given an owner through them.
 */
#include "server/store/WorldStore.hpp"

#include "server/store/Database.hpp"

namespace srv {
namespace {

// read_entity() takes these by index, so the list and the reader must keep the same order.
// insert() names its columns itself and needs the same care when a field is added.
constexpr std::string_view ENTITIES =
    "SELECT id, kind, sub_type, name, x, y, level, owner_id, owner_tag, power, hp, max_hp, buff_desc, resource, "
    "resources_remaining, resources_max FROM world_entities ";

SiteRow read_entity(const Statement& st) {
  SiteRow s;
  s.id = st.col_text(0);
  s.kind = st.col_text(1);
  s.sub_type = st.col_text(2);
  s.name = st.col_text(3);
  s.x = static_cast<int>(st.col_int(4));
  s.y = static_cast<int>(st.col_int(5));
  s.level = st.col_int(6);
  s.owner_id = st.col_text(7);
  s.owner_tag = st.col_text(8);
  s.power = st.col_int(9);
  s.hp = st.col_int(10);
  s.max_hp = st.col_int(11);
  s.buff_desc = st.col_text(12);
  s.resource = st.col_text(13);
  s.remaining = st.col_int(14);
  s.remaining_max = st.col_int(15);
  return s;
}

// The left join keeps players without an alliance, whose missing tag becomes an empty string.
constexpr std::string_view CAMPUSES =
    "SELECT p.id, p.display_name, p.map_x, p.map_y, p.hq_level, p.power_score, COALESCE(a.tag, '') "
    "FROM players p LEFT JOIN alliances a ON a.id = p.alliance_id ";

// Fills in what a player row doesn't supply: the kind, fixed hit points of 1000 out of 1000, and
// the player as owner of their own campus. The resource fields keep their defaults. Note that the
// tag is column 6 and power column 5.
SiteRow read_campus(const Statement& st) {
  SiteRow s;
  s.id = st.col_text(0);
  s.kind = "campus";
  s.sub_type = "player";
  s.name = st.col_text(1);
  s.x = static_cast<int>(st.col_int(2));
  s.y = static_cast<int>(st.col_int(3));
  s.level = st.col_int(4);
  s.owner_id = s.id;
  s.owner_tag = st.col_text(6);
  s.power = st.col_int(5);
  s.hp = 1000;
  s.max_hp = 1000;
  return s;
}

}  // namespace

std::optional<SiteRow> WorldStore::entity(const std::string& id) {
  return db_.first(std::string(ENTITIES) + "WHERE id = ?", read_entity, id);
}

std::optional<SiteRow> WorldStore::campus(const std::string& player) {
  return db_.first(std::string(CAMPUSES) + "WHERE p.id = ?", read_campus, player);
}

std::vector<SiteRow> WorldStore::entities() {
  return db_.rows(std::string(ENTITIES) + "ORDER BY rowid", read_entity);
}

std::vector<SiteRow> WorldStore::campuses() {
  return db_.rows(std::string(CAMPUSES) + "ORDER BY p.created_at", read_campus);
}

std::vector<std::pair<int, int>> WorldStore::occupied_cells() {
  // UNION ALL skips the removal of duplicates, so a cell found in both tables is listed twice.
  return db_.rows("SELECT x, y FROM world_entities UNION ALL SELECT map_x, map_y FROM players",
                  [](const Statement& st) {
                    return std::pair{static_cast<int>(st.col_int(0)), static_cast<int>(st.col_int(1))};
                  });
}

std::int64_t WorldStore::entity_count() { return db_.one_int("SELECT COUNT(*) FROM world_entities").value_or(0); }

std::int64_t WorldStore::hubs_held(const std::string& tag) {
  // The second test makes an empty tag count 0; otherwise a player without an alliance would be
  // credited with the hubs whose owner_tag is empty.
  return db_.one_int("SELECT COUNT(*) FROM world_entities WHERE kind = 'hub' AND owner_tag = ? AND owner_tag != ''",
                     tag)
      .value_or(0);
}

void WorldStore::insert(const SiteRow& s) {
  db_.run(
      "INSERT INTO world_entities(id, kind, sub_type, name, x, y, level, owner_id, owner_tag, power, hp, "
      "max_hp, buff_desc, resource, resources_remaining, resources_max) "
      "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      s.id, s.kind, s.sub_type, s.name, s.x, s.y, s.level, s.owner_id, s.owner_tag, s.power, s.hp, s.max_hp,
      s.buff_desc, s.resource, s.remaining, s.remaining_max);
}

void WorldStore::respawn(const std::string& id, int x, int y) {
  // Both refills copy the row's own maximum, so the caller passes just the new cell. Owner and
  // level stay as they were.
  db_.run("UPDATE world_entities SET x = ?, y = ?, hp = max_hp, resources_remaining = resources_max WHERE id = ?", x,
          y, id);
}

void WorldStore::set_hp(const std::string& id, std::int64_t hp) {
  // Stores the number as given, without comparing it to max_hp, so the caller works out the new
  // value within range.
  db_.run("UPDATE world_entities SET hp = ? WHERE id = ?", hp, id);
}

void WorldStore::restore_hp(const std::string& id) { db_.run("UPDATE world_entities SET hp = max_hp WHERE id = ?", id); }

void WorldStore::set_remaining(const std::string& id, std::int64_t remaining) {
  db_.run("UPDATE world_entities SET resources_remaining = ? WHERE id = ?", remaining, id);
}

void WorldStore::set_owner(const std::string& id, const std::string& owner, const std::string& tag) {
  // The tag is stored on the site rather than joined as for campuses, so id and tag are written
  // together to stay in step, and hubs_held() counts by this stored copy.
  db_.run("UPDATE world_entities SET owner_id = ?, owner_tag = ? WHERE id = ?", owner, tag, id);
}

}  // namespace srv
