#pragma once
// Every REST route of the game under "/api/v1". Each area's handlers are thin: they read
// the request's fields, call the area's rules and shape the answer.

namespace srv {

class Backend;
class Router;

class ApiRoutes {
 public:
  static void add_all(Router& router, Backend& backend);
};

// One function per area, each in its own file.
namespace routes {
void accounts(Router& router, Backend& backend);
void state(Router& router);
void buildings(Router& router);
void rooms(Router& router);
void quarantine(Router& router);
void triage(Router& router);
void heroes(Router& router);
void units(Router& router);
void research(Router& router);
void world(Router& router);
void alliances(Router& router);
void chat(Router& router);
void mail(Router& router);
void quests(Router& router);
void shop(Router& router);
void rankings(Router& router);
}  // namespace routes

}  // namespace srv
