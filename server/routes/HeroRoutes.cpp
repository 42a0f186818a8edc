/*
 * Registers hero upgrades and gacha pulls; both change the player's state first and then read the
 * hero list, so the answer shows the new state.
 */
#include "server/api/Body.hpp"
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/routes/ApiRoutes.hpp"
#include "server/rules/Gacha.hpp"
#include "server/rules/Heroes.hpp"

namespace srv::routes {

void heroes(Router& router) {
  router.post("heroes/:id/upgrade", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    Body body(req.body);
    auto mode = body.opt_text("mode", "level", 16);
    if (body.refusal()) return *body.refusal();
    const auto& id = req.param(0);
    if (auto done = Heroes::upgrade(ctx, id, mode); !done) return done.refusal();
    auto heroes = Heroes::to_json(ctx, ctx.player);
    eng::Json hero;
    // Taking the hero from the fresh list keeps "hero" equal to its entry in "heroes". It is
    // copied, so the list can still be moved into the answer.
    for (const auto& o : heroes) {
      if (eng::js::get_text(o, "id") == id) hero = o;
    }
    return eng::JsonObject{{"hero", std::move(hero)}, {"heroes", std::move(heroes)}};
  });

  router.post("gacha/pull", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    Body body(req.body);
    auto count = body.integer("count", 1, 10);
    bool tickets = body.flag("useTickets", true);
    if (body.refusal()) return *body.refusal();
    // Must run before the answer is put together, since the counters and heroes there are read
    // afterwards.
    auto results = Gacha::pull(ctx, count, tickets);
    if (!results) return results.refusal();
    return eng::JsonObject{{"results", std::move(*results)},
                           {"gacha", Gacha::counters(ctx, ctx.player)},
                           {"heroes", Heroes::to_json(ctx, ctx.player)}};
  });
}

}  // namespace srv::routes
