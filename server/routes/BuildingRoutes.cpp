/*
 * Registers the routes to build, move and collect from buildings, and adds the upgrade routes
 * through a template shared with other areas. Handlers turn the request into arguments for
 * Buildings and answer with the record of the row it returns.
 */
#include "server/api/Body.hpp"
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/routes/ApiRoutes.hpp"
#include "server/routes/Inputs.hpp"
#include "server/routes/UpgradeRoutes.hpp"
#include "server/rules/Buildings.hpp"

namespace srv::routes {
namespace {

// Bad coordinates are not reported here but stay in the body as a refusal, so callers check
// body.refusal() before they use the spot.
Buildings::Spot building_spot(Body& body) {
  auto c = inputs::cell(body);
  return {c.x, c.z, c.rotation};
}

Outcome<eng::Json> building_answer(Ctx& ctx, const Outcome<BuildingRow>& b) {
  if (!b) return b.refusal();
  return eng::JsonObject{{"building", Buildings::record(ctx, *b)}};
}

}  // namespace

void buildings(Router& router) {
  router.post("buildings/build", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    Body body(req.body);
    auto type = body.id("type");
    auto where = building_spot(body);
    if (body.refusal()) return *body.refusal();
    return building_answer(ctx, Buildings::build(ctx, type, where));
  });

  router.post("buildings/:id/move", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    Body body(req.body);
    auto where = building_spot(body);
    if (body.refusal()) return *body.refusal();
    return building_answer(ctx, Buildings::move(ctx, req.param(0), where));
  });

  router.post("buildings/:id/collect", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    // The record below is made from the row that collect returns, so no second lookup is needed.
    auto c = Buildings::collect(ctx, req.param(0));
    if (!c) return c.refusal();
    return eng::JsonObject{{"collected", eng::JsonObject{{"type", c->resource}, {"amount", c->amount}}},
                           {"building", Buildings::record(ctx, c->building)}};
  });

  upgrade_routes<Buildings>(router, "buildings", "building");
}

}  // namespace srv::routes
