/*
 * Answers a GET with the calling player's full snapshot, built afresh by the rules on each
 * request.
 */
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/routes/ApiRoutes.hpp"
#include "server/rules/Snapshot.hpp"

namespace srv::routes {

void state(Router& router) {
  router.get("state", [](Ctx& ctx, const Request&) -> Outcome<eng::Json> { return Snapshot::build(ctx, ctx.player); });
}

}  // namespace srv::routes
