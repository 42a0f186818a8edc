/*
 * Prices and times the step from a row's current level to the next, and runs it as a stored timer.
 * start() tests neither a running upgrade nor the maximum level, so check() has to pass first.
 * Help and speedups reach the same timer through the id that Timers::id_of builds from the row's
 * id.
 */
#include "server/rules/Upgrades.hpp"

#include "server/api/Ctx.hpp"
#include "server/rules/Rules.hpp"
#include "server/rules/Timers.hpp"
#include "server/rules/Wallet.hpp"
#include "server/store/UpgradeStore.hpp"

#include <cmath>

namespace srv {

// `level` is the level already reached, so at level 0 the growth factor is 1 and the base cost
// applies unchanged.
Amounts Upgrades::cost(const eng::Json& def, std::int64_t level) {
  const eng::Json* base = eng::js::find(def, "base_cost");
  return Amounts::from_json(base ? *base : eng::Json(), std::pow(rules::COST_GROWTH, static_cast<double>(level)));
}

// Falls back to 60 seconds when the catalog gives no base time; the result is rounded to the
// nearest millisecond.
std::int64_t Upgrades::duration_ms(const eng::Json& def, std::int64_t level) {
  double sec = eng::js::get_real(def, "base_time_sec", 60) * std::pow(rules::TIME_GROWTH, static_cast<double>(level));
  return static_cast<std::int64_t>(std::llround(sec * static_cast<double>(rules::SECOND)));
}

std::int64_t Upgrades::max_level(const eng::Json& def) { return eng::js::get_int(def, "max_level", 1); }

void Upgrades::describe_next(eng::JsonObject& record, const eng::Json& def, std::int64_t level) {
  record["maxLevel"] = max_level(def);
  if (level >= max_level(def)) return;
  record["upgradeCost"] = cost(def, level).to_json();
  // Rounds up to whole seconds, so 1500 ms shows as 2 and the client is not told a time shorter
  // than the real one.
  record["upgradeSeconds"] = (duration_ms(def, level) + rules::SECOND - 1) / rules::SECOND;
}

Outcome<> Upgrades::check(const UpgradeRow& row, const eng::Json& def, std::string_view noun) {
  std::string what = "This " + std::string(noun);
  if (row.ends > 0) return Refusal::conflict(what + " is already being upgraded");
  if (row.level >= max_level(def)) return Refusal::conflict(what + " is at its maximum level");
  return {};
}

Outcome<> Upgrades::start(Ctx& ctx, UpgradeStore& store, const UpgradeRow& row, const eng::Json& def) {
  // Payment comes first: a refusal returns here before any timer is written.
  if (auto paid = Wallet(ctx, ctx.player).pay(cost(def, row.level)); !paid) return paid;
  store.start(row.id, ctx.now, ctx.now + duration_ms(def, row.level));
  return {};
}

void Upgrades::complete(Ctx& ctx, UpgradeStore& store, const UpgradeRow& row) {
  store.complete(row.id);
  Timers::finished(ctx, row.player, Timers::id_of(row.id));
}

Outcome<eng::JsonObject> Upgrades::speedup(Ctx& ctx, const UpgradeRow& row, const Speedups::Choice& choice) {
  return Speedups::apply(ctx, ctx.player, Timers::id_of(row.id), choice);
}

}  // namespace srv
