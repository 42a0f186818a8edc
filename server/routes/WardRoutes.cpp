/*
 * Runs the quarantine ward: admitting and classifying patients, claiming the grant, upkeep, and
 * starting or suppressing a code blue. The handlers share one shape: read the body if there is
 * one, return its refusal, call the rules, then answer with the ward as it stands afterwards. Two
 * helpers build that answer, and handlers with results of their own add them to it.
 */
#include "server/api/Body.hpp"
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/routes/ApiRoutes.hpp"
#include "server/rules/Quarantine.hpp"

namespace srv::routes {
namespace {

// Returns a bare object rather than an outcome, so a handler can still add keys to it before
// answering.
eng::JsonObject ward(Ctx& ctx) { return eng::JsonObject{{"quarantine", Quarantine::to_json(ctx, ctx.player)}}; }

// The call to the rules is an argument and has finished before this runs, so the ward it reads
// includes the change.
Outcome<eng::Json> ward_answer(Ctx& ctx, const Outcome<>& done) {
  if (!done) return done.refusal();
  return ward(ctx);
}

}  // namespace

void quarantine(Router& router) {
  router.post("quarantine/admit",
              [](Ctx& ctx, const Request&) -> Outcome<eng::Json> { return ward_answer(ctx, Quarantine::admit(ctx)); });

  router.post("quarantine/classify", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    Body body(req.body);
    auto id = body.id("patientId");
    // Risk tiers run from 1 to 4; 0 or 5 is refused by the body and never reaches the rules.
    auto tier = body.integer("riskTier", 1, 4);
    if (body.refusal()) return *body.refusal();
    auto c = Quarantine::classify(ctx, id, tier);
    if (!c) return c.refusal();
    return eng::JsonObject{
        {"rewards", c->rewards.to_json()}, {"outcome", c->outcome}, {"quarantine", Quarantine::to_json(ctx, ctx.player)}};
  });

  router.post("quarantine/claim-grant", [](Ctx& ctx, const Request&) -> Outcome<eng::Json> {
    auto grant = Quarantine::claim_grant(ctx);
    if (!grant) return grant.refusal();
    // Built after the claim so that it shows the ward with the grant taken; the grant itself is
    // then added under "granted".
    auto out = ward(ctx);
    out["granted"] = grant->to_json();
    return out;
  });

  router.post("quarantine/maintain", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    Body body(req.body);
    auto action = body.text("action", 1, 32);
    if (body.refusal()) return *body.refusal();
    return ward_answer(ctx, Quarantine::maintain(ctx, action));
  });

  router.post("quarantine/code-blue/trigger", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    Body body(req.body);
    auto reason = body.opt_text("reason", Quarantine::DEFAULT_REASON, 120);
    if (body.refusal()) return *body.refusal();
    // Triggering gives no outcome to check, so once the body is accepted the answer is the ward
    // itself.
    Quarantine::trigger_code_blue(ctx, reason);
    return ward(ctx);
  });

  router.post("quarantine/code-blue/suppress", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    Body body(req.body);
    // Without a heroId the chief hero is sent. The fallback is applied before the refusal check,
    // so the value counts only once that check has passed.
    auto hero = body.opt_id("heroId").value_or("hero_chief");
    if (body.refusal()) return *body.refusal();
    return ward_answer(ctx, Quarantine::suppress_code_blue(ctx, hero));
  });
}

}  // namespace srv::routes
