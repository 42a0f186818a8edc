#pragma once
// The hero roster: every catalog hero, locked until recruited. Level, star and gear
// upgrades with their costs; stats and power grow with all three.

#include "engine/core/Json.hpp"
#include "server/api/Outcome.hpp"
#include "server/store/HeroStore.hpp"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace srv {

class Catalog;
class Ctx;

class Heroes {
 public:
  // `mode`: "level", "star" or "gear".
  static Outcome<> upgrade(Ctx& ctx, const std::string& id, const std::string& mode);
  static std::vector<HeroRow> list(Ctx& ctx, const std::string& player);
  static std::int64_t power(const Catalog& cat, const HeroRow& h);
  static eng::JsonObject stats(const Catalog& cat, const HeroRow& h);
  static eng::JsonArray to_json(Ctx& ctx, const std::string& player);
  // Heroes away on a march or waiting in a rally.
  static std::set<std::string> busy(Ctx& ctx, const std::string& player);
  // Checks a list of hero ids for a march: known, recruited, free; duplicates count once.
  static Outcome<std::vector<std::string>> pick_for_march(Ctx& ctx, const std::string& player,
                                                          const eng::JsonArray& ids);
  // The summed power of the player's heroes among `ids`.
  static std::int64_t power_of(Ctx& ctx, const std::string& player, const std::vector<std::string>& ids);
};

}  // namespace srv
