/*
 * Starts a research or shortens a running one for the calling player, then answers with the
 * research state read after the change. Both handlers read the body in full, stop at its refusal,
 * and only then call the rules, whose own refusal is passed on unchanged.
 */
#include "server/api/Body.hpp"
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/routes/ApiRoutes.hpp"
#include "server/routes/Inputs.hpp"
#include "server/rules/Research.hpp"

namespace srv::routes {

void research(Router& router) {
  router.post("research/start", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    Body body(req.body);
    auto id = body.id("researchId");
    // The readers hand back a plain value even for bad input and keep the refusal in the body, so
    // id must not be used before this check.
    if (body.refusal()) return *body.refusal();
    if (auto started = Research::start(ctx, id); !started) return started.refusal();
    return eng::JsonObject{{"research", Research::to_json(ctx, ctx.player)}};
  });

  router.post("research/speedup", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    Body body(req.body);
    auto id = body.id("researchId");
    auto choice = inputs::speedup(body);
    if (body.refusal()) return *body.refusal();
    auto sped = Research::speedup(ctx, id, choice);
    if (!sped) return sped.refusal();
    return eng::JsonObject{{"speedup", std::move(*sped)}, {"research", Research::to_json(ctx, ctx.player)}};
  });
}

}  // namespace srv::routes
