#pragma once
// Interior rooms on an 8 x 6 grid per floor: placing, moving and upgrading on timers with
// rising costs, speed-ups.

#include "engine/core/Json.hpp"

#include <string>

namespace srv {

class Ctx;
class Router;

class Rooms {
 public:
  static void add_routes(Router& router);
  static eng::JsonArray to_json(Ctx& ctx, const std::string& player);
  static bool settle(Ctx& ctx, const std::string& player);
  static void insert(Ctx& ctx, const std::string& player, const std::string& type, std::int64_t level,
                     int floor, int gx, int gy, int rotation);
};

}  // namespace srv
