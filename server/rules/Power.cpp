/*
 * Recomputes a player's score from stored levels, heroes and units, and writes it back only when
 * it has changed. compute is a pure read, while refresh compares its result with the stored value.
 */
#include "server/rules/Power.hpp"

#include "server/api/Ctx.hpp"
#include "server/rules/Catalog.hpp"
#include "server/rules/Heroes.hpp"
#include "server/rules/Rules.hpp"
#include "server/rules/Units.hpp"
#include "server/store/Stores.hpp"

#include <cmath>

namespace srv {

std::int64_t Power::compute(Ctx& ctx, const std::string& player) {
  auto& store = ctx.store;
  std::int64_t score = 0;
  score += rules::POWER_PER_BUILDING_LEVEL * store.buildings.level_sum(player);
  score += rules::POWER_PER_ROOM_LEVEL * store.rooms.level_sum(player);
  score += rules::POWER_PER_RESEARCH_LEVEL * store.research.total_levels(player);
  for (const auto& h : Heroes::list(ctx, player)) {
    if (h.unlocked) score += Heroes::power(ctx.cat, h);
  }
  // Every unit the player owns: at home, away on their own marches, or waiting in a rally.
  auto owned = Units::home(ctx, player);
  for (const auto& m : store.marches.active_of(player)) {
    // Troops in a rally march are counted from the rally shares below. Counting them here too
    // would add them twice, and would credit the leader with everyone's units.
    if (!m.rally_id.empty()) continue;
    for (const auto& [u, n] : Units::from_json(ctx.cat, m.units)) owned[u] += n;
  }
  for (const auto& share : store.rallies.active_shares(player)) {
    for (const auto& [u, n] : Units::from_json(ctx.cat, share.units)) owned[u] += n;
  }
  // Rounded once on the total, so fractions of single units are not lost.
  score += static_cast<std::int64_t>(std::llround(Units::power_of(ctx.cat, owned)));
  return score;
}

std::optional<std::int64_t> Power::refresh(Ctx& ctx, const std::string& player) {
  auto stored = ctx.store.players.power_score(player);
  // An unknown player and an unchanged score both return nullopt.
  if (!stored) return std::nullopt;
  auto now = compute(ctx, player);
  if (now == *stored) return std::nullopt;
  ctx.store.players.set_power_score(player, now);
  return now;
}

}  // namespace srv
