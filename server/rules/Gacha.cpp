/*
 * Runs recruitment draws for the signed-in player. A pull pays for all its draws first, then loads
 * the guarantee counters, settles rarity and hero draw by draw, and saves the counters once at the
 * end. The counters carry over between pulls, so ten single draws move the guarantees as far as
 * one pull of ten.
 */
#include "server/rules/Gacha.hpp"

#include "engine/core/Random.hpp"
#include "server/api/Ctx.hpp"
#include "server/rules/Bag.hpp"
#include "server/rules/Catalog.hpp"
#include "server/rules/Rules.hpp"
#include "server/rules/Stats.hpp"
#include "server/rules/Wallet.hpp"
#include "server/store/Stores.hpp"

#include <vector>

namespace srv {
namespace {

std::int64_t shards_for(std::string_view rarity) {
  if (rarity == "SSR") return 30;
  if (rarity == "SR") return 20;
  return 10;
}

const eng::Json* pick(Ctx& ctx, std::string_view rarity) {
  std::vector<const eng::Json*> pool;
  for (const auto& rec : ctx.cat.heroes()) {
    if (rec.is_object() && eng::js::get_text(rec, "rarity") == rarity) pool.push_back(&rec);
  }
  // An empty pool has to return here, since size - 1 would give -1 as the upper bound of the
  // random index.
  if (pool.empty()) return nullptr;
  return pool[static_cast<std::size_t>(ctx.rng.range_int(0, static_cast<std::int64_t>(pool.size()) - 1))];
}

Outcome<> pay(Ctx& ctx, std::int64_t count, bool use_tickets) {
  Bag bag(ctx, ctx.player);
  // Tickets have to cover the whole pull; payment is never split. Ten draws with nine tickets held
  // are paid entirely in "zodazev", and the tickets stay.
  if (use_tickets && bag.quantity("gacha_ticket") >= count) return bag.take("gacha_ticket", count);
  return Wallet(ctx, ctx.player).pay(Amounts{{"zodazev", rules::DRAW_ZODAZEV * count}});
}

}  // namespace

eng::JsonObject Gacha::counters(Ctx& ctx, const std::string& player) {
  eng::JsonObject o{{"pityCounter", 0}, {"pityMax", rules::PITY_MAX}, {"totalPulls", 0}, {"srGuaranteeCounter", 0}};
  if (auto c = ctx.store.players.draw_counters(player)) {
    o["pityCounter"] = c->pity;
    o["totalPulls"] = c->total;
    o["srGuaranteeCounter"] = c->sr_counter;
  }
  o["srGuaranteeMax"] = rules::SR_GUARANTEE;
  return o;
}

Outcome<eng::JsonArray> Gacha::pull(Ctx& ctx, std::int64_t count, bool use_tickets) {
  if (auto paid = pay(ctx, count, use_tickets); !paid) return paid.refusal();
  auto c = ctx.store.players.draw_counters(ctx.player).value_or(DrawCounters{});
  auto pity = c.pity;
  auto sr_counter = c.sr_counter;
  eng::JsonArray results;
  for (std::int64_t i = 0; i < count; ++i) {
    // Counted before the roll, so the counter includes the current draw: with a limit of 50, a
    // stored 49 becomes 50 and forces an SSR.
    ++pity;
    ++sr_counter;
    std::string rarity;
    if (pity >= rules::PITY_MAX) {
      rarity = "SSR";
    } else {
      double roll = ctx.rng.randf();
      // One roll is compared with cumulative limits. At rates of 0.05 and 0.25, a roll of 0.07 is
      // past the SSR limit but under 0.30, so it gives an SR.
      rarity = roll < rules::SSR_RATE ? "SSR" : roll < rules::SSR_RATE + rules::SR_RATE ? "SR" : "R";
      if (rarity == "R" && sr_counter >= rules::SR_GUARANTEE) rarity = "SR";
    }
    if (rarity == "SSR") pity = 0;
    // An SSR also counts as "SR or better" and clears both counters; an SR leaves pity running.
    if (rarity != "R") sr_counter = 0;
    const auto* def = pick(ctx, rarity);
    if (!def) continue;
    auto id = eng::js::get_text(*def, "id");
    // Read inside the loop, so a hero drawn twice in one pull is new the first time and gives
    // shards the second.
    auto have = ctx.store.heroes.get(ctx.player, id);
    bool is_new = !have || !have->unlocked;
    std::int64_t shards = is_new ? 0 : shards_for(rarity);
    ctx.store.heroes.recruit(ctx.player, id, shards);
    results.push_back(eng::JsonObject{{"heroId", id},
                                      {"name", eng::js::get_text(*def, "name")},
                                      {"rarity", rarity},
                                      {"isNew", is_new},
                                      {"shardsGained", shards},
                                      {"portrait", eng::js::get_text(*def, "portrait_path")}});
  }
  // Pity and sr_counter go over as final values, count as the number of draws in this pull.
  ctx.store.players.save_draws(ctx.player, pity, sr_counter, count);
  Stats::bump(ctx, ctx.player, "gacha_pulls", count);
  return results;
}

}  // namespace srv
