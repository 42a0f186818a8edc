/*
 * Registers listing the mail and claiming its rewards, for one message or for all; a claim answers
 * with the rewards as returned by Mail.
 */
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/routes/ApiRoutes.hpp"
#include "server/rules/Mail.hpp"

namespace srv::routes {

void mail(Router& router) {
  router.get("mail", [](Ctx& ctx, const Request&) -> Outcome<eng::Json> {
    // Taken before read_all, so the count is the one from before that call, whatever it does to
    // the messages.
    auto unread = Mail::unread(ctx, ctx.player);
    return eng::JsonObject{{"mail", Mail::read_all(ctx)}, {"unreadCount", unread}};
  });

  router.post("mail/claim-all", [](Ctx& ctx, const Request&) -> Outcome<eng::Json> {
    auto [total, count] = Mail::claim_all(ctx);
    return eng::JsonObject{{"claimed", total.to_json()}, {"count", count}};
  });

  router.post("mail/:id/claim", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    const auto& id = req.param(0);
    auto rewards = Mail::claim(ctx, id);
    if (!rewards) return rewards.refusal();
    return eng::JsonObject{{"claimed", rewards->to_json()}, {"mailId", id}};
  });
}

}  // namespace srv::routes
