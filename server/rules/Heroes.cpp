#include "server/rules/Heroes.hpp"

#include "server/api/ApiError.hpp"
#include "server/api/Body.hpp"
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/rules/Catalog.hpp"
#include "server/rules/Rules.hpp"
#include "server/rules/Wallet.hpp"
#include "server/store/Database.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace srv {
namespace {

constexpr std::array<std::string_view, 4> STATS = {"command", "medical", "speed", "defense"};

Heroes::Hero read(const Statement& st) {
  Heroes::Hero h;
  h.id = st.col_text(0);
  h.level = st.col_int(1);
  h.stars = st.col_int(2);
  h.shards = st.col_int(3);
  h.gear = st.col_int(4);
  h.unlocked = st.col_int(5) != 0;
  return h;
}

void add_ids(std::set<std::string>& out, const std::string& json) {
  auto v = eng::parse_json(json);
  if (!v || !v->is_array()) return;
  for (const auto& id : v->get_array()) out.insert(eng::js::to_text(id));
}

}  // namespace

std::vector<Heroes::Hero> Heroes::list(Ctx& ctx, const std::string& player) {
  std::vector<Hero> out;
  for (const auto& rec : ctx.cat.heroes()) {
    auto id = eng::js::get_text(rec, "id");
    auto h = get(ctx, player, id);
    out.push_back(h ? *h : Hero{id});
  }
  return out;
}

std::optional<Heroes::Hero> Heroes::get(Ctx& ctx, const std::string& player, const std::string& id) {
  auto st = ctx.db.query(
      "SELECT hero_id, level, stars, shards, gear_level, unlocked FROM heroes "
      "WHERE player_id = ? AND hero_id = ?");
  st.bind_all(player, id);
  if (!st.step()) return std::nullopt;
  return read(st);
}

eng::JsonObject Heroes::stats(const Catalog& cat, const Hero& h) {
  eng::JsonObject out;
  const auto* def = cat.hero(h.id);
  const eng::Json* base = def ? eng::js::find(*def, "base_stats") : nullptr;
  for (auto key : STATS) {
    double b = base ? eng::js::get_real(*base, key) : 50.0;
    double v = b * (1.0 + 0.02 * static_cast<double>(h.level - 1)) + 2.0 * static_cast<double>(h.stars - 1) +
               static_cast<double>(h.gear - 1);
    out[key] = static_cast<std::int64_t>(std::llround(v));
  }
  return out;
}

std::int64_t Heroes::power(const Catalog& cat, const Hero& h) {
  const auto* def = cat.hero(h.id);
  const eng::Json* base = def ? eng::js::find(*def, "base_stats") : nullptr;
  double sum = 0;
  for (auto key : STATS) sum += base ? eng::js::get_real(*base, key) : 50.0;
  double p = sum * 8.0 * (1.0 + 0.1 * static_cast<double>(h.level - 1)) *
             (1.0 + 0.15 * static_cast<double>(h.stars - 1)) * (1.0 + 0.05 * static_cast<double>(h.gear - 1));
  return static_cast<std::int64_t>(std::llround(p));
}

eng::JsonArray Heroes::to_json(Ctx& ctx, const std::string& player) {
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
  {
    auto st = ctx.db.query("SELECT hero_ids FROM marches WHERE player_id = ? AND status != 'done'");
    st.bind_all(player);
    while (st.step()) add_ids(out, st.col_text(0));
  }
  {
    // Rally heroes travel on the leader's march; the members' stay listed here until it returns.
    auto st = ctx.db.query(
        "SELECT m.hero_ids FROM rally_members m JOIN rallies r ON r.id = m.rally_id "
        "WHERE m.player_id = ? AND r.status != 'done'");
    st.bind_all(player);
    while (st.step()) add_ids(out, st.col_text(0));
  }
  return out;
}

std::vector<std::string> Heroes::pick_for_march(Ctx& ctx, const std::string& player,
                                                const eng::JsonArray& ids) {
  std::vector<std::string> out;
  auto away = busy(ctx, player);
  for (const auto& v : ids) {
    auto id = Body::check_id(v, "\"heroIds\" entries");
    if (std::find(out.begin(), out.end(), id) != out.end()) continue;
    if (!ctx.cat.hero(id)) throw ApiError::not_found("Unknown hero " + id);
    auto h = get(ctx, player, id);
    if (!h || !h->unlocked) throw ApiError::conflict("Hero " + id + " is not recruited yet");
    if (away.contains(id)) throw ApiError::conflict("Hero " + id + " is already away");
    out.push_back(id);
  }
  if (out.size() > static_cast<std::size_t>(rules::MAX_MARCH_HEROES)) {
    throw ApiError::bad_request("A march takes at most " + std::to_string(rules::MAX_MARCH_HEROES) + " heroes");
  }
  return out;
}

void Heroes::add_routes(Router& router) {
  router.post("heroes/:id/upgrade", [](Ctx& ctx, const Request& req) {
    const auto& id = req.id_param(0);
    auto mode = Body(req.body).opt_text("mode", "level", 16);
    if (mode != "level" && mode != "star" && mode != "gear") {
      throw ApiError::bad_request("\"mode\" must be level, star or gear");
    }
    if (!ctx.cat.hero(id)) throw ApiError::not_found("Unknown hero " + id);
    auto h = get(ctx, ctx.player, id);
    if (!h || !h->unlocked) throw ApiError::conflict("This hero is not recruited yet");
    Wallet wallet(ctx, ctx.player);
    if (mode == "level") {
      if (h->level >= rules::HERO_MAX_LEVEL) throw ApiError::conflict("This hero is at the maximum level");
      wallet.pay(Amounts{{"budget", 400 * h->level}, {"medicine", 150 * h->level}});
      ctx.db.run("UPDATE heroes SET level = level + 1 WHERE player_id = ? AND hero_id = ?", ctx.player, id);
    } else if (mode == "star") {
      if (h->stars >= rules::HERO_MAX_STARS) throw ApiError::conflict("This hero has every star");
      auto need = 10 * h->stars;
      if (h->shards < need) {
        throw ApiError::conflict("Not enough shards: " + std::to_string(need) + " needed, " +
                                 std::to_string(h->shards) + " held");
      }
      ctx.db.run("UPDATE heroes SET stars = stars + 1, shards = shards - ? WHERE player_id = ? AND hero_id = ?",
                 need, ctx.player, id);
    } else {
      if (h->gear >= rules::HERO_MAX_GEAR) throw ApiError::conflict("This hero's gear is at the maximum level");
      wallet.pay(Amounts{{"budget", 800 * h->gear}, {"energy", 100 * h->gear}});
      ctx.db.run("UPDATE heroes SET gear_level = gear_level + 1 WHERE player_id = ? AND hero_id = ?",
                 ctx.player, id);
    }
    auto heroes = to_json(ctx, ctx.player);
    eng::Json hero;
    for (const auto& o : heroes) {
      if (eng::js::get_text(o, "id") == id) hero = o;
    }
    return eng::Json(eng::JsonObject{{"hero", std::move(hero)}, {"heroes", std::move(heroes)}});
  });
}

}  // namespace srv
