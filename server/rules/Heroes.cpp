/*
 * Covers a player's heroes: paying for upgrades, working out stats and power, and deciding who is
 * free to march. The catalog supplies the heroes and their base stats, while the store holds the
 * player's progress on each. Whether a hero is away isn't stored on the hero; busy derives it from
 * active marches and rally shares, and both to_json and pick_for_march rely on that. Stats and
 * power are likewise computed from level, stars and gear whenever they are asked for.
 */
#include "server/rules/Heroes.hpp"

#include "server/api/Body.hpp"
#include "server/api/Ctx.hpp"
#include "server/rules/Catalog.hpp"
#include "server/rules/Rules.hpp"
#include "server/rules/Wallet.hpp"
#include "server/store/Stores.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace srv {
namespace {

constexpr std::array<std::string_view, 4> STATS = {"command", "medical", "speed", "defense"};

void add_ids(std::set<std::string>& out, const eng::Json& ids) {
  // A value that isn't an array adds nothing, so a row without a hero list does no harm to the
  // set.
  if (!ids.is_array()) return;
  for (const auto& id : ids.get_array()) out.insert(eng::js::to_text(id));
}

}  // namespace

Outcome<> Heroes::upgrade(Ctx& ctx, const std::string& id, const std::string& mode) {
  if (mode != "level" && mode != "star" && mode != "gear") {
    return Refusal::bad_request("\"mode\" must be level, star or gear");
  }
  if (!ctx.cat.hero(id)) return Refusal::not_found("Unknown hero " + id);
  auto& store = ctx.store.heroes;
  auto h = store.get(ctx.player, id);
  // A hero can have a row without being unlocked, so both have to be checked.
  if (!h || !h->unlocked) return Refusal::conflict("This hero is not recruited yet");
  Wallet wallet(ctx, ctx.player);
  if (mode == "level") {
    // In each mode the limit is tested before payment, so a refusal at the maximum costs nothing.
    if (h->level >= rules::HERO_MAX_LEVEL) return Refusal::conflict("This hero is at the maximum level");
    // The price follows the current level: going from 5 to 6 costs 400 * 5 = 2000 budget and 150 *
    // 5 = 750 medicine.
    if (auto paid = wallet.pay(Amounts{{"budget", 400 * h->level}, {"medicine", 150 * h->level}}); !paid) return paid;
    store.level_up(ctx.player, id);
  } else if (mode == "star") {
    if (h->stars >= rules::HERO_MAX_STARS) return Refusal::conflict("This hero has every star");
    // Stars cost the hero's own shards, not wallet resources: from 2 stars to 3 takes 20. The same
    // number is handed to star_up.
    auto need = 10 * h->stars;
    if (h->shards < need) {
      return Refusal::conflict("Not enough shards: " + std::to_string(need) + " needed, " + std::to_string(h->shards) +
                               " held");
    }
    store.star_up(ctx.player, id, need);
  } else {
    if (h->gear >= rules::HERO_MAX_GEAR) return Refusal::conflict("This hero's gear is at the maximum level");
    if (auto paid = wallet.pay(Amounts{{"budget", 800 * h->gear}, {"energy", 100 * h->gear}}); !paid) return paid;
    store.gear_up(ctx.player, id);
  }
  return {};
}

std::vector<HeroRow> Heroes::list(Ctx& ctx, const std::string& player) {
  std::vector<HeroRow> out;
  for (const auto& rec : ctx.cat.heroes()) {
    auto id = eng::js::get_text(rec, "id");
    auto h = ctx.store.heroes.get(player, id);
    // Heroes without a row get a default one holding just the id, so the list covers the whole
    // catalog, in its order.
    out.push_back(h ? *h : HeroRow{.id = id});
  }
  return out;
}

eng::JsonObject Heroes::stats(const Catalog& cat, const HeroRow& h) {
  eng::JsonObject out;
  const auto* def = cat.hero(h.id);
  const eng::Json* base = def ? eng::js::find(*def, "base_stats") : nullptr;
  for (auto key : STATS) {
    double b = base ? eng::js::get_real(*base, key) : 50.0;
    // Level scales the base, while stars and gear add flat points. Base 50 at level 11 with 3
    // stars and gear 2 gives 50 * 1.2 + 4 + 1 = 65. Level, stars and gear of 1 leave the base
    // unchanged.
    double v = b * (1.0 + 0.02 * static_cast<double>(h.level - 1)) + 2.0 * static_cast<double>(h.stars - 1) +
               static_cast<double>(h.gear - 1);
    out[key] = static_cast<std::int64_t>(std::llround(v));
  }
  return out;
}

std::int64_t Heroes::power(const Catalog& cat, const HeroRow& h) {
  const auto* def = cat.hero(h.id);
  const eng::Json* base = def ? eng::js::find(*def, "base_stats") : nullptr;
  double sum = 0;
  for (auto key : STATS) sum += base ? eng::js::get_real(*base, key) : 50.0;
  // Works from the base stats, not from the result of stats(), and here every factor multiplies.
  // Four base stats of 50 at level 11 with 3 stars and gear 2 give 200 * 8 * 2 * 1.3 * 1.05 =
  // 4368.
  double p = sum * 8.0 * (1.0 + 0.1 * static_cast<double>(h.level - 1)) *
             (1.0 + 0.15 * static_cast<double>(h.stars - 1)) * (1.0 + 0.05 * static_cast<double>(h.gear - 1));
  return static_cast<std::int64_t>(std::llround(p));
}

// Ids without a row for this player add nothing. A repeated id is added again, so the list should
// hold each hero once, as pick_for_march returns it.
std::int64_t Heroes::power_of(Ctx& ctx, const std::string& player, const std::vector<std::string>& ids) {
  std::int64_t sum = 0;
  for (const auto& id : ids) {
    if (auto hero = ctx.store.heroes.get(player, id)) sum += power(ctx.cat, *hero);
  }
  return sum;
}

eng::JsonArray Heroes::to_json(Ctx& ctx, const std::string& player) {
  // Worked out once before the loop, so the marches and rallies aren't read again for each hero.
  auto away = busy(ctx, player);
  eng::JsonArray out;
  for (const auto& h : list(ctx, player)) {
    const auto* def = ctx.cat.hero(h.id);
    eng::JsonObject o;
    o["id"] = h.id;
    o["name"] = def ? eng::js::get_text(*def, "name") : h.id;
    o["role"] = def ? eng::js::get_text(*def, "role") : "";
    o["rarity"] = def ? eng::js::get_text(*def, "rarity") : "R";
    o["hero_class"] = def ? eng::js::get_text(*def, "hero_class") : "Command";
    o["portrait_path"] = def ? eng::js::get_text(*def, "portrait_path") : "";
    o["level"] = h.level;
    o["stars"] = h.stars;
    o["shards"] = h.shards;
    o["gearLevel"] = h.gear;
    o["unlocked"] = h.unlocked;
    o["power"] = power(ctx.cat, h);
    o["stats"] = stats(ctx.cat, h);
    o["busy"] = away.contains(h.id);
    out.push_back(std::move(o));
  }
  return out;
}

std::set<std::string> Heroes::busy(Ctx& ctx, const std::string& player) {
  std::set<std::string> out;
  for (const auto& m : ctx.store.marches.active_of(player)) add_ids(out, m.hero_ids);
  // Rally heroes travel on the leader's march; the members' stay listed here until it returns.
  for (const auto& share : ctx.store.rallies.active_shares(player)) add_ids(out, share.hero_ids);
  return out;
}

Outcome<std::vector<std::string>> Heroes::pick_for_march(Ctx& ctx, const std::string& player,
                                                         const eng::JsonArray& ids) {
  std::vector<std::string> out;
  auto away = busy(ctx, player);
  for (const auto& v : ids) {
    auto id = Body::check_id(v, "\"heroIds\" entries");
    if (!id) return id.refusal();
    // Repeats are dropped before the size check below, so naming a hero twice doesn't use up two
    // places. The order of first mention is kept.
    if (std::find(out.begin(), out.end(), *id) != out.end()) continue;
    if (!ctx.cat.hero(*id)) return Refusal::not_found("Unknown hero " + *id);
    auto h = ctx.store.heroes.get(player, *id);
    if (!h || !h->unlocked) return Refusal::conflict("Hero " + *id + " is not recruited yet");
    // Picking doesn't reserve anyone: a hero shows up in busy only once an active march or rally
    // share lists it.
    if (away.contains(*id)) return Refusal::conflict("Hero " + *id + " is already away");
    out.push_back(*id);
  }
  // Checked after the loop, on distinct heroes. An empty list passes and gives an empty result.
  if (out.size() > static_cast<std::size_t>(rules::MAX_MARCH_HEROES)) {
    return Refusal::bad_request("A march takes at most " + std::to_string(rules::MAX_MARCH_HEROES) + " heroes");
  }
  return out;
}

}  // namespace srv
