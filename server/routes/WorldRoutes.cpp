/*
 * Shows the map and sends marches, scouts and rallies out on it. The map is a plain read steered
 * by the query; the others parse a body, let the rules commit the units, and answer with the new
 * march or rally. Where units are sent along, the units payload is read again and added, so the
 * client sees what is left at home.
 */
#include "server/api/Body.hpp"
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/routes/ApiRoutes.hpp"
#include "server/rules/Marches.hpp"
#include "server/rules/Rallies.hpp"
#include "server/rules/World.hpp"

namespace srv::routes {
namespace {

// Create and join answer alike: the rally's record, plus the units payload read after the rules
// have taken the units for it.
Outcome<eng::Json> rally_answer(Ctx& ctx, const Outcome<RallyRow>& r) {
  if (!r) return r.refusal();
  return eng::JsonObject{{"rally", Rallies::record(ctx, *r)}, {"units", Units::payload(ctx, ctx.player)}};
}

}  // namespace

void world(Router& router) {
  router.get("world/map", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    // Query values come back as separate outcomes, unlike body fields, so each is checked before
    // the next is read and the first bad one is reported. Without a query the map is centred on
    // 20, 20 with radius 25.
    auto cx = req.query_int("cx", 20, -1000, 1000);
    if (!cx) return cx.refusal();
    auto cy = req.query_int("cy", 20, -1000, 1000);
    if (!cy) return cy.refusal();
    auto radius = req.query_int("radius", 25, 1, 100);
    if (!radius) return radius.refusal();
    return World::map(ctx, *cx, *cy, *radius);
  });

  router.post("world/march", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    Body body(req.body);
    // A march without a type is a "pve" one; the text is passed to the rules without being matched
    // here.
    auto type = body.opt_text("type", "pve", 32);
    auto target = body.id("targetId");
    const auto& units = body.object("units", true);
    const auto& heroes = body.array("heroIds", false);
    // One check covers the four reads above, and none of their values may be used before it.
    if (body.refusal()) return *body.refusal();
    auto id = Marches::send(ctx, {.type = type, .target_id = target, .units = units, .hero_ids = heroes});
    if (!id) return id.refusal();
    // The rules return only the new march's id, so the record is looked up by it.
    return eng::JsonObject{{"march", Marches::record(ctx, *id)}, {"units", Units::payload(ctx, ctx.player)}};
  });

  router.post("world/scout", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    Body body(req.body);
    auto target = body.id("targetId");
    if (body.refusal()) return *body.refusal();
    auto id = Marches::scout(ctx, target);
    if (!id) return id.refusal();
    // A scout request names no units, so the answer leaves the units payload out.
    return eng::JsonObject{{"march", Marches::record(ctx, *id)}};
  });

  router.post("world/rally/create", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    Body body(req.body);
    auto target = body.id("targetId");
    const auto& units = body.object("units", true);
    const auto& heroes = body.array("heroIds", false);
    if (body.refusal()) return *body.refusal();
    return rally_answer(ctx, Rallies::create(ctx, target, units, heroes));
  });

  router.post("world/rally/:id/join", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    Body body(req.body);
    const auto& units = body.object("units", false);
    const auto& heroes = body.array("heroIds", false);
    if (body.refusal()) return *body.refusal();
    // The rally comes from the path and the units from the body, so a join needs no target.
    return rally_answer(ctx, Rallies::join(ctx, req.param(0), units, heroes));
  });
}

}  // namespace srv::routes
