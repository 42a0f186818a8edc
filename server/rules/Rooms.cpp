#include "server/rules/Rooms.hpp"

#include "server/api/ApiError.hpp"
#include "server/api/Body.hpp"
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/rules/Buildings.hpp"
#include "server/rules/Catalog.hpp"
#include "server/rules/Grid.hpp"
#include "server/rules/Rules.hpp"
#include "server/rules/Speedups.hpp"
#include "server/rules/Timers.hpp"
#include "server/rules/Wallet.hpp"
#include "server/store/Database.hpp"

#include <vector>

namespace srv {
namespace {

struct Row {
  std::string id;
  std::string type;
  std::int64_t level = 0;
  int floor = 1, x = 0, y = 0, rotation = 0;
  std::int64_t started = 0, ends = 0;
};

constexpr std::string_view COLUMNS =
    "id, type, level, floor, grid_x, grid_z, rotation, upgrade_started_at, upgrade_ends_at";

Row read(const Statement& st) {
  Row r;
  r.id = st.col_text(0);
  r.type = st.col_text(1);
  r.level = st.col_int(2);
  r.floor = static_cast<int>(st.col_int(3));
  r.x = static_cast<int>(st.col_int(4));
  r.y = static_cast<int>(st.col_int(5));
  r.rotation = static_cast<int>(st.col_int(6));
  r.started = st.col_int(7);
  r.ends = st.col_int(8);
  return r;
}

std::vector<Row> rows(Ctx& ctx, const std::string& player) {
  auto st = ctx.db.query("SELECT " + std::string(COLUMNS) + " FROM rooms WHERE player_id = ? ORDER BY rowid");
  st.bind_all(player);
  std::vector<Row> out;
  while (st.step()) out.push_back(read(st));
  return out;
}

Row own(Ctx& ctx, const std::string& id) {
  auto st = ctx.db.query("SELECT " + std::string(COLUMNS) + " FROM rooms WHERE id = ? AND player_id = ?");
  st.bind_all(id, ctx.player);
  if (!st.step()) throw ApiError::not_found("Unknown room " + id);
  return read(st);
}

const eng::Json& def_of(Ctx& ctx, std::string_view type) {
  const auto* def = ctx.cat.room(type);
  if (!def) throw ApiError::bad_request("Unknown room type " + std::string(type));
  return *def;
}

void check_site(Ctx& ctx, const eng::Json& def, int floor, int x, int y, int rotation,
                const std::string& except_id) {
  auto fp = Footprint::of(def, x, y, rotation);
  if (!fp.within(0, 0, rules::ROOM_GRID_W - 1, rules::ROOM_GRID_H - 1)) {
    throw ApiError::conflict("The room does not fit inside the floor plan");
  }
  for (const auto& other : rows(ctx, ctx.player)) {
    if (other.id == except_id || other.floor != floor) continue;
    const auto* odef = ctx.cat.room(other.type);
    if (!odef) continue;
    if (fp.overlaps(Footprint::of(*odef, other.x, other.y, other.rotation))) {
      throw ApiError::conflict("That spot is taken by another room");
    }
  }
}

eng::JsonObject record(Ctx& ctx, const Row& r) {
  eng::JsonObject o;
  o["id"] = r.id;
  o["type"] = r.type;
  o["level"] = r.level;
  o["floor"] = r.floor;
  o["gridX"] = r.x;
  o["gridZ"] = r.y;
  o["rotation"] = r.rotation;
  o["upgradeStartedAt"] = r.started;
  o["upgradeEndsAt"] = r.ends;
  if (const auto* def = ctx.cat.room(r.type)) {
    // The footprint before rotation.
    auto size = Footprint::of(*def, 0, 0, 0);
    o["w"] = size.w;
    o["h"] = size.h;
    o["maxLevel"] = eng::js::get_int(*def, "max_level", 1);
  }
  return o;
}

struct Placement {
  int floor, x, y, rotation;
};

Placement placement(const Body& body) {
  return {static_cast<int>(body.opt_integer("floor", 1, 1, rules::FLOORS)),
          static_cast<int>(body.integer("gridX", -1000, 1000)),
          static_cast<int>(body.integer("gridZ", -1000, 1000)),
          static_cast<int>(body.opt_integer("rotation", 0, 0, 3))};
}

}  // namespace

void Rooms::insert(Ctx& ctx, const std::string& player, const std::string& type, std::int64_t level,
                   int floor, int gx, int gy, int rotation) {
  ctx.db.run(
      "INSERT INTO rooms(id, player_id, type, level, floor, grid_x, grid_z, rotation) "
      "VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
      Ctx::new_id("r"), player, type, level, floor, gx, gy, rotation);
}

eng::JsonArray Rooms::to_json(Ctx& ctx, const std::string& player) {
  eng::JsonArray out;
  for (const auto& r : rows(ctx, player)) out.push_back(record(ctx, r));
  return out;
}

bool Rooms::settle(Ctx& ctx, const std::string& player) {
  auto st = ctx.db.query(
      "SELECT id FROM rooms WHERE player_id = ? AND upgrade_ends_at > 0 AND upgrade_ends_at <= ?");
  st.bind_all(player, ctx.now);
  std::vector<std::string> due;
  while (st.step()) due.push_back(st.col_text(0));
  for (const auto& id : due) {
    ctx.db.run(
        "UPDATE rooms SET level = level + 1, upgrade_started_at = 0, upgrade_ends_at = 0 WHERE id = ?", id);
    Timers::finished(ctx, player, "t_" + id);
  }
  return !due.empty();
}

void Rooms::add_routes(Router& router) {
  router.post("rooms/build", [](Ctx& ctx, const Request& req) {
    Body body(req.body);
    auto type = body.id("type");
    const auto& def = def_of(ctx, type);
    auto p = placement(body);
    check_site(ctx, def, p.floor, p.x, p.y, p.rotation, {});
    Wallet(ctx, ctx.player).pay(Buildings::upgrade_cost(def, 0));
    std::string id = Ctx::new_id("r");
    ctx.db.run(
        "INSERT INTO rooms(id, player_id, type, level, floor, grid_x, grid_z, rotation, "
        "upgrade_started_at, upgrade_ends_at) VALUES(?, ?, ?, 0, ?, ?, ?, ?, ?, ?)",
        id, ctx.player, type, p.floor, p.x, p.y, p.rotation, ctx.now,
        ctx.now + Buildings::upgrade_time_ms(def, 0));
    return eng::Json(eng::JsonObject{{"room", record(ctx, own(ctx, id))}});
  });

  router.post("rooms/:id/move", [](Ctx& ctx, const Request& req) {
    auto r = own(ctx, req.id_param(0));
    auto p = placement(Body(req.body));
    check_site(ctx, def_of(ctx, r.type), p.floor, p.x, p.y, p.rotation, r.id);
    ctx.db.run("UPDATE rooms SET floor = ?, grid_x = ?, grid_z = ?, rotation = ? WHERE id = ?", p.floor,
               p.x, p.y, p.rotation, r.id);
    return eng::Json(eng::JsonObject{{"room", record(ctx, own(ctx, r.id))}});
  });

  router.post("rooms/:id/upgrade", [](Ctx& ctx, const Request& req) {
    auto r = own(ctx, req.id_param(0));
    const auto& def = def_of(ctx, r.type);
    if (r.ends > 0) throw ApiError::conflict("This room is already being upgraded");
    if (r.level >= eng::js::get_int(def, "max_level", 1)) {
      throw ApiError::conflict("This room is at its maximum level");
    }
    Wallet(ctx, ctx.player).pay(Buildings::upgrade_cost(def, r.level));
    ctx.db.run("UPDATE rooms SET upgrade_started_at = ?, upgrade_ends_at = ? WHERE id = ?", ctx.now,
               ctx.now + Buildings::upgrade_time_ms(def, r.level), r.id);
    return eng::Json(eng::JsonObject{{"room", record(ctx, own(ctx, r.id))}});
  });

  router.post("rooms/:id/speedup", [](Ctx& ctx, const Request& req) {
    auto r = own(ctx, req.id_param(0));
    auto result = Speedups::apply(ctx, ctx.player, "t_" + r.id, Body(req.body));
    return eng::Json(eng::JsonObject{{"speedup", std::move(result)}, {"room", record(ctx, own(ctx, r.id))}});
  });
}

}  // namespace srv
