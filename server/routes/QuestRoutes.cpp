/*
 * Hands the id in the path to the quest rules as a claim and answers with the rewards gained next
 * to the quest list, which is read after the claim and so already shows its effect.
 */
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/routes/ApiRoutes.hpp"
#include "server/rules/Quests.hpp"

namespace srv::routes {

void quests(Router& router) {
  router.post("quests/:id/claim", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    auto rewards = Quests::claim(ctx, req.param(0));
    if (!rewards) return rewards.refusal();
    return eng::JsonObject{{"claimed", rewards->to_json()}, {"quests", Quests::to_json(ctx, ctx.player)}};
  });
}

}  // namespace srv::routes
