#include "server/rules/Power.hpp"

#include "server/api/Ctx.hpp"
#include "server/rules/Catalog.hpp"
#include "server/rules/Heroes.hpp"
#include "server/rules/Research.hpp"
#include "server/rules/Rules.hpp"
#include "server/rules/Units.hpp"
#include "server/store/Database.hpp"

#include <cmath>

namespace srv {

std::int64_t Power::compute(Ctx& ctx, const std::string& player) {
  std::int64_t score = 0;
  score += rules::POWER_PER_BUILDING_LEVEL *
           ctx.db.one_int("SELECT COALESCE(SUM(level), 0) FROM buildings WHERE player_id = ?", player).value_or(0);
  score += rules::POWER_PER_ROOM_LEVEL *
           ctx.db.one_int("SELECT COALESCE(SUM(level), 0) FROM rooms WHERE player_id = ?", player).value_or(0);
  score += rules::POWER_PER_RESEARCH_LEVEL * Research::total_levels(ctx, player);
  for (const auto& h : Heroes::list(ctx, player)) {
    if (h.unlocked) score += Heroes::power(ctx.cat, h);
  }
  Units::Counts owned;
  {
    auto st = ctx.db.query("SELECT unit, count FROM units WHERE player_id = ?");
    st.bind_all(player);
    while (st.step()) owned[st.col_text(0)] += st.col_int(1);
  }
  {
    auto st = ctx.db.query("SELECT units FROM marches WHERE player_id = ? AND status != 'done' AND rally_id = ''");
    st.bind_all(player);
    while (st.step()) {
      for (const auto& [u, n] : Units::from_json(ctx.cat, eng::parse_json(st.col_text(0)).value_or(eng::Json()))) {
        owned[u] += n;
      }
    }
  }
  {
    auto st = ctx.db.query(
        "SELECT m.units FROM rally_members m JOIN rallies r ON r.id = m.rally_id "
        "WHERE m.player_id = ? AND r.status != 'done'");
    st.bind_all(player);
    while (st.step()) {
      for (const auto& [u, n] : Units::from_json(ctx.cat, eng::parse_json(st.col_text(0)).value_or(eng::Json()))) {
        owned[u] += n;
      }
    }
  }
  score += static_cast<std::int64_t>(std::llround(Units::power_of(ctx.cat, owned)));
  return score;
}

std::optional<std::int64_t> Power::refresh(Ctx& ctx, const std::string& player) {
  auto stored = ctx.db.one_int("SELECT power_score FROM players WHERE id = ?", player);
  if (!stored) return std::nullopt;
  auto now = compute(ctx, player);
  if (now == *stored) return std::nullopt;
  ctx.db.run("UPDATE players SET power_score = ? WHERE id = ?", now, player);
  return now;
}

}  // namespace srv
