/*
 * Works out each quest's state on demand from the player's counters and the stored claims; no
 * quest status is saved. The listing and the claim share the same status function, so they apply
 * the same test.
 */
#include "server/rules/Quests.hpp"

#include "server/api/Ctx.hpp"
#include "server/rules/Buildings.hpp"
#include "server/rules/Catalog.hpp"
#include "server/rules/Stats.hpp"
#include "server/rules/Wallet.hpp"
#include "server/store/Stores.hpp"

#include <algorithm>

namespace srv {
namespace {

// The day is part of the claim's key. A daily quest gets a new key each day and can be claimed
// again, while other quests use 0 and stay claimed.
std::int64_t claim_day(Ctx& ctx, const Catalog::Quest& q) { return q.category == "daily" ? Stats::day(ctx.now) : 0; }

// The hq level is read from the building itself; other metrics are counters kept by Stats.
std::int64_t progress(Ctx& ctx, const std::string& player, const Catalog::Quest& q) {
  if (q.metric == "hq_level") return Buildings::level_of(ctx, player, "hq");
  return Stats::get(ctx, player, q.metric);
}

std::string status(Ctx& ctx, const std::string& player, const Catalog::Quest& q) {
  // Claimed is tested first, because progress usually still meets the target after the claim.
  if (ctx.store.stats.claimed(player, q.id, claim_day(ctx, q))) return "claimed";
  return progress(ctx, player, q) >= q.target ? "claimable" : "active";
}

}  // namespace

Outcome<Amounts> Quests::claim(Ctx& ctx, const std::string& id) {
  const auto* q = ctx.cat.quest(id);
  if (!q) return Refusal::not_found("Unknown quest " + id);
  auto s = status(ctx, ctx.player, *q);
  if (s == "claimed") return Refusal::conflict("That quest's reward was already claimed");
  if (s != "claimable") return Refusal::conflict("That quest is not complete yet");
  Wallet(ctx, ctx.player).add(q->rewards);
  ctx.store.stats.claim(ctx.player, q->id, claim_day(ctx, *q));
  return q->rewards;
}

eng::JsonArray Quests::to_json(Ctx& ctx, const std::string& player) {
  eng::JsonArray out;
  for (const auto& q : ctx.cat.quests()) {
    // Progress is capped for display: 12 towards a target of 10 is sent as 10.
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

}  // namespace srv
