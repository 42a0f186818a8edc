#include "server/rules/Gacha.hpp"

#include "engine/core/Random.hpp"
#include "server/api/ApiError.hpp"
#include "server/api/Body.hpp"
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/rules/Bag.hpp"
#include "server/rules/Catalog.hpp"
#include "server/rules/Heroes.hpp"
#include "server/rules/Rules.hpp"
#include "server/rules/Stats.hpp"
#include "server/rules/Wallet.hpp"
#include "server/store/Database.hpp"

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
  if (pool.empty()) return nullptr;
  return pool[static_cast<std::size_t>(ctx.rng.range_int(0, static_cast<std::int64_t>(pool.size()) - 1))];
}

}  // namespace

eng::JsonObject Gacha::counters(Ctx& ctx, const std::string& player) {
  auto st = ctx.db.query("SELECT gacha_pity, gacha_total, gacha_sr_counter FROM players WHERE id = ?");
  st.bind_all(player);
  eng::JsonObject o{{"pityCounter", 0}, {"pityMax", rules::PITY_MAX}, {"totalPulls", 0}, {"srGuaranteeCounter", 0}};
  if (st.step()) {
    o["pityCounter"] = st.col_int(0);
    o["totalPulls"] = st.col_int(1);
    o["srGuaranteeCounter"] = st.col_int(2);
  }
  o["srGuaranteeMax"] = rules::SR_GUARANTEE;
  return o;
}

void Gacha::add_routes(Router& router) {
  router.post("gacha/pull", [](Ctx& ctx, const Request& req) {
    Body body(req.body);
    auto count = body.integer("count", 1, 10);
    bool tickets = body.flag("useTickets", true);
    Bag bag(ctx, ctx.player);
    if (tickets && bag.quantity("gacha_ticket") >= count) {
      bag.take("gacha_ticket", count);
    } else {
      Wallet(ctx, ctx.player).pay(Amounts{{"zodazev", rules::DRAW_ZODAZEV * count}});
    }
    auto c = counters(ctx, ctx.player);
    auto pity = eng::js::get_int(c, "pityCounter");
    auto sr_counter = eng::js::get_int(c, "srGuaranteeCounter");
    eng::JsonArray results;
    for (std::int64_t i = 0; i < count; ++i) {
      ++pity;
      ++sr_counter;
      std::string rarity;
      if (pity >= rules::PITY_MAX) {
        rarity = "SSR";
      } else {
        double roll = ctx.rng.randf();
        rarity = roll < rules::SSR_RATE ? "SSR" : roll < rules::SSR_RATE + rules::SR_RATE ? "SR" : "R";
        if (rarity == "R" && sr_counter >= rules::SR_GUARANTEE) rarity = "SR";
      }
      if (rarity == "SSR") pity = 0;
      if (rarity != "R") sr_counter = 0;
      const auto* def = pick(ctx, rarity);
      if (!def) continue;
      auto id = eng::js::get_text(*def, "id");
      auto have = Heroes::get(ctx, ctx.player, id);
      bool is_new = !have || !have->unlocked;
      std::int64_t shards = is_new ? 0 : shards_for(rarity);
      ctx.db.run(
          "INSERT INTO heroes(player_id, hero_id, level, stars, shards, gear_level, unlocked) "
          "VALUES(?1, ?2, 1, 1, ?3, 1, 1) "
          "ON CONFLICT(player_id, hero_id) DO UPDATE SET unlocked = 1, shards = shards + ?3",
          ctx.player, id, shards);
      eng::JsonObject r{{"heroId", id},
                        {"name", eng::js::get_text(*def, "name")},
                        {"rarity", rarity},
                        {"isNew", is_new},
                        {"shardsGained", shards},
                        {"portrait", eng::js::get_text(*def, "portrait_path")}};
      results.push_back(std::move(r));
    }
    ctx.db.run(
        "UPDATE players SET gacha_pity = ?, gacha_sr_counter = ?, gacha_total = gacha_total + ? WHERE id = ?",
        pity, sr_counter, count, ctx.player);
    Stats::bump(ctx, ctx.player, "gacha_pulls", count);
    return eng::Json(eng::JsonObject{{"results", std::move(results)},
                                     {"gacha", counters(ctx, ctx.player)},
                                     {"heroes", Heroes::to_json(ctx, ctx.player)}});
  });
}

}  // namespace srv
