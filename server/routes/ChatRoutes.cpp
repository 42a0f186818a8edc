/*
 * Registers reading and posting for a chat channel; the channel's name goes from the path straight
 * to Chat, whose refusals are passed on.
 */
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/routes/ApiRoutes.hpp"
#include "server/rules/Chat.hpp"

namespace srv::routes {

void chat(Router& router) {
  router.get("chat/:channel", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    const auto& channel = req.param(0);
    auto limit = req.query_int("limit", 50, 1, 100);
    if (!limit) return limit.refusal();
    auto messages = Chat::recent(ctx, channel, *limit);
    if (!messages) return messages.refusal();
    return eng::JsonObject{{"channel", channel}, {"messages", std::move(*messages)}};
  });

  router.post("chat/:channel", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    // Only the presence of the field is checked here. The value is passed on as JSON, so a number
    // or an empty text also reaches Chat::post.
    const eng::Json* text = eng::js::find(req.body, "text");
    if (!text) return Refusal::bad_request("\"text\" is required");
    auto message = Chat::post(ctx, req.param(0), *text);
    if (!message) return message.refusal();
    return eng::JsonObject{{"message", std::move(*message)}};
  });
}

}  // namespace srv::routes
