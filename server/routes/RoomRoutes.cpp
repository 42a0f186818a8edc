/*
 * Places, moves, upgrades and speeds up rooms. Build and move parse a spot from the body, call the
 * rules and answer with the room's record through a shared helper; upgrade and speedup come from
 * the template that areas with timers share.
 */
#include "server/api/Body.hpp"
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/routes/ApiRoutes.hpp"
#include "server/routes/Inputs.hpp"
#include "server/routes/UpgradeRoutes.hpp"
#include "server/rules/Rooms.hpp"
#include "server/rules/Rules.hpp"

namespace srv::routes {
namespace {

// Reads the floor, 1 when left out, and the cell. A bad value is only noted in the body, so the
// caller must check body.refusal() before using the spot.
Rooms::Spot room_spot(Body& body) {
  auto floor = static_cast<int>(body.opt_integer("floor", 1, 1, rules::FLOORS));
  auto c = inputs::cell(body);
  return {floor, c.x, c.z, c.rotation};
}

// Takes the rules' outcome directly, so build and move can pass their call straight in and a
// refusal goes through untouched.
Outcome<eng::Json> room_answer(Ctx& ctx, const Outcome<RoomRow>& r) {
  if (!r) return r.refusal();
  return eng::JsonObject{{"room", Rooms::record(ctx, *r)}};
}

}  // namespace

void rooms(Router& router) {
  router.post("rooms/build", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    Body body(req.body);
    auto type = body.id("type");
    auto where = room_spot(body);
    if (body.refusal()) return *body.refusal();
    return room_answer(ctx, Rooms::build(ctx, type, where));
  });

  router.post("rooms/:id/move", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    Body body(req.body);
    auto where = room_spot(body);
    if (body.refusal()) return *body.refusal();
    return room_answer(ctx, Rooms::move(ctx, req.param(0), where));
  });

  // Adds "rooms/:id/upgrade" and "rooms/:id/speedup", which answer with the record under "room".
  upgrade_routes<Rooms>(router, "rooms", "room");
}

}  // namespace srv::routes
