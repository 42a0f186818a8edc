#pragma once
// The hero roster: every catalog hero, locked until recruited. Level, star and gear
// upgrades with their costs; stats and power grow with all three.

#include "engine/core/Json.hpp"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace srv {

class Catalog;
class Ctx;
class Router;

class Heroes {
 public:
  struct Hero {
    std::string id;
    std::int64_t level = 1, stars = 1, shards = 0, gear = 1;
    bool unlocked = false;
  };

  static void add_routes(Router& router);
  static std::vector<Hero> list(Ctx& ctx, const std::string& player);
  static std::optional<Hero> get(Ctx& ctx, const std::string& player, const std::string& id);
  static std::int64_t power(const Catalog& cat, const Hero& h);
  static eng::JsonObject stats(const Catalog& cat, const Hero& h);
  static eng::JsonArray to_json(Ctx& ctx, const std::string& player);
  // Heroes away on a march or waiting in a rally.
  static std::set<std::string> busy(Ctx& ctx, const std::string& player);
  // Checks a list of hero ids for a march: known, recruited, free; duplicates count once.
  static std::vector<std::string> pick_for_march(Ctx& ctx, const std::string& player,
                                                 const eng::JsonArray& ids);
};

}  // namespace srv
