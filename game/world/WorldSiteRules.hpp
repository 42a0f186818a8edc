#pragma once
// How the world map reads the store's site and march records: the canonical type of a
// site (which marker draws it), how a site or march relates to the player, which zone
// filter shows which site, and how large the selection ring is drawn around it.

#include "engine/core/Geometry.hpp"
#include "engine/core/Json.hpp"

#include <string>
#include <string_view>

namespace game {

// The player as the relation rules see them, read from the store's player object.
struct PlayerIdentity {
  // The demonstration alliance's tag, the player's own when the store names none.
  static constexpr std::string_view DEFAULT_TAG = "TR112";

  std::string id;
  std::string site_tag;   // the tag sites are compared with: the default when missing or empty
  std::string march_tag;  // the tag marches are compared with: the default only when missing

  static PlayerIdentity from(const eng::Json& player);
};

class WorldSiteRules {
 public:
  WorldSiteRules() = delete;

  // "player_hospital", "outbreak", "accident", "supply", "boss", "red_zone_hub" or whatever
  // a non-empty "type" says (lower-cased); without one the "kind" decides.
  static std::string canonical_type(const eng::Json& site);
  // The packaged marker that draws a canonical type; a supply depot for anything unknown.
  static std::string_view marker_path(std::string_view canonical_type);

  // "self", "alliance", "rival" or "neutral" for a site that names no relation.
  static std::string derive_relation(const eng::Json& site, const PlayerIdentity& player);
  // "self", "alliance" or "rival" for a march that names no faction.
  static std::string derive_faction(const eng::Json& march, const PlayerIdentity& player);

  // "red_zone", "bosses" or "supplies": a filter that hides some sites.
  static bool is_zone_filter(std::string_view filter);
  // Whether the zone filter (lower case) shows a site of the type standing at `world`.
  static bool filter_shows(std::string_view filter, std::string_view canonical_type, const eng::Vec3& world);
  // How far from the centre the "red_zone" filter reaches for sites of other types.
  static constexpr float RED_ZONE_FILTER_REACH = 21.8f + 4.f;

  // The selection ring's scale around a site of the type.
  static float ring_scale(std::string_view canonical_type);
  static constexpr float MARCH_RING_SCALE = 0.58f;
};

}  // namespace game
