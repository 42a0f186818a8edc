/*
 * Fills the router by asking each rules class in turn to add its own routes, after a small health
 * route defined on the spot. Nothing is kept here: the router holds the result, and the handlers
 * belong to the classes that add them. A new area becomes reachable through add_all() only once
 * its call joins the list.
 */
#include "server/rules/ApiRoutes.hpp"

#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/auth/Accounts.hpp"
#include "server/rules/Alliances.hpp"
#include "server/rules/Bag.hpp"
#include "server/rules/Buildings.hpp"
#include "server/rules/Chat.hpp"
#include "server/rules/Gacha.hpp"
#include "server/rules/Heroes.hpp"
#include "server/rules/Leaderboards.hpp"
#include "server/rules/Mail.hpp"
#include "server/rules/Marches.hpp"
#include "server/rules/Quarantine.hpp"
#include "server/rules/Quests.hpp"
#include "server/rules/Rallies.hpp"
#include "server/rules/Research.hpp"
#include "server/rules/Rooms.hpp"
#include "server/rules/Shop.hpp"
#include "server/rules/Snapshot.hpp"
#include "server/rules/Triage.hpp"
#include "server/rules/Units.hpp"
#include "server/rules/World.hpp"

namespace srv {

void ApiRoutes::add_all(Router& router, Backend& backend) {
  // Registered through get_open() rather than get(), and the handler touches only ctx.now, so it
  // does not depend on a player.
  router.get_open("health", [](Ctx& ctx, const Request&) {
    return eng::Json(eng::JsonObject{{"ok", true}, {"serverTime", ctx.now}});
  });
  // The one call that is also given the backend; the rest register with the router alone.
  Accounts::add_routes(router, backend);
  Snapshot::add_routes(router);
  Buildings::add_routes(router);
  Rooms::add_routes(router);
  Quarantine::add_routes(router);
  Triage::add_routes(router);
  Heroes::add_routes(router);
  Gacha::add_routes(router);
  Units::add_routes(router);
  Research::add_routes(router);
  World::add_routes(router);
  Marches::add_routes(router);
  Rallies::add_routes(router);
  Alliances::add_routes(router);
  Chat::add_routes(router);
  Mail::add_routes(router);
  Quests::add_routes(router);
  Shop::add_routes(router);
  Bag::add_routes(router);
  Leaderboards::add_routes(router);
}

}  // namespace srv
