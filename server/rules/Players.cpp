#include "server/rules/Players.hpp"

#include "server/api/Ctx.hpp"
#include "server/store/Database.hpp"

namespace srv {

bool Players::exists(Ctx& ctx, const std::string& id) {
  return ctx.db.one_int("SELECT 1 FROM players WHERE id = ?", id).has_value();
}

eng::JsonObject Players::to_json(Ctx& ctx, const std::string& id) {
  auto st = ctx.db.query(
      "SELECT p.username, p.display_name, p.is_guest, p.created_at, p.map_x, p.map_y, "
      "p.alliance_id, p.alliance_role, p.power_score, p.hq_level, p.vip_level, p.vip_points, "
      "p.shield_until, a.tag FROM players p LEFT JOIN alliances a ON a.id = p.alliance_id "
      "WHERE p.id = ?");
  st.bind_all(id);
  eng::JsonObject o;
  if (!st.step()) return o;
  o["id"] = id;
  o["username"] = st.col_text(0);
  o["displayName"] = st.col_text(1);
  o["isGuest"] = st.col_int(2) != 0;
  o["createdAt"] = st.col_int(3);
  o["mapX"] = st.col_int(4);
  o["mapY"] = st.col_int(5);
  o["allianceId"] = st.col_text(6);
  o["allianceRole"] = st.col_text(7);
  o["powerScore"] = st.col_int(8);
  o["hqLevel"] = st.col_int(9);
  o["vipLevel"] = st.col_int(10);
  o["vipPoints"] = st.col_int(11);
  o["shieldUntil"] = st.col_int(12) > ctx.now ? st.col_int(12) : 0;
  o["avatarId"] = "hero_chief";
  if (!st.col_null(13)) o["allianceTag"] = st.col_text(13);
  return o;
}

std::string Players::name(Ctx& ctx, const std::string& id) {
  return ctx.db.one_text("SELECT display_name FROM players WHERE id = ?", id).value_or(id);
}

std::string Players::alliance_of(Ctx& ctx, const std::string& id) {
  return ctx.db.one_text("SELECT alliance_id FROM players WHERE id = ?", id).value_or("");
}

std::string Players::alliance_tag(Ctx& ctx, const std::string& id) {
  return ctx.db
      .one_text("SELECT a.tag FROM players p JOIN alliances a ON a.id = p.alliance_id WHERE p.id = ?", id)
      .value_or("");
}

std::pair<int, int> Players::home(Ctx& ctx, const std::string& id) {
  auto st = ctx.db.query("SELECT map_x, map_y FROM players WHERE id = ?");
  st.bind_all(id);
  if (!st.step()) return {0, 0};
  return {static_cast<int>(st.col_int(0)), static_cast<int>(st.col_int(1))};
}

}  // namespace srv
