/*
 * Runs a player's campus buildings on top of the building store and the shared upgrade flow.
 * Production isn't ticked: a row keeps a stored amount and the time it was counted up to, and
 * pending_at works out the growth since then when it is needed. A change of level therefore has to
 * bank the amount produced at the old one, which upgrade and settle see to. Types are compared by
 * catalog record, so an alias and its id count as the same building. The other methods read levels
 * as stored, so a finished upgrade counts only once settle has completed it.
 */
#include "server/rules/Buildings.hpp"

#include "server/api/Ctx.hpp"
#include "server/rules/Catalog.hpp"
#include "server/rules/Grid.hpp"
#include "server/rules/Research.hpp"
#include "server/rules/Rules.hpp"
#include "server/rules/Stats.hpp"
#include "server/rules/Upgrades.hpp"
#include "server/rules/Wallet.hpp"
#include "server/store/Stores.hpp"

#include <algorithm>
#include <cmath>

namespace srv {
namespace {

Outcome<const eng::Json*> building_def_of(Ctx& ctx, std::string_view type) {
  const auto* def = ctx.cat.building(type);
  if (!def) return Refusal::bad_request("Unknown building type " + std::string(type));
  return def;
}

std::string produces(const eng::Json& def) { return eng::js::get_text(def, "produces"); }

bool is_hq(const eng::Json& def) { return eng::js::get_text(def, "id") == "hq"; }

// The stored amount brought forward to `t`, limited by the storage of the level.
double pending_at(Ctx& ctx, const BuildingRow& r, std::int64_t t) {
  const auto* def = ctx.cat.building(r.type);
  if (!def) return 0;
  auto res = produces(*def);
  // A building still under construction is at level 0 and produces nothing, so its stored amount
  // is returned as it is.
  if (res.empty() || r.level <= 0) return r.pending;
  // With 10 stored and a rate of 100 an hour, half an hour gives 10 + 100 * 0.5 = 60, provided the
  // cap is no lower. The cap grows with the rate, so a higher level or a buff also stores more. A
  // time before accrued_at counts as no time passed.
  double rate = Buildings::hourly_rate(ctx, r.player, res, r.level);
  double cap = rate * rules::STORAGE_HOURS;
  double grown = r.pending + rate * static_cast<double>(std::max<std::int64_t>(0, t - r.accrued_at)) /
                                 static_cast<double>(rules::HOUR);
  return std::min(cap, std::max(r.pending, grown));
}

Outcome<> check_building_site(Ctx& ctx, const eng::Json& def, const Buildings::Spot& spot, const std::string& except_id) {
  auto fp = Footprint::of(def, spot.x, spot.z, spot.rotation);
  // The bounds are inclusive cells: a building 2 wide at x covers x and x + 1, and both have to
  // lie inside.
  if (!fp.within(rules::CAMPUS_MIN, rules::CAMPUS_MIN, rules::CAMPUS_MAX, rules::CAMPUS_MAX)) {
    return Refusal::conflict("That spot lies outside the campus");
  }
  for (const auto& other : ctx.store.buildings.of_player(ctx.player)) {
    // A move passes the building's own id here, so it can shift onto cells it already covers.
    if (other.id == except_id) continue;
    const auto* odef = ctx.cat.building(other.type);
    // A stored type the catalog doesn't know has no footprint to test, so it blocks nothing.
    if (!odef) continue;
    if (fp.overlaps(Footprint::of(*odef, other.x, other.z, other.rotation))) {
      return Refusal::conflict("That spot is taken by another building");
    }
  }
  return {};
}

}  // namespace

Outcome<BuildingRow> Buildings::own(Ctx& ctx, const std::string& id) {
  auto r = ctx.store.buildings.own(id, ctx.player);
  if (!r) return Refusal::not_found("Unknown building " + id);
  return std::move(*r);
}

Outcome<BuildingRow> Buildings::build(Ctx& ctx, const std::string& type, const Spot& spot) {
  auto def = building_def_of(ctx, type);
  if (!def) return def.refusal();
  std::string canonical = eng::js::get_text(**def, "id");
  auto rows = ctx.store.buildings.of_player(ctx.player);
  // Comparing records instead of type strings also counts buildings stored under an alias. That
  // matters because the insert below keeps the type as the caller wrote it.
  auto same = std::count_if(rows.begin(), rows.end(), [&](const BuildingRow& r) { return ctx.cat.building(r.type) == *def; });
  std::int64_t limit = canonical == "hq" ? 1 : rules::MAX_SAME_BUILDING;
  if (same >= limit) {
    return Refusal::conflict("The campus already has " + std::to_string(same) + " of " + canonical);
  }
  if (auto site = check_building_site(ctx, **def, spot, {}); !site) return site.refusal();
  std::string id = Ctx::new_id("b");
  // The row goes in at level 0, and construction is simply the first upgrade, from 0 to 1, which
  // settle completes like any other.
  ctx.store.buildings.insert(id, ctx.player, type, 0, spot.x, spot.z, spot.rotation, ctx.now);
  auto started = Upgrades::start(ctx, ctx.store.buildings, UpgradeRow{id, ctx.player, type, 0, 0, 0}, **def);
  if (!started) return started.refusal();
  return own(ctx, id);
}

Outcome<BuildingRow> Buildings::move(Ctx& ctx, const std::string& id, const Spot& spot) {
  auto r = own(ctx, id);
  if (!r) return r;
  auto def = building_def_of(ctx, r->type);
  if (!def) return def.refusal();
  if (auto site = check_building_site(ctx, **def, spot, r->id); !site) return site.refusal();
  ctx.store.buildings.move(r->id, spot.x, spot.z, spot.rotation);
  return own(ctx, id);
}

Outcome<BuildingRow> Buildings::upgrade(Ctx& ctx, const std::string& id) {
  auto r = own(ctx, id);
  if (!r) return r;
  auto def = building_def_of(ctx, r->type);
  if (!def) return def.refusal();
  if (auto ok = Upgrades::check(*r, **def, "building"); !ok) return ok.refusal();
  if (!is_hq(**def)) {
    auto hq = level_of(ctx, ctx.player, "hq");
    // The next level may not pass the headquarters: with it at 4, a building can go from 3 to 4
    // but not from 4 to 5. A headquarters being upgraded still counts at its old level.
    if (r->level + 1 > hq) {
      return Refusal::conflict("Upgrade the headquarters to level " + std::to_string(r->level + 1) + " first");
    }
  }
  if (auto started = Upgrades::start(ctx, ctx.store.buildings, *r, **def); !started) return started.refusal();
  // Bank what was produced so far: production runs on at the old level until the upgrade ends.
  ctx.store.buildings.bank(r->id, pending_at(ctx, *r, ctx.now), ctx.now);
  return own(ctx, id);
}

Outcome<Buildings::Collected> Buildings::collect(Ctx& ctx, const std::string& id) {
  auto r = own(ctx, id);
  if (!r) return r.refusal();
  auto def = building_def_of(ctx, r->type);
  if (!def) return def.refusal();
  auto res = produces(**def);
  if (res.empty()) return Refusal::conflict("This building produces nothing to collect");
  double pending = pending_at(ctx, *r, ctx.now);
  // Only whole units are paid out and the fraction stays stored: 12.7 pending pays 12 and banks
  // 0.7. Banking at the current time also restarts the count, so the same hours aren't paid twice.
  auto amount = static_cast<std::int64_t>(std::floor(pending));
  if (amount < 1) return Refusal::conflict("Nothing to collect yet");
  ctx.store.buildings.bank(r->id, pending - static_cast<double>(amount), ctx.now);
  Wallet(ctx, ctx.player).add(Amounts{{res, amount}});
  // Two counters because the catalog has a quest on each: "collect" for a chapter quest,
  // "daily_collect" for a daily one.
  Stats::bump(ctx, ctx.player, "collect");
  Stats::bump(ctx, ctx.player, "daily_collect");
  auto after = own(ctx, id);
  if (!after) return after.refusal();
  return Collected{res, amount, std::move(*after)};
}

// Linear in the level, with the buff as a fraction on top: level 3 with a buff of 0.1 gives base *
// 3.3. Medicine and energy take no buff. An unlisted resource has rate 0, and so a storage cap of
// 0 in pending_at.
double Buildings::hourly_rate(Ctx& ctx, const std::string& player, std::string_view resource, std::int64_t level) {
  double base = resource == "budget"     ? rules::RATE_BUDGET
                : resource == "medicine" ? rules::RATE_MEDICINE
                : resource == "energy"   ? rules::RATE_ENERGY
                : resource == "research" ? rules::RATE_RESEARCH
                                         : 0.0;
  double buff = resource == "budget"     ? Research::buff(ctx, player, "budget_rate")
                : resource == "research" ? Research::buff(ctx, player, "research_rate")
                                         : 0.0;
  return base * static_cast<double>(level) * (1.0 + buff);
}

void Buildings::insert(Ctx& ctx, const std::string& player, const std::string& type, std::int64_t level, int x, int z,
                       int rotation) {
  ctx.store.buildings.insert(Ctx::new_id("b"), player, type, level, x, z, rotation, ctx.now);
}

eng::JsonObject Buildings::record(Ctx& ctx, const BuildingRow& r) {
  eng::JsonObject o;
  o["id"] = r.id;
  o["type"] = r.type;
  o["level"] = r.level;
  o["gridX"] = r.x;
  o["gridZ"] = r.z;
  o["rotation"] = r.rotation;
  o["upgradeStartedAt"] = r.started;
  o["upgradeEndsAt"] = r.ends;
  const auto* def = ctx.cat.building(r.type);
  auto res = def ? produces(*def) : std::string();
  if (res.empty()) {
    o["pendingResource"] = eng::JsonObject{};
  } else {
    // Rounded down as in collect, so the amount shown is what collecting at this moment would pay.
    o["pendingResource"] = eng::JsonObject{
        {"type", res}, {"amount", static_cast<std::int64_t>(std::floor(pending_at(ctx, r, ctx.now)))}};
  }
  if (def) Upgrades::describe_next(o, *def, r.level);
  return o;
}

eng::JsonArray Buildings::to_json(Ctx& ctx, const std::string& player) {
  eng::JsonArray out;
  for (const auto& r : ctx.store.buildings.of_player(player)) out.push_back(record(ctx, r));
  return out;
}

bool Buildings::settle(Ctx& ctx, const std::string& player) {
  // Settling late loses no production. If an upgrade ended at 10:00 and this runs at 12:00, the
  // amount is banked as of 10:00, and the two hours after it are counted at the new level by the
  // next pending_at.
  auto due = ctx.store.buildings.due(player, ctx.now);
  for (const auto& r : due) {
    // Production up to the end runs at the old level; the new level counts from then on.
    ctx.store.buildings.bank(r.id, pending_at(ctx, r, r.ends), r.ends);
    Upgrades::complete(ctx, ctx.store.buildings, r);
    const auto* def = ctx.cat.building(r.type);
    // The row was read before the upgrade completed, so r.level is the old level and the new one
    // is r.level + 1. The player record holds its own copy of the headquarters level, which has to
    // follow.
    if (def && is_hq(*def)) ctx.store.players.set_hq_level(player, r.level + 1);
  }
  return !due.empty();
}

std::int64_t Buildings::level_of(Ctx& ctx, const std::string& player, std::string_view type) {
  const auto* want = ctx.cat.building(type);
  std::int64_t best = 0;
  for (const auto& r : ctx.store.buildings.of_player(player)) {
    if (ctx.cat.building(r.type) == want) best = std::max(best, r.level);
  }
  return best;
}

// Adds up the levels where level_of takes the highest: two buildings of a type at 3 and 5 give 8
// here and 5 there.
std::int64_t Buildings::total_level(Ctx& ctx, const std::string& player, std::string_view type) {
  const auto* want = ctx.cat.building(type);
  std::int64_t sum = 0;
  for (const auto& r : ctx.store.buildings.of_player(player)) {
    if (ctx.cat.building(r.type) == want) sum += r.level;
  }
  return sum;
}

}  // namespace srv
