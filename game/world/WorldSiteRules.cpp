/*
 * Turns loosely shaped JSON records into the few words the map works with: a type, a relation, a
 * faction. Relation and faction are decided by the first rule that matches, so the order of the
 * tests is part of the result. The identity read by PlayerIdentity::from feeds both, with a
 * separate tag for sites and for marches.
 */
#include "game/world/WorldSiteRules.hpp"

#include "game/world/MapRecord.hpp"
#include "game/world/WorldModels.hpp"

namespace game {

namespace {

std::string sub_type(const eng::Json& site) { return MapRecord::lower_text(site, {"subType", "sub_type"}); }

}  // namespace

PlayerIdentity PlayerIdentity::from(const eng::Json& player) {
  PlayerIdentity p;
  p.id = MapRecord::text(player, {"id"});
  // The key's presence is looked up apart from its text because the two tags treat an empty one
  // differently. With "alliance_tag" present but "", site_tag becomes "TR112" while march_tag
  // stays "", and no march then counts as allied, since derive_faction skips empty tags.
  const eng::Json* tag = eng::js::find(player, "alliance_tag");
  const std::string text = tag ? MapRecord::text(player, {"alliance_tag"}) : std::string();
  p.site_tag = text.empty() ? std::string(DEFAULT_TAG) : text;
  p.march_tag = tag ? text : std::string(DEFAULT_TAG);
  return p;
}

std::string WorldSiteRules::canonical_type(const eng::Json& site) {
  std::string type = MapRecord::lower_text(site, {"type"});
  if (!type.empty()) return type;
  const std::string kind = MapRecord::lower_text(site, {"kind"});
  if (kind == "hub") return "red_zone_hub";
  if (kind == "boss") return "boss";
  if (kind == "campus") return "player_hospital";
  if (kind == "incident") return sub_type(site) == "accident" ? "accident" : "outbreak";
  return "supply";
}

std::string_view WorldSiteRules::marker_path(std::string_view type) {
  if (type == "player_hospital") return MAP_PLAYER_HOSPITAL_PATH;
  if (type == "outbreak") return MAP_OUTBREAK_ZONE_PATH;
  if (type == "accident") return MAP_ACCIDENT_SITE_PATH;
  if (type == "boss") return MAP_DISASTER_BOSS_PATH;
  if (type == "red_zone_hub") return MAP_RED_ZONE_HUB_PATH;
  return MAP_SUPPLY_DEPOT_PATH;
}

std::string WorldSiteRules::derive_relation(const eng::Json& site, const PlayerIdentity& player) {
  const std::string sub = sub_type(site);
  const std::string owner = MapRecord::text(site, {"owner_id", "ownerId"});
  // Without the empty check, a player with no id would own every site that names no owner.
  const bool own_id = !player.id.empty() && owner == player.id;
  // A server names every human player's campus "player": it is the player's own only
  // when no one else is named as its owner.
  const bool player_campus = sub == "player" && (owner.empty() || own_id);
  if (MapRecord::flag(site, {"isSelf"}) || player_campus || own_id) return "self";
  const std::string tag = MapRecord::text(site, {"alliance_tag", "ownerAllianceTag"});
  if (!tag.empty() && tag == player.site_tag) return "alliance";
  // Reached only when the tag is empty or foreign, so any tag left here belongs to another
  // alliance.
  if (!tag.empty() || sub == "ai_rival") return "rival";
  return "neutral";
}

std::string WorldSiteRules::derive_faction(const eng::Json& march, const PlayerIdentity& player) {
  const std::string owner = MapRecord::text(march, {"owner_id", "playerId"});
  if ((!player.id.empty() && owner == player.id) || owner == "self") return "self";
  const std::string tag = MapRecord::text(march, {"alliance_tag", "allianceTag"});
  if (!tag.empty() && tag == player.march_tag) return "alliance";
  return "rival";
}

bool WorldSiteRules::is_zone_filter(std::string_view filter) {
  return filter == "red_zone" || filter == "bosses" || filter == "supplies";
}

bool WorldSiteRules::filter_shows(std::string_view filter, std::string_view type, const eng::Vec3& world) {
  if (filter == "red_zone") {
    // Height is ignored. The reach is 25.8, so a supply site at x 20, z 15 (distance 25) is shown
    // and one at x 20, z 17 (about 26.2) is hidden.
    return type == "red_zone_hub" || type == "boss" ||
           glm::length(eng::Vec2(world.x, world.z)) <= RED_ZONE_FILTER_REACH;
  }
  if (filter == "bosses") return type == "boss" || type == "outbreak" || type == "accident";
  if (filter == "supplies") return type == "supply" || type == "player_hospital";
  // An unknown or empty filter hides nothing.
  return true;
}

float WorldSiteRules::ring_scale(std::string_view type) {
  if (type == "red_zone_hub") return 1.95f;
  if (type == "boss") return 1.75f;
  if (type == "player_hospital") return 1.08f;
  return 1.f;
}

}  // namespace game
