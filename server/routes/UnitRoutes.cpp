/*
 * Trains, heals and speeds up units for the calling player. Each handler reads its body, stops at
 * a refusal, calls the rules and answers with the units payload read afterwards. Train and heal
 * share one helper for that, while speedup has a result of its own to add.
 */
#include "server/api/Body.hpp"
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/routes/ApiRoutes.hpp"
#include "server/routes/Inputs.hpp"
#include "server/rules/Units.hpp"

namespace srv::routes {
namespace {

// The largest quantity one training request may ask for; a larger one is turned down before the
// rules are called.
constexpr std::int64_t MAX_BATCH = 10000;

// The outcome carries no value, only success or a refusal, so the payload is read from the store's
// current state once the rules have run.
Outcome<eng::Json> unit_answer(Ctx& ctx, const Outcome<>& done) {
  if (!done) return done.refusal();
  return eng::JsonObject{{"units", Units::payload(ctx, ctx.player)}};
}

}  // namespace

void units(Router& router) {
  router.post("units/train", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    Body body(req.body);
    auto type = body.id("unitType");
    auto quantity = body.integer("quantity", 1, MAX_BATCH);
    if (body.refusal()) return *body.refusal();
    return unit_answer(ctx, Units::train(ctx, type, quantity));
  });

  router.post("units/heal", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    Body body(req.body);
    // Bound by reference, not copied; body and req both outlive the call that uses it.
    const auto& wanted = body.object("units", true);
    if (body.refusal()) return *body.refusal();
    return unit_answer(ctx, Units::heal(ctx, wanted));
  });

  router.post("units/speedup", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    Body body(req.body);
    auto queue_id = body.id("queueId");
    // A request that names no queue type means the training queue. The text is not matched against
    // known kinds here but passed on to the rules.
    auto kind = body.opt_text("queueType", "training", 16);
    auto choice = inputs::speedup(body);
    if (body.refusal()) return *body.refusal();
    auto sped = Units::speedup(ctx, queue_id, kind, choice);
    if (!sped) return sped.refusal();
    return eng::JsonObject{{"speedup", std::move(*sped)}, {"units", Units::payload(ctx, ctx.player)}};
  });
}

}  // namespace srv::routes
