#include "server/rules/Buildings.hpp"

#include "server/api/ApiError.hpp"
#include "server/api/Body.hpp"
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/rules/Catalog.hpp"
#include "server/rules/Grid.hpp"
#include "server/rules/Research.hpp"
#include "server/rules/Rules.hpp"
#include "server/rules/Speedups.hpp"
#include "server/rules/Stats.hpp"
#include "server/rules/Timers.hpp"
#include "server/rules/Wallet.hpp"
#include "server/store/Database.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace srv {
namespace {

struct Row {
  std::string id;
  std::string type;
  std::int64_t level = 0;
  int x = 0, z = 0, rotation = 0;
  std::int64_t started = 0, ends = 0;
  double pending = 0;
  std::int64_t accrued_at = 0;
};

constexpr std::string_view COLUMNS =
    "id, type, level, grid_x, grid_z, rotation, upgrade_started_at, upgrade_ends_at, pending, accrued_at";

Row read(const Statement& st) {
  Row r;
  r.id = st.col_text(0);
  r.type = st.col_text(1);
  r.level = st.col_int(2);
  r.x = static_cast<int>(st.col_int(3));
  r.z = static_cast<int>(st.col_int(4));
  r.rotation = static_cast<int>(st.col_int(5));
  r.started = st.col_int(6);
  r.ends = st.col_int(7);
  r.pending = st.col_real(8);
  r.accrued_at = st.col_int(9);
  return r;
}

std::vector<Row> rows(Ctx& ctx, const std::string& player) {
  auto st = ctx.db.query("SELECT " + std::string(COLUMNS) +
                         " FROM buildings WHERE player_id = ? ORDER BY rowid");
  st.bind_all(player);
  std::vector<Row> out;
  while (st.step()) out.push_back(read(st));
  return out;
}

Row own(Ctx& ctx, const std::string& id) {
  auto st = ctx.db.query("SELECT " + std::string(COLUMNS) +
                         " FROM buildings WHERE id = ? AND player_id = ?");
  st.bind_all(id, ctx.player);
  if (!st.step()) throw ApiError::not_found("Unknown building " + id);
  return read(st);
}

const eng::Json& def_of(Ctx& ctx, std::string_view type) {
  const auto* def = ctx.cat.building(type);
  if (!def) throw ApiError::bad_request("Unknown building type " + std::string(type));
  return *def;
}

std::string produces(const eng::Json& def) { return eng::js::get_text(def, "produces"); }

// The stored amount brought forward to `t`, limited by the storage of the level.
double pending_at(Ctx& ctx, const std::string& player, const Row& r, std::int64_t t) {
  const auto* def = ctx.cat.building(r.type);
  if (!def) return 0;
  auto res = produces(*def);
  if (res.empty() || r.level <= 0) return r.pending;
  double rate = Buildings::hourly_rate(ctx, player, res, r.level);
  double cap = rate * rules::STORAGE_HOURS;
  double grown = r.pending + rate * static_cast<double>(std::max<std::int64_t>(0, t - r.accrued_at)) /
                                 static_cast<double>(rules::HOUR);
  return std::min(cap, std::max(r.pending, grown));
}

void check_site(Ctx& ctx, const std::string& player, const eng::Json& def, int x, int z,
                int rotation, const std::string& except_id) {
  auto fp = Footprint::of(def, x, z, rotation);
  if (!fp.within(rules::CAMPUS_MIN, rules::CAMPUS_MIN, rules::CAMPUS_MAX, rules::CAMPUS_MAX)) {
    throw ApiError::conflict("That spot lies outside the campus");
  }
  for (const auto& other : rows(ctx, player)) {
    if (other.id == except_id) continue;
    const auto* odef = ctx.cat.building(other.type);
    if (!odef) continue;
    if (fp.overlaps(Footprint::of(*odef, other.x, other.z, other.rotation))) {
      throw ApiError::conflict("That spot is taken by another building");
    }
  }
}

eng::JsonObject record(Ctx& ctx, const std::string& player, const Row& r) {
  eng::JsonObject o;
  o["id"] = r.id;
  o["type"] = r.type;
  o["level"] = r.level;
  o["gridX"] = r.x;
  o["gridZ"] = r.z;
  o["rotation"] = r.rotation;
  o["upgradeStartedAt"] = r.started;
  o["upgradeEndsAt"] = r.ends;
  const auto* def = ctx.cat.building(r.type);
  auto res = def ? produces(*def) : std::string();
  if (res.empty()) {
    o["pendingResource"] = eng::JsonObject{};
  } else {
    o["pendingResource"] = eng::JsonObject{
        {"type", res}, {"amount", static_cast<std::int64_t>(std::floor(pending_at(ctx, player, r, ctx.now)))}};
  }
  if (def) o["maxLevel"] = eng::js::get_int(*def, "max_level", 1);
  return o;
}

int rotation_of(const Body& body) { return static_cast<int>(body.opt_integer("rotation", 0, 0, 3)); }

}  // namespace

Amounts Buildings::upgrade_cost(const eng::Json& def, std::int64_t level) {
  const eng::Json* base = eng::js::find(def, "base_cost");
  return Amounts::from_json(base ? *base : eng::Json(),
                            std::pow(rules::COST_GROWTH, static_cast<double>(level)));
}

std::int64_t Buildings::upgrade_time_ms(const eng::Json& def, std::int64_t level) {
  double sec = eng::js::get_real(def, "base_time_sec", 60) *
               std::pow(rules::TIME_GROWTH, static_cast<double>(level));
  return static_cast<std::int64_t>(std::llround(sec * static_cast<double>(rules::SECOND)));
}

double Buildings::hourly_rate(Ctx& ctx, const std::string& player, std::string_view resource,
                              std::int64_t level) {
  double base = resource == "budget"     ? rules::RATE_BUDGET
                : resource == "medicine" ? rules::RATE_MEDICINE
                : resource == "energy"   ? rules::RATE_ENERGY
                : resource == "research" ? rules::RATE_RESEARCH
                                         : 0.0;
  double buff = resource == "budget"     ? Research::buff(ctx, player, "budget_rate")
                : resource == "research" ? Research::buff(ctx, player, "research_rate")
                                         : 0.0;
  return base * static_cast<double>(level) * (1.0 + buff);
}

void Buildings::insert(Ctx& ctx, const std::string& player, const std::string& type,
                       std::int64_t level, int x, int z, int rotation) {
  ctx.db.run(
      "INSERT INTO buildings(id, player_id, type, level, grid_x, grid_z, rotation, accrued_at) "
      "VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
      Ctx::new_id("b"), player, type, level, x, z, rotation, ctx.now);
}

eng::JsonArray Buildings::to_json(Ctx& ctx, const std::string& player) {
  eng::JsonArray out;
  for (const auto& r : rows(ctx, player)) out.push_back(record(ctx, player, r));
  return out;
}

bool Buildings::settle(Ctx& ctx, const std::string& player) {
  auto st = ctx.db.query("SELECT " + std::string(COLUMNS) +
                         " FROM buildings WHERE player_id = ? AND upgrade_ends_at > 0 AND "
                         "upgrade_ends_at <= ? ORDER BY upgrade_ends_at");
  st.bind_all(player, ctx.now);
  std::vector<Row> due;
  while (st.step()) due.push_back(read(st));
  for (const auto& r : due) {
    // Production up to the end runs at the old level; the new level counts from then on.
    double pending = pending_at(ctx, player, r, r.ends);
    ctx.db.run(
        "UPDATE buildings SET level = level + 1, upgrade_started_at = 0, upgrade_ends_at = 0, "
        "pending = ?, accrued_at = ? WHERE id = ?",
        pending, r.ends, r.id);
    Timers::finished(ctx, player, "t_" + r.id);
    const auto* def = ctx.cat.building(r.type);
    if (def && eng::js::get_text(*def, "id") == "hq") {
      ctx.db.run("UPDATE players SET hq_level = ? WHERE id = ?", r.level + 1, player);
    }
  }
  return !due.empty();
}

std::int64_t Buildings::level_of(Ctx& ctx, const std::string& player, std::string_view type) {
  const auto* want = ctx.cat.building(type);
  std::int64_t best = 0;
  for (const auto& r : rows(ctx, player)) {
    if (ctx.cat.building(r.type) == want) best = std::max(best, r.level);
  }
  return best;
}

std::int64_t Buildings::total_level(Ctx& ctx, const std::string& player, std::string_view type) {
  const auto* want = ctx.cat.building(type);
  std::int64_t sum = 0;
  for (const auto& r : rows(ctx, player)) {
    if (ctx.cat.building(r.type) == want) sum += r.level;
  }
  return sum;
}

void Buildings::add_routes(Router& router) {
  router.post("buildings/build", [](Ctx& ctx, const Request& req) {
    Body body(req.body);
    auto type = body.id("type");
    const auto& def = def_of(ctx, type);
    int x = static_cast<int>(body.integer("gridX", -1000, 1000));
    int z = static_cast<int>(body.integer("gridZ", -1000, 1000));
    int rot = rotation_of(body);
    std::string canonical = eng::js::get_text(def, "id");
    std::int64_t same = 0;
    for (const auto& r : rows(ctx, ctx.player)) {
      if (ctx.cat.building(r.type) == &def) ++same;
    }
    std::int64_t limit = canonical == "hq" ? 1 : rules::MAX_SAME_BUILDING;
    if (same >= limit) {
      throw ApiError::conflict("The campus already has " + std::to_string(same) + " of " + canonical);
    }
    check_site(ctx, ctx.player, def, x, z, rot, {});
    Wallet(ctx, ctx.player).pay(upgrade_cost(def, 0));
    std::string id = Ctx::new_id("b");
    ctx.db.run(
        "INSERT INTO buildings(id, player_id, type, level, grid_x, grid_z, rotation, "
        "upgrade_started_at, upgrade_ends_at, accrued_at) VALUES(?, ?, ?, 0, ?, ?, ?, ?, ?, ?)",
        id, ctx.player, type, x, z, rot, ctx.now, ctx.now + upgrade_time_ms(def, 0), ctx.now);
    return eng::Json(eng::JsonObject{{"building", record(ctx, ctx.player, own(ctx, id))}});
  });

  router.post("buildings/:id/move", [](Ctx& ctx, const Request& req) {
    auto r = own(ctx, req.id_param(0));
    Body body(req.body);
    int x = static_cast<int>(body.integer("gridX", -1000, 1000));
    int z = static_cast<int>(body.integer("gridZ", -1000, 1000));
    int rot = rotation_of(body);
    check_site(ctx, ctx.player, def_of(ctx, r.type), x, z, rot, r.id);
    ctx.db.run("UPDATE buildings SET grid_x = ?, grid_z = ?, rotation = ? WHERE id = ?", x, z, rot, r.id);
    return eng::Json(eng::JsonObject{{"building", record(ctx, ctx.player, own(ctx, r.id))}});
  });

  router.post("buildings/:id/upgrade", [](Ctx& ctx, const Request& req) {
    auto r = own(ctx, req.id_param(0));
    const auto& def = def_of(ctx, r.type);
    if (r.ends > 0) throw ApiError::conflict("This building is already being upgraded");
    auto max_level = eng::js::get_int(def, "max_level", 1);
    if (r.level >= max_level) throw ApiError::conflict("This building is at its maximum level");
    if (eng::js::get_text(def, "id") != "hq") {
      auto hq = level_of(ctx, ctx.player, "hq");
      if (r.level + 1 > hq) {
        throw ApiError::conflict("Upgrade the headquarters to level " + std::to_string(r.level + 1) +
                                 " first");
      }
    }
    Wallet(ctx, ctx.player).pay(upgrade_cost(def, r.level));
    // Bank what was produced so far before the timer starts.
    ctx.db.run(
        "UPDATE buildings SET pending = ?, accrued_at = ?, upgrade_started_at = ?, upgrade_ends_at = ? "
        "WHERE id = ?",
        pending_at(ctx, ctx.player, r, ctx.now), ctx.now, ctx.now,
        ctx.now + upgrade_time_ms(def, r.level), r.id);
    return eng::Json(eng::JsonObject{{"building", record(ctx, ctx.player, own(ctx, r.id))}});
  });

  router.post("buildings/:id/collect", [](Ctx& ctx, const Request& req) {
    auto r = own(ctx, req.id_param(0));
    const auto& def = def_of(ctx, r.type);
    auto res = produces(def);
    if (res.empty()) throw ApiError::conflict("This building produces nothing to collect");
    double pending = pending_at(ctx, ctx.player, r, ctx.now);
    auto amount = static_cast<std::int64_t>(std::floor(pending));
    if (amount < 1) throw ApiError::conflict("Nothing to collect yet");
    ctx.db.run("UPDATE buildings SET pending = ?, accrued_at = ? WHERE id = ?",
               pending - static_cast<double>(amount), ctx.now, r.id);
    Wallet(ctx, ctx.player).add(Amounts{{res, amount}});
    Stats::bump(ctx, ctx.player, "collect");
    Stats::bump(ctx, ctx.player, "daily_collect");
    return eng::Json(eng::JsonObject{{"collected", eng::JsonObject{{"type", res}, {"amount", amount}}},
                                     {"building", record(ctx, ctx.player, own(ctx, r.id))}});
  });

  router.post("buildings/:id/speedup", [](Ctx& ctx, const Request& req) {
    auto r = own(ctx, req.id_param(0));
    auto result = Speedups::apply(ctx, ctx.player, "t_" + r.id, Body(req.body));
    return eng::Json(eng::JsonObject{{"speedup", std::move(result)},
                                     {"building", record(ctx, ctx.player, own(ctx, r.id))}});
  });
}

}  // namespace srv
