/*
 * Registers the alliance routes. Handlers that take fields read them all, check the body once for
 * a refusal and then call the rule in Alliances. After a successful change the answer carries the
 * player's alliance as it stands then, with extra keys for help and donations.
 */
#include "server/api/Body.hpp"
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/routes/ApiRoutes.hpp"
#include "server/rules/Alliances.hpp"
#include "server/store/Stores.hpp"

namespace srv::routes {
namespace {

eng::JsonObject alliance(Ctx& ctx) { return eng::JsonObject{{"alliance", Alliances::to_json(ctx, ctx.player)}}; }

// Callers run the rule to produce done, so the alliance is read after the change and the answer
// shows its result.
Outcome<eng::Json> alliance_answer(Ctx& ctx, const Outcome<>& done) {
  if (!done) return done.refusal();
  return alliance(ctx);
}

}  // namespace

void alliances(Router& router) {
  router.get("alliances", [](Ctx& ctx, const Request&) -> Outcome<eng::Json> {
    return eng::JsonObject{{"alliances", Alliances::list(ctx)}, {"alliance", Alliances::to_json(ctx, ctx.player)}};
  });

  router.get("alliances/members", [](Ctx& ctx, const Request&) -> Outcome<eng::Json> {
    auto id = ctx.store.players.alliance_of(ctx.player);
    // A player without an alliance gets an empty member list instead of a refusal, and members is
    // not asked about an empty id.
    return eng::JsonObject{{"alliance", Alliances::to_json(ctx, ctx.player)},
                           {"members", id.empty() ? eng::JsonArray{} : Alliances::members(ctx, id)}};
  });

  router.post("alliances/create", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    Body body(req.body);
    auto name = body.text("name", 3, 30);
    auto tag = body.text("tag", 1, 5);
    auto description = body.opt_text("description", "", 200);
    // One check covers the three reads above, since the body keeps a refusal from any of them. The
    // values must not be used before it.
    if (body.refusal()) return *body.refusal();
    return alliance_answer(ctx, Alliances::create(ctx, name, tag, description));
  });

  router.post("alliances/:id/join", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    return alliance_answer(ctx, Alliances::join(ctx, req.param(0)));
  });

  router.post("alliances/leave", [](Ctx& ctx, const Request&) -> Outcome<eng::Json> {
    if (auto left = Alliances::leave(ctx); !left) return left.refusal();
    // Nothing is left to look up after leaving, so the answer is an empty object.
    return eng::JsonObject{{"alliance", eng::JsonObject{}}};
  });

  router.post("alliances/help", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    Body body(req.body);
    auto mode = body.opt_text("mode", "assist", 16);
    auto timer = body.opt_text("timerId", "", 80);
    if (body.refusal()) return *body.refusal();
    auto extra = Alliances::help(ctx, mode, timer);
    if (!extra) return extra.refusal();
    auto out = alliance(ctx);
    // Merged last, so a key from the rule would replace one of the same name already in the
    // answer.
    for (auto& kv : *extra) out[kv.key()] = std::move(kv.value());
    return out;
  });

  router.post("alliances/donate", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    Body body(req.body);
    auto resource = body.text("resource", 1, 16);
    // The lower bound of 1 keeps out zero and negative amounts, so a donation cannot take anything
    // out.
    auto amount = body.integer("amount", 1, 1'000'000'000);
    if (body.refusal()) return *body.refusal();
    auto gained = Alliances::donate(ctx, resource, amount);
    if (!gained) return gained.refusal();
    auto out = alliance(ctx);
    // The resource's name is itself the key: "x" with an amount of 500 gives {"x": 500}.
    out["donated"] = eng::JsonObject{{resource, amount}};
    out["researchGained"] = *gained;
    return out;
  });
}

}  // namespace srv::routes
