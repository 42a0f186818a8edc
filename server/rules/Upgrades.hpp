#pragma once
// The one flow of everything that is built and upgraded on a timer, buildings and rooms:
// level L to L + 1 costs the catalog's base cost x COST_GROWTH^L and takes its base time x
// TIME_GROWTH^L, one upgrade at a time and never past the maximum level. A new one is
// stored at level 0 and starts its construction, the upgrade to level 1, at once.

#include "engine/core/Json.hpp"
#include "server/api/Outcome.hpp"
#include "server/rules/Amounts.hpp"
#include "server/rules/Speedups.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace srv {

class Ctx;
class UpgradeStore;
struct UpgradeRow;

class Upgrades {
 public:
  static Amounts cost(const eng::Json& def, std::int64_t level);
  static std::int64_t duration_ms(const eng::Json& def, std::int64_t level);
  static std::int64_t max_level(const eng::Json& def);
  // What the next level asks, for the client to show and check before it sends:
  // "upgradeCost" (resource -> amount) and "upgradeSeconds"; nothing at the maximum level.
  static void describe_next(eng::JsonObject& record, const eng::Json& def, std::int64_t level);
  // Refuses while an upgrade runs and at the maximum level; `noun` names the thing ("room").
  static Outcome<> check(const UpgradeRow& row, const eng::Json& def, std::string_view noun);
  // Pays for the row's next level and starts its timer.
  static Outcome<> start(Ctx& ctx, UpgradeStore& store, const UpgradeRow& row, const eng::Json& def);
  // The timer ended: one level up, and the help asked for it is dropped.
  static void complete(Ctx& ctx, UpgradeStore& store, const UpgradeRow& row);
  static Outcome<eng::JsonObject> speedup(Ctx& ctx, const UpgradeRow& row, const Speedups::Choice& choice);
};

}  // namespace srv
