/*
 * Builds the player's JSON from the stored row and resolves ids to display names.
 */
#include "server/rules/Players.hpp"

#include "server/api/Ctx.hpp"
#include "server/store/Stores.hpp"

namespace srv {

// An unknown id gives an empty object rather than an error. The allianceTag key is left out when
// the row has no tag.
eng::JsonObject Players::to_json(Ctx& ctx, const std::string& id) {
  auto p = ctx.store.players.get(id);
  eng::JsonObject o;
  if (!p) return o;
  o["id"] = id;
  o["username"] = p->username;
  o["displayName"] = p->display_name;
  o["isGuest"] = p->is_guest;
  o["createdAt"] = p->created_at;
  o["mapX"] = p->map_x;
  o["mapY"] = p->map_y;
  o["allianceId"] = p->alliance_id;
  o["allianceRole"] = p->alliance_role;
  o["powerScore"] = p->power_score;
  o["hqLevel"] = p->hq_level;
  o["vipLevel"] = p->vip_level;
  o["vipPoints"] = p->vip_points;
  // A shield that has run out is sent as 0, though the row keeps its old time.
  o["shieldUntil"] = p->shield_until > ctx.now ? p->shield_until : 0;
  o["avatarId"] = "hero_chief";
  if (p->alliance_tag) o["allianceTag"] = *p->alliance_tag;
  return o;
}

std::string Players::name(Ctx& ctx, const std::string& id) {
  return ctx.store.players.display_name(id).value_or(id);
}

}  // namespace srv
