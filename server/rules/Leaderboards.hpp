#pragma once
// Rankings computed from the players: by power score, and alliances by their members'
// total power.

namespace srv {

class Router;

class Leaderboards {
 public:
  static void add_routes(Router& router);
};

}  // namespace srv
