#include "server/rules/Units.hpp"

#include "server/api/ApiError.hpp"
#include "server/api/Body.hpp"
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/rules/Buildings.hpp"
#include "server/rules/Catalog.hpp"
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

constexpr std::int64_t MAX_BATCH = 10000;

// Buildings a unit type needs before it can be trained.
std::string required_building(std::string_view unit) {
  if (unit == "ambulance") return "ambulance_bay";
  if (unit == "air_ambulance") return "helipad";
  if (unit == "cbrn_unit") return "quarantine_wing";
  return {};
}

std::int64_t required_level(std::string_view unit) { return unit == "cbrn_unit" ? 2 : 1; }

eng::JsonArray queue(Ctx& ctx, const std::string& player, std::string_view kind) {
  eng::JsonArray out;
  auto st = ctx.db.query(
      "SELECT id, unit, quantity, started_at, ends_at FROM unit_queue "
      "WHERE player_id = ? AND kind = ? ORDER BY ends_at");
  st.bind_all(player, kind);
  while (st.step()) {
    out.push_back(eng::JsonObject{{"id", st.col_text(0)},
                                  {"unitType", st.col_text(1)},
                                  {"quantity", st.col_int(2)},
                                  {"startedAt", st.col_int(3)},
                                  {"endsAt", st.col_int(4)}});
  }
  return out;
}

std::int64_t queue_end(Ctx& ctx, const std::string& player, std::string_view kind) {
  return ctx.db.one_int("SELECT MAX(ends_at) FROM unit_queue WHERE player_id = ? AND kind = ?", player, kind)
      .value_or(0);
}

std::int64_t wounded_total(Ctx& ctx, const std::string& player) {
  return ctx.db.one_int("SELECT COALESCE(SUM(wounded), 0) FROM units WHERE player_id = ?", player).value_or(0);
}

// Unit counts as sent ({unit or alias: count}), aliases merged and zeros dropped; 400 for an
// unknown unit, a bad count, or nothing left (then with `none_message`).
Units::Counts requested(const Catalog& cat, const eng::JsonObject& units, std::string_view none_message) {
  Units::Counts out;
  for (const auto& kv : units) {
    std::string_view key(kv.key().data(), kv.key().size());
    auto unit = Units::resolve(cat, key);
    if (unit.empty()) throw ApiError::bad_request("Unknown unit type " + std::string(key));
    auto n = Body::whole(kv.value(), 0, 1'000'000);
    if (!n) throw ApiError::bad_request("Unit counts must be whole numbers from 0 to 1000000");
    out[unit] += *n;
  }
  std::erase_if(out, [](const auto& kv) { return kv.second == 0; });
  if (out.empty()) throw ApiError::bad_request(std::string(none_message));
  return out;
}

}  // namespace

std::string Units::resolve(const Catalog& cat, std::string_view key) {
  const auto* def = cat.unit(key);
  return def ? eng::js::get_text(*def, "id") : std::string();
}

std::int64_t Units::count(Ctx& ctx, const std::string& player, const std::string& unit) {
  return ctx.db.one_int("SELECT count FROM units WHERE player_id = ? AND unit = ?", player, unit).value_or(0);
}

void Units::add(Ctx& ctx, const std::string& player, const Counts& counts) {
  for (const auto& [unit, n] : counts) {
    if (n == 0) continue;
    ctx.db.run(
        "INSERT INTO units(player_id, unit, count, wounded) VALUES(?, ?, ?, 0) "
        "ON CONFLICT(player_id, unit) DO UPDATE SET count = count + excluded.count",
        player, unit, n);
  }
  if (player != ctx.player) ctx.touched.insert(player);
}

void Units::take(Ctx& ctx, const std::string& player, const Counts& counts) {
  for (const auto& [unit, n] : counts) {
    if (n <= 0) continue;
    auto have = count(ctx, player, unit);
    if (have < n) {
      throw ApiError::conflict("Not enough " + unit + ": " + std::to_string(n) + " needed, " +
                               std::to_string(have) + " at home");
    }
  }
  for (const auto& [unit, n] : counts) {
    if (n > 0) ctx.db.run("UPDATE units SET count = count - ? WHERE player_id = ? AND unit = ?", n, player, unit);
  }
}

std::int64_t Units::hospital_capacity(Ctx& ctx, const std::string& player) {
  double beds = static_cast<double>(rules::BASE_HOSPITAL +
                                    rules::HOSPITAL_PER_ICU_LEVEL * Buildings::total_level(ctx, player, "icu_wing"));
  return static_cast<std::int64_t>(std::floor(beds * (1.0 + Research::buff(ctx, player, "hospital_capacity"))));
}

std::int64_t Units::add_wounded(Ctx& ctx, const std::string& player, const Counts& counts) {
  std::int64_t free = std::max<std::int64_t>(0, hospital_capacity(ctx, player) - wounded_total(ctx, player));
  std::int64_t lost = 0;
  for (const auto& [unit, n] : counts) {
    if (n <= 0) continue;
    auto beds = std::min(free, n);
    free -= beds;
    lost += n - beds;
    if (beds > 0) {
      ctx.db.run(
          "INSERT INTO units(player_id, unit, count, wounded) VALUES(?, ?, 0, ?) "
          "ON CONFLICT(player_id, unit) DO UPDATE SET wounded = wounded + excluded.wounded",
          player, unit, beds);
    }
  }
  if (player != ctx.player) ctx.touched.insert(player);
  return lost;
}

Units::Counts Units::selection(Ctx& ctx, const std::string& player, const eng::JsonObject& units) {
  auto out = requested(ctx.cat, units, "Send at least one unit");
  for (const auto& [unit, n] : out) {
    auto have = count(ctx, player, unit);
    if (have < n) {
      throw ApiError::conflict("Not enough " + unit + ": " + std::to_string(n) + " needed, " +
                               std::to_string(have) + " at home");
    }
  }
  return out;
}

double Units::power_of(const Catalog& cat, const Counts& counts) {
  double sum = 0;
  for (const auto& [unit, n] : counts) {
    const auto* def = cat.unit(unit);
    if (def) sum += eng::js::get_real(*def, "power") * static_cast<double>(n);
  }
  return sum;
}

std::int64_t Units::slowest_speed(const Catalog& cat, const Counts& counts) {
  std::int64_t slowest = 0;
  for (const auto& [unit, n] : counts) {
    const auto* def = cat.unit(unit);
    if (!def || n <= 0) continue;
    auto speed = std::max<std::int64_t>(1, eng::js::get_int(*def, "speed", 60));
    slowest = slowest == 0 ? speed : std::min(slowest, speed);
  }
  return slowest == 0 ? 60 : slowest;
}

eng::JsonObject Units::to_json(const Counts& counts) {
  eng::JsonObject o;
  for (const auto& [unit, n] : counts) o[unit] = n;
  return o;
}

Units::Counts Units::from_json(const Catalog& cat, const eng::Json& obj) {
  Counts out;
  if (!obj.is_object()) return out;
  for (const auto& kv : obj.get_object()) {
    auto unit = resolve(cat, std::string_view(kv.key().data(), kv.key().size()));
    if (!unit.empty()) out[unit] += eng::js::to_int(kv.value());
  }
  return out;
}

eng::JsonObject Units::payload(Ctx& ctx, const std::string& player) {
  eng::JsonObject counts, wounded;
  for (const auto& rec : ctx.cat.units()) {
    auto id = eng::js::get_text(rec, "id");
    counts[id] = 0;
    wounded[id] = 0;
  }
  auto st = ctx.db.query("SELECT unit, count, wounded FROM units WHERE player_id = ?");
  st.bind_all(player);
  while (st.step()) {
    counts[st.col_text(0)] = st.col_int(1);
    wounded[st.col_text(0)] = st.col_int(2);
  }
  return eng::JsonObject{{"counts", std::move(counts)},
                         {"wounded", std::move(wounded)},
                         {"hospitalCapacity", hospital_capacity(ctx, player)},
                         {"trainingQueue", queue(ctx, player, "training")},
                         {"healingQueue", queue(ctx, player, "healing")}};
}

bool Units::settle(Ctx& ctx, const std::string& player) {
  auto st = ctx.db.query(
      "SELECT id, kind, unit, quantity FROM unit_queue WHERE player_id = ? AND ends_at <= ? ORDER BY ends_at");
  st.bind_all(player, ctx.now);
  struct Done {
    std::string id, kind, unit;
    std::int64_t quantity;
  };
  std::vector<Done> due;
  while (st.step()) due.push_back({st.col_text(0), st.col_text(1), st.col_text(2), st.col_int(3)});
  for (const auto& d : due) {
    add(ctx, player, Counts{{d.unit, d.quantity}});
    if (d.kind == "training") Stats::bump(ctx, player, "trained", d.quantity);
    ctx.db.run("DELETE FROM unit_queue WHERE id = ?", d.id);
    Timers::finished(ctx, player, "t_" + d.id);
  }
  return !due.empty();
}

void Units::add_routes(Router& router) {
  router.post("units/train", [](Ctx& ctx, const Request& req) {
    Body body(req.body);
    auto type = body.id("unitType");
    auto unit = resolve(ctx.cat, type);
    if (unit.empty()) throw ApiError::bad_request("Unknown unit type " + type);
    auto quantity = body.integer("quantity", 1, MAX_BATCH);
    const auto& def = *ctx.cat.unit(unit);
    auto needs = required_building(unit);
    if (!needs.empty() && Buildings::level_of(ctx, ctx.player, needs) < required_level(unit)) {
      throw ApiError::conflict("Training " + unit + " needs " + needs + " at level " +
                               std::to_string(required_level(unit)));
    }
    if (ctx.db.one_int("SELECT COUNT(*) FROM unit_queue WHERE player_id = ? AND kind = 'training'", ctx.player)
            .value_or(0) >= rules::TRAIN_QUEUE_MAX) {
      throw ApiError::conflict("The training queue is full");
    }
    const eng::Json* cost = eng::js::find(def, "train_cost");
    Wallet(ctx, ctx.player).pay(Amounts::from_json(cost ? *cost : eng::Json(), static_cast<double>(quantity)));
    double per_unit = eng::js::get_real(def, "train_time_sec", 5) * (1.0 - Research::buff(ctx, ctx.player, "train_speed"));
    auto duration = static_cast<std::int64_t>(std::llround(std::max(0.1, per_unit) * static_cast<double>(quantity) *
                                                           static_cast<double>(rules::SECOND)));
    auto start = std::max(ctx.now, queue_end(ctx, ctx.player, "training"));
    ctx.db.run(
        "INSERT INTO unit_queue(id, player_id, kind, unit, quantity, started_at, ends_at) "
        "VALUES(?, ?, 'training', ?, ?, ?, ?)",
        Ctx::new_id("tq"), ctx.player, unit, quantity, start, start + duration);
    return eng::Json(eng::JsonObject{{"units", payload(ctx, ctx.player)}});
  });

  router.post("units/heal", [](Ctx& ctx, const Request& req) {
    auto wanted =
        requested(ctx.cat, Body(req.body).object("units", true), "Name at least one wounded unit to heal");
    Amounts cost;
    for (const auto& [unit, n] : wanted) {
      auto have = ctx.db.one_int("SELECT wounded FROM units WHERE player_id = ? AND unit = ?", ctx.player, unit)
                      .value_or(0);
      if (have < n) {
        throw ApiError::conflict("Only " + std::to_string(have) + " wounded " + unit + " to heal");
      }
      const eng::Json* hc = eng::js::find(*ctx.cat.unit(unit), "heal_cost");
      cost.add(Amounts::from_json(hc ? *hc : eng::Json(), static_cast<double>(n)));
    }
    Wallet(ctx, ctx.player).pay(cost);
    double speed = 1.0 - Research::buff(ctx, ctx.player, "healing_speed");
    auto start = std::max(ctx.now, queue_end(ctx, ctx.player, "healing"));
    for (const auto& [unit, n] : wanted) {
      ctx.db.run("UPDATE units SET wounded = wounded - ? WHERE player_id = ? AND unit = ?", n, ctx.player, unit);
      double per_unit = eng::js::get_real(*ctx.cat.unit(unit), "train_time_sec", 5) / 2.0 * std::max(0.1, speed);
      auto duration = static_cast<std::int64_t>(
          std::llround(per_unit * static_cast<double>(n) * static_cast<double>(rules::SECOND)));
      ctx.db.run(
          "INSERT INTO unit_queue(id, player_id, kind, unit, quantity, started_at, ends_at) "
          "VALUES(?, ?, 'healing', ?, ?, ?, ?)",
          Ctx::new_id("hl"), ctx.player, unit, n, start, start + duration);
      start += duration;
    }
    return eng::Json(eng::JsonObject{{"units", payload(ctx, ctx.player)}});
  });

  router.post("units/speedup", [](Ctx& ctx, const Request& req) {
    Body body(req.body);
    auto queue_id = body.id("queueId");
    auto kind = body.opt_text("queueType", "training", 16);
    if (kind != "training" && kind != "healing") {
      throw ApiError::bad_request("\"queueType\" must be training or healing");
    }
    if (!ctx.db.one_int("SELECT 1 FROM unit_queue WHERE id = ? AND player_id = ? AND kind = ?", queue_id,
                        ctx.player, kind)) {
      throw ApiError::not_found("Unknown " + kind + " queue entry " + queue_id);
    }
    auto result = Speedups::apply(ctx, ctx.player, "t_" + queue_id, body);
    return eng::Json(eng::JsonObject{{"speedup", std::move(result)}, {"units", payload(ctx, ctx.player)}});
  });
}

}  // namespace srv
