#include "server/rules/Research.hpp"

#include "server/api/ApiError.hpp"
#include "server/api/Body.hpp"
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/rules/Catalog.hpp"
#include "server/rules/Rules.hpp"
#include "server/rules/Speedups.hpp"
#include "server/rules/Timers.hpp"
#include "server/rules/Wallet.hpp"
#include "server/store/Database.hpp"

#include <cmath>
#include <vector>

namespace srv {
namespace {

Amounts cost_of(const eng::Json& node, std::int64_t level) {
  const eng::Json* cost = eng::js::find(node, "cost");
  return Amounts::from_json(cost ? *cost : eng::Json(), static_cast<double>(level + 1));
}

std::int64_t time_of(const eng::Json& node, std::int64_t level) {
  return eng::js::get_int(node, "time_sec", 60) * (level + 1) * rules::SECOND;
}

}  // namespace

std::int64_t Research::level(Ctx& ctx, const std::string& player, std::string_view id) {
  return ctx.db.one_int("SELECT level FROM research WHERE player_id = ? AND research_id = ?", player, id)
      .value_or(0);
}

std::int64_t Research::total_levels(Ctx& ctx, const std::string& player) {
  return ctx.db.one_int("SELECT COALESCE(SUM(level), 0) FROM research WHERE player_id = ?", player)
      .value_or(0);
}

double Research::buff(Ctx& ctx, const std::string& player, std::string_view key) {
  double sum = 0;
  auto st = ctx.db.query("SELECT research_id, level FROM research WHERE player_id = ? AND level > 0");
  st.bind_all(player);
  while (st.step()) {
    const auto* node = ctx.cat.research(st.col_text(0));
    if (node && eng::js::get_text(*node, "buff_key") == key) {
      sum += eng::js::get_real(*node, "buff_per_level") * static_cast<double>(st.col_int(1));
    }
  }
  return sum;
}

eng::JsonObject Research::to_json(Ctx& ctx, const std::string& player) {
  eng::JsonArray items;
  eng::JsonObject buffs;
  eng::JsonObject active;
  for (const auto& rec : ctx.cat.research_nodes()) {
    if (!rec.is_object()) continue;
    const auto& node = rec;
    auto id = eng::js::get_text(node, "id");
    std::int64_t lvl = 0, started = 0, ends = 0;
    auto st = ctx.db.query(
        "SELECT level, started_at, ends_at FROM research WHERE player_id = ? AND research_id = ?");
    st.bind_all(player, id);
    if (st.step()) {
      lvl = st.col_int(0);
      started = st.col_int(1);
      ends = st.col_int(2);
    }
    eng::JsonObject item;
    item["id"] = id;
    item["branch"] = eng::js::get_text(node, "branch");
    item["name"] = ctx.cat.label(id);
    item["nameKey"] = eng::js::get_text(node, "name_key");
    item["level"] = lvl;
    item["maxLevel"] = eng::js::get_int(node, "max_level", 5);
    const auto* prereq = eng::js::find_array(node, "prereq");
    item["prerequisites"] = prereq ? *prereq : eng::JsonArray{};
    item["buffKey"] = eng::js::get_text(node, "buff_key");
    item["buffPerLevel"] = eng::js::get_real(node, "buff_per_level");
    item["status"] = ends > 0 ? "researching" : "idle";
    item["endsAt"] = ends;
    item["nextCost"] = cost_of(node, lvl).to_json();
    item["nextTimeSec"] = time_of(node, lvl) / rules::SECOND;
    items.push_back(std::move(item));
    if (lvl > 0) {
      auto key = eng::js::get_text(node, "buff_key");
      double prev = buffs.contains(key) ? eng::js::to_real(buffs.at(key)) : 0.0;
      buffs[key] = prev + eng::js::get_real(node, "buff_per_level") * static_cast<double>(lvl);
    }
    if (ends > 0) {
      active = eng::JsonObject{{"id", id}, {"targetLevel", lvl + 1}, {"startedAt", started}, {"endsAt", ends}};
    }
  }
  return eng::JsonObject{{"items", std::move(items)}, {"activeBuffs", std::move(buffs)}, {"active", std::move(active)}};
}

bool Research::settle(Ctx& ctx, const std::string& player) {
  auto st = ctx.db.query(
      "SELECT research_id FROM research WHERE player_id = ? AND ends_at > 0 AND ends_at <= ?");
  st.bind_all(player, ctx.now);
  std::vector<std::string> due;
  while (st.step()) due.push_back(st.col_text(0));
  for (const auto& id : due) {
    ctx.db.run(
        "UPDATE research SET level = level + 1, started_at = 0, ends_at = 0 "
        "WHERE player_id = ? AND research_id = ?",
        player, id);
    Timers::finished(ctx, player, "t_" + id);
  }
  return !due.empty();
}

void Research::add_routes(Router& router) {
  router.post("research/start", [](Ctx& ctx, const Request& req) {
    auto id = Body(req.body).id("researchId");
    const auto* node = ctx.cat.research(id);
    if (!node) throw ApiError::not_found("Unknown research " + id);
    if (ctx.db.one_int("SELECT 1 FROM research WHERE player_id = ? AND ends_at > 0", ctx.player)) {
      throw ApiError::conflict("Another research is already running");
    }
    auto lvl = level(ctx, ctx.player, id);
    if (lvl >= eng::js::get_int(*node, "max_level", 5)) {
      throw ApiError::conflict("This research is at its maximum level");
    }
    if (const auto* prereq = eng::js::find_array(*node, "prereq")) {
      for (const auto& p : *prereq) {
        auto pid = eng::js::to_text(p);
        if (level(ctx, ctx.player, pid) < 1) throw ApiError::conflict("Research " + pid + " first");
      }
    }
    Wallet(ctx, ctx.player).pay(cost_of(*node, lvl));
    ctx.db.run(
        "INSERT INTO research(player_id, research_id, level, started_at, ends_at) VALUES(?1, ?2, 0, ?3, ?4) "
        "ON CONFLICT(player_id, research_id) DO UPDATE SET started_at = ?3, ends_at = ?4",
        ctx.player, id, ctx.now, ctx.now + time_of(*node, lvl));
    return eng::Json(eng::JsonObject{{"research", to_json(ctx, ctx.player)}});
  });

  router.post("research/speedup", [](Ctx& ctx, const Request& req) {
    Body body(req.body);
    auto id = body.id("researchId");
    if (!ctx.cat.research(id)) throw ApiError::not_found("Unknown research " + id);
    auto result = Speedups::apply(ctx, ctx.player, "t_" + id, body);
    return eng::Json(eng::JsonObject{{"speedup", std::move(result)}, {"research", to_json(ctx, ctx.player)}});
  });
}

}  // namespace srv
