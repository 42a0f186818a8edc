/*
 * Fills the router by adding the open health check itself and then calling each area's function
 * once; accounts alone is also given the backend, since its password routes hash outside the
 * handler and open their own transactions.
 */
#include "server/routes/ApiRoutes.hpp"

#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"

namespace srv {

void ApiRoutes::add_all(Router& router, Backend& backend) {
  router.get_open("health", [](Ctx& ctx, const Request&) -> Outcome<eng::Json> {
    return eng::JsonObject{{"ok", true}, {"serverTime", ctx.now}};
  });
  routes::accounts(router, backend);
  routes::state(router);
  routes::buildings(router);
  routes::rooms(router);
  routes::quarantine(router);
  routes::triage(router);
  routes::heroes(router);
  routes::units(router);
  routes::research(router);
  routes::world(router);
  routes::alliances(router);
  routes::chat(router);
  routes::mail(router);
  routes::quests(router);
  routes::shop(router);
  routes::rankings(router);
}

}  // namespace srv
