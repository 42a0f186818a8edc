/*
 * Runs the technology tree from catalog nodes and the player's stored rows. start checks the
 * rules, takes the payment and stores an end time; settle later completes whatever is due and
 * reports it to Timers. The stored level changes at completion, so bonuses and the next price rest
 * on finished levels while a research is running.
 */
#include "server/rules/Research.hpp"

#include "server/api/Ctx.hpp"
#include "server/rules/Catalog.hpp"
#include "server/rules/Rules.hpp"
#include "server/rules/Timers.hpp"
#include "server/rules/Wallet.hpp"
#include "server/store/Stores.hpp"

namespace srv {
namespace {

// `level` is the level already reached: going from 2 to 3 costs three times the node's base cost.
Amounts cost_of(const eng::Json& node, std::int64_t level) {
  const eng::Json* cost = eng::js::find(node, "cost");
  return Amounts::from_json(cost ? *cost : eng::Json(), static_cast<double>(level + 1));
}

// Converted from seconds to the unit of ctx.now. A node without a time uses 60 seconds, so level 2
// to 3 takes 180.
std::int64_t time_of(const eng::Json& node, std::int64_t level) {
  return eng::js::get_int(node, "time_sec", 60) * (level + 1) * rules::SECOND;
}

}  // namespace

// Payment is the last thing that can refuse, so a failed rule costs nothing and an unpaid research
// does not start.
Outcome<> Research::start(Ctx& ctx, const std::string& id) {
  const auto* node = ctx.cat.research(id);
  if (!node) return Refusal::not_found("Unknown research " + id);
  auto& store = ctx.store.research;
  if (!store.running(ctx.player).empty()) return Refusal::conflict("Another research is already running");
  auto lvl = store.level(ctx.player, id);
  // The fallback of 5 is repeated in to_json; change both together, or the maximum shown will
  // differ from the one enforced.
  if (lvl >= eng::js::get_int(*node, "max_level", 5)) return Refusal::conflict("This research is at its maximum level");
  if (const auto* prereq = eng::js::find_array(*node, "prereq")) {
    for (const auto& p : *prereq) {
      auto pid = eng::js::to_text(p);
      if (store.level(ctx.player, pid) < 1) return Refusal::conflict("Research " + pid + " first");
    }
  }
  if (auto paid = Wallet(ctx, ctx.player).pay(cost_of(*node, lvl)); !paid) return paid;
  store.start(ctx.player, id, ctx.now, ctx.now + time_of(*node, lvl));
  return {};
}

Outcome<eng::JsonObject> Research::speedup(Ctx& ctx, const std::string& id, const Speedups::Choice& choice) {
  // Checks only that the node exists; whether it has a running timer is left to Speedups, which
  // finds it by the Timers id.
  if (!ctx.cat.research(id)) return Refusal::not_found("Unknown research " + id);
  return Speedups::apply(ctx, ctx.player, Timers::id_of(id), choice);
}

// Adds bonus per level times level over the nodes sharing the key: 0.05 at level 3 and 0.02 at
// level 1 give 0.17. Rows whose node is no longer in the catalog add nothing.
double Research::buff(Ctx& ctx, const std::string& player, std::string_view key) {
  double sum = 0;
  for (const auto& [id, row] : ctx.store.research.all(player)) {
    if (row.level <= 0) continue;
    const auto* node = ctx.cat.research(id);
    if (node && eng::js::get_text(*node, "buff_key") == key) {
      sum += eng::js::get_real(*node, "buff_per_level") * static_cast<double>(row.level);
    }
  }
  return sum;
}

eng::JsonObject Research::to_json(Ctx& ctx, const std::string& player) {
  auto rows = ctx.store.research.all(player);
  eng::JsonArray items;
  eng::JsonObject buffs;
  eng::JsonObject active;
  for (const auto& node : ctx.cat.research_nodes()) {
    if (!node.is_object()) continue;
    auto id = eng::js::get_text(node, "id");
    auto found = rows.find(id);
    // A node the player has never started has no row, so a default one stands in and the whole
    // tree is listed.
    ResearchRow row = found == rows.end() ? ResearchRow{.id = id} : found->second;
    eng::JsonObject item;
    item["id"] = id;
    item["branch"] = eng::js::get_text(node, "branch");
    item["name"] = ctx.cat.label(id);
    item["nameKey"] = eng::js::get_text(node, "name_key");
    item["level"] = row.level;
    item["maxLevel"] = eng::js::get_int(node, "max_level", 5);
    const auto* prereq = eng::js::find_array(node, "prereq");
    item["prerequisites"] = prereq ? *prereq : eng::JsonArray{};
    item["buffKey"] = eng::js::get_text(node, "buff_key");
    item["buffPerLevel"] = eng::js::get_real(node, "buff_per_level");
    item["status"] = row.ends > 0 ? "researching" : "idle";
    item["endsAt"] = row.ends;
    item["nextCost"] = cost_of(node, row.level).to_json();
    item["nextTimeSec"] = time_of(node, row.level) / rules::SECOND;
    items.push_back(std::move(item));
    // Must follow the same sum as buff, or the bonuses shown would differ from those applied.
    if (row.level > 0) {
      auto key = eng::js::get_text(node, "buff_key");
      double prev = buffs.contains(key) ? eng::js::to_real(buffs.at(key)) : 0.0;
      buffs[key] = prev + eng::js::get_real(node, "buff_per_level") * static_cast<double>(row.level);
    }
    // An end time above 0 marks the running research. With none running, "active" stays an empty
    // object.
    if (row.ends > 0) {
      active = eng::JsonObject{
          {"id", id}, {"targetLevel", row.level + 1}, {"startedAt", row.started}, {"endsAt", row.ends}};
    }
  }
  return eng::JsonObject{{"items", std::move(items)}, {"activeBuffs", std::move(buffs)}, {"active", std::move(active)}};
}

// The due list is taken before anything is completed. Returns true when at least one research
// finished, so the caller knows that the state changed.
bool Research::settle(Ctx& ctx, const std::string& player) {
  auto due = ctx.store.research.due(player, ctx.now);
  for (const auto& id : due) {
    ctx.store.research.complete(player, id);
    Timers::finished(ctx, player, Timers::id_of(id));
  }
  return !due.empty();
}

}  // namespace srv
