/*
 * Reads which board and how many entries the query asks for, then wraps the ranked entries from
 * the rules in one object.
 */
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/routes/ApiRoutes.hpp"
#include "server/rules/Leaderboards.hpp"

namespace srv::routes {

void rankings(Router& router) {
  router.get("leaderboards", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    auto type = req.query_text("type", "players");
    // The type goes to the rules as it came, while the limit must parse before it can be
    // dereferenced.
    auto limit = req.query_int("limit", 50, 1, 100);
    if (!limit) return limit.refusal();
    auto entries = Leaderboards::entries(ctx, type, *limit);
    if (!entries) return entries.refusal();
    // Echoes the type, so a request that named none sees it got "players".
    return eng::JsonObject{{"type", type}, {"entries", std::move(*entries)}};
  });
}

}  // namespace srv::routes
