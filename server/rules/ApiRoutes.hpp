#pragma once
// Every REST route of the game under "/api/v1".

namespace srv {

class Backend;
class Router;

class ApiRoutes {
 public:
  static void add_all(Router& router, Backend& backend);
};

}  // namespace srv
