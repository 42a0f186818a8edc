#include "server/rules/Quests.hpp"

#include "server/api/ApiError.hpp"
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/rules/Buildings.hpp"
#include "server/rules/Catalog.hpp"
#include "server/rules/Stats.hpp"
#include "server/rules/Wallet.hpp"
#include "server/store/Database.hpp"

#include <algorithm>

namespace srv {
namespace {

std::int64_t claim_day(Ctx& ctx, const Catalog::Quest& q) {
  return q.category == "daily" ? Stats::day(ctx.now) : 0;
}

std::int64_t progress(Ctx& ctx, const std::string& player, const Catalog::Quest& q) {
  if (q.metric == "hq_level") return Buildings::level_of(ctx, player, "hq");
  return Stats::get(ctx, player, q.metric);
}

std::string status(Ctx& ctx, const std::string& player, const Catalog::Quest& q) {
  if (ctx.db.one_int("SELECT 1 FROM quest_claims WHERE player_id = ? AND quest_id = ? AND day = ?", player, q.id,
                     claim_day(ctx, q))) {
    return "claimed";
  }
  return progress(ctx, player, q) >= q.target ? "claimable" : "active";
}

}  // namespace

eng::JsonArray Quests::to_json(Ctx& ctx, const std::string& player) {
  eng::JsonArray out;
  for (const auto& q : ctx.cat.quests()) {
    out.push_back(eng::JsonObject{{"id", q.id},
                                  {"category", q.category},
                                  {"title", q.title},
                                  {"progress", std::min(progress(ctx, player, q), q.target)},
                                  {"target", q.target},
                                  {"status", status(ctx, player, q)},
                                  {"rewards", q.rewards.to_json()}});
  }
  return out;
}

void Quests::add_routes(Router& router) {
  router.post("quests/:id/claim", [](Ctx& ctx, const Request& req) {
    const auto& id = req.id_param(0);
    const auto* q = ctx.cat.quest(id);
    if (!q) throw ApiError::not_found("Unknown quest " + id);
    auto s = status(ctx, ctx.player, *q);
    if (s == "claimed") throw ApiError::conflict("That quest's reward was already claimed");
    if (s != "claimable") throw ApiError::conflict("That quest is not complete yet");
    Wallet(ctx, ctx.player).add(q->rewards);
    ctx.db.run("INSERT INTO quest_claims(player_id, quest_id, day) VALUES(?, ?, ?)", ctx.player, q->id,
               claim_day(ctx, *q));
    return eng::Json(eng::JsonObject{{"claimed", q->rewards.to_json()}, {"quests", to_json(ctx, ctx.player)}});
  });
}

}  // namespace srv
