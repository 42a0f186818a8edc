#include "server/rules/Marches.hpp"

#include "server/api/ApiError.hpp"
#include "server/api/Body.hpp"
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/rules/Catalog.hpp"
#include "server/rules/Heroes.hpp"
#include "server/rules/Mail.hpp"
#include "server/rules/Players.hpp"
#include "server/rules/Rallies.hpp"
#include "server/rules/Research.hpp"
#include "server/rules/Rules.hpp"
#include "server/rules/Stats.hpp"
#include "server/rules/Wallet.hpp"
#include "server/rules/World.hpp"
#include "server/store/Database.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace srv {
namespace {

struct Row {
  std::string id, player, type, target_id, target_name;
  int ox = 0, oy = 0, tx = 0, ty = 0;
  std::string status;
  std::int64_t started = 0, arrives = 0, returns = 0;
  Units::Counts units;
  eng::JsonArray hero_ids;
  std::int64_t hero_power = 0;
  std::string rally_id;
  Amounts loot;
  Units::Counts wounded;
  std::string outcome;
};

constexpr std::string_view COLUMNS =
    "id, player_id, type, target_id, target_name, origin_x, origin_y, target_x, target_y, status, started_at, "
    "arrives_at, returns_at, units, hero_ids, hero_power, rally_id, loot, wounded, outcome";

Row read(Ctx& ctx, const Statement& st) {
  Row r;
  r.id = st.col_text(0);
  r.player = st.col_text(1);
  r.type = st.col_text(2);
  r.target_id = st.col_text(3);
  r.target_name = st.col_text(4);
  r.ox = static_cast<int>(st.col_int(5));
  r.oy = static_cast<int>(st.col_int(6));
  r.tx = static_cast<int>(st.col_int(7));
  r.ty = static_cast<int>(st.col_int(8));
  r.status = st.col_text(9);
  r.started = st.col_int(10);
  r.arrives = st.col_int(11);
  r.returns = st.col_int(12);
  r.units = Units::from_json(ctx.cat, eng::parse_json(st.col_text(13)).value_or(eng::Json()));
  auto heroes = eng::parse_json(st.col_text(14)).value_or(eng::Json());
  if (heroes.is_array()) r.hero_ids = heroes.get_array();
  r.hero_power = st.col_int(15);
  r.rally_id = st.col_text(16);
  r.loot = Amounts::from_json(eng::parse_json(st.col_text(17)).value_or(eng::Json()));
  r.wounded = Units::from_json(ctx.cat, eng::parse_json(st.col_text(18)).value_or(eng::Json()));
  r.outcome = st.col_text(19);
  return r;
}

std::optional<Row> get(Ctx& ctx, const std::string& id) {
  auto st = ctx.db.query("SELECT " + std::string(COLUMNS) + " FROM marches WHERE id = ?");
  st.bind_all(id);
  if (!st.step()) return std::nullopt;
  return read(ctx, st);
}

eng::JsonObject to_json(const Row& r) {
  eng::JsonObject o;
  o["id"] = r.id;
  o["playerId"] = r.player;
  o["type"] = r.type;
  o["targetId"] = r.target_id;
  o["targetName"] = r.target_name;
  o["originX"] = r.ox;
  o["originY"] = r.oy;
  o["targetX"] = r.tx;
  o["targetY"] = r.ty;
  o["status"] = r.status;
  o["startedAt"] = r.started;
  o["arrivesAt"] = r.arrives;
  o["returnsAt"] = r.returns;
  o["units"] = Units::to_json(r.units);
  o["heroIds"] = r.hero_ids;
  if (!r.rally_id.empty()) o["rallyId"] = r.rally_id;
  if (!r.outcome.empty()) o["outcome"] = r.outcome;
  if (!r.loot.empty()) o["loot"] = r.loot.to_json();
  return o;
}

void notify(Ctx& ctx, const Row& r) {
  eng::JsonObject data{{"march", to_json(r)}};
  ctx.push(r.player, "march_update", data);
  if (!r.rally_id.empty()) {
    for (const auto& m : Rallies::members(ctx, r.rally_id)) {
      if (m.player != r.player) ctx.push(m.player, "march_update", data);
    }
  }
}

Units::Counts losses(const Units::Counts& units, double ratio) {
  Units::Counts lost;
  for (const auto& [unit, n] : units) {
    auto l = static_cast<std::int64_t>(std::floor(static_cast<double>(n) * std::clamp(ratio, 0.0, 1.0)));
    if (l > 0) lost[unit] = l;
  }
  return lost;
}

std::string scout_report(Ctx& ctx, const World::Site& s) {
  std::string text = s.name + " (Sv." + std::to_string(s.level) + "): güç " + std::to_string(s.power);
  if (s.kind == "campus") {
    auto payload = Units::payload(ctx, s.owner_id);
    text += ", birlikler:";
    for (const auto& kv : payload["counts"].get_object()) {
      text += " " + std::string(kv.key()) + " " + std::to_string(eng::js::to_int(kv.value()));
    }
  } else if (s.kind == "depot") {
    text += ", kalan " + s.resource + " " + std::to_string(s.remaining);
  } else {
    text += ", HP " + std::to_string(s.hp) + "/" + std::to_string(s.max_hp);
  }
  return text;
}

// The battle on arrival; writes loot, survivors, wounded and the outcome into the row.
void resolve(Ctx& ctx, Row& r) {
  auto site = World::site(ctx, r.target_id);
  if (!site) {
    r.outcome = "Hedef artık haritada değil; birlikler geri dönüyor.";
    return;
  }
  if (r.type == "scout") {
    r.outcome = "Keşif raporu: " + scout_report(ctx, *site);
    return;
  }
  double attack = Marches::attack_power(ctx, r.player, r.units, r.hero_power);
  auto level = site->level;
  bool win = false;
  double loss_ratio = rules::LOSS_ON_DEFEAT;
  if (site->kind == "incident") {
    win = attack >= static_cast<double>(site->power);
    if (win) {
      r.loot = Amounts{{"budget", 400 * level}, {"medicine", 150 * level}, {"research", 40 * level}};
      loss_ratio = rules::LOSS_ON_WIN * std::min(1.0, static_cast<double>(site->power) / std::max(1.0, attack));
      World::respawn(ctx, site->id);
    }
    r.outcome = win ? "Zafer: olay yeri kontrol altına alındı." : "Yenilgi: olay yeri kontrol altına alınamadı.";
  } else if (site->kind == "boss") {
    auto damage = static_cast<std::int64_t>(attack);
    auto hp = site->hp - damage;
    r.loot = Amounts{{"budget", damage / 20}, {"research", damage / 100}};
    loss_ratio = rules::LOSS_BOSS;
    win = hp <= 0;
    if (win) {
      r.loot.add("zodazev", 50 * level);
      ctx.db.run("UPDATE world_entities SET hp = max_hp WHERE id = ?", site->id);
    } else {
      ctx.db.run("UPDATE world_entities SET hp = ? WHERE id = ?", hp, site->id);
    }
    r.outcome = win ? "Zafer: afet bölgesi temizlendi." : "Afet bölgesine " + std::to_string(damage) + " hasar verildi.";
  } else if (site->kind == "depot") {
    auto load = static_cast<std::int64_t>(Units::power_of(ctx.cat, r.units) * rules::DEPOT_LOAD_PER_POWER);
    auto take = std::min(load, site->remaining);
    loss_ratio = 0;
    win = take > 0;
    if (take > 0) r.loot = Amounts{{site->resource, take}};
    if (site->remaining - take <= 0) {
      World::respawn(ctx, site->id);
    } else {
      ctx.db.run("UPDATE world_entities SET resources_remaining = ? WHERE id = ?", site->remaining - take, site->id);
    }
    r.outcome = "İkmal: " + std::to_string(take) + " " + site->resource + " toplandı.";
  } else if (site->kind == "hub") {
    win = attack >= static_cast<double>(site->power);
    if (win) {
      loss_ratio = rules::LOSS_ON_WIN;
      r.loot = Amounts{{"budget", 1000 * level}};
      ctx.db.run("UPDATE world_entities SET owner_id = ?, owner_tag = ? WHERE id = ?", r.player,
                 Players::alliance_tag(ctx, r.player), site->id);
    }
    r.outcome = win ? "Zafer: " + site->name + " ele geçirildi." : "Yenilgi: " + site->name + " savunması aşılamadı.";
  } else if (site->kind == "campus") {
    const auto& defender = site->owner_id;
    auto shield = ctx.db.one_int("SELECT shield_until FROM players WHERE id = ?", defender).value_or(0);
    if (shield > ctx.now) {
      r.outcome = "Hedef kampüs kalkan altında; saldırı yapılamadı.";
      return;
    }
    auto home = Units::from_json(ctx.cat, Units::payload(ctx, defender)["counts"]);
    double defence = static_cast<double>(rules::CAMPUS_BASE_DEFENCE) +
                     Units::power_of(ctx.cat, home) * (1.0 + Research::buff(ctx, defender, "combat_def"));
    win = attack >= defence;
    auto defender_lost = losses(home, win ? rules::LOSS_ON_WIN : rules::LOSS_ON_WIN / 2);
    Units::take(ctx, defender, defender_lost);
    Units::add_wounded(ctx, defender, defender_lost);
    if (win) {
      loss_ratio = rules::LOSS_ON_WIN * std::min(1.0, defence / std::max(1.0, attack));
      Wallet w(ctx, defender);
      for (auto key : {"budget", "medicine"}) {
        auto share = static_cast<std::int64_t>(static_cast<double>(w.get(key)) * rules::CAMPUS_LOOT_SHARE);
        r.loot.add(key, w.take_up_to(key, std::min(share, rules::CAMPUS_LOOT_CAP)));
      }
    }
    r.outcome = win ? "Zafer: " + site->name + " kampüsü yağmalandı." : "Yenilgi: " + site->name + " kampüsü direndi.";
    // The defender made no request: their client learns what the raid took from a patch.
    ctx.push(defender, "state_patch",
             eng::JsonObject{{"resources", Wallet(ctx, defender).to_json()}, {"units", Units::payload(ctx, defender)}});
    auto attacker = Players::name(ctx, r.player);
    Mail::send(ctx, defender, "battle", "Kampüsünüze saldırı: " + attacker,
               win ? attacker + " savunmayı aştı ve kaynak götürdü." : attacker + " saldırısı püskürtüldü.", {});
    ctx.push(defender, "notification",
             eng::JsonObject{{"text", "Kampüsünüze saldırı: " + attacker}, {"kind", win ? "error" : "warning"}});
  }
  auto lost = losses(r.units, loss_ratio);
  for (const auto& [unit, n] : lost) r.units[unit] -= n;
  r.wounded = lost;
  if (win) {
    if (r.rally_id.empty()) {
      Stats::bump(ctx, r.player, "marches_won");
    } else {
      for (const auto& m : Rallies::members(ctx, r.rally_id)) Stats::bump(ctx, m.player, "marches_won");
    }
  }
}

void save(Ctx& ctx, const Row& r) {
  ctx.db.run("UPDATE marches SET status = ?, units = ?, loot = ?, wounded = ?, outcome = ? WHERE id = ?", r.status,
             eng::dump_json(Units::to_json(r.units)), eng::dump_json(r.loot.to_json()),
             eng::dump_json(Units::to_json(r.wounded)), r.outcome, r.id);
}

std::string report_title(const Row& r) {
  return (r.type == "scout" ? "Keşif Raporu: " : "Operasyon Raporu: ") + r.target_name;
}

// Units came home without a request of their owner: the owner's client learns it from a patch.
void push_units(Ctx& ctx, const std::string& player) {
  ctx.push(player, "state_patch", eng::JsonObject{{"units", Units::payload(ctx, player)}});
}

void come_home(Ctx& ctx, Row& r) {
  if (r.rally_id.empty()) {
    Units::add(ctx, r.player, r.units);
    auto lost = Units::add_wounded(ctx, r.player, r.wounded);
    if (r.type != "scout") push_units(ctx, r.player);
    std::string body = r.outcome;
    if (lost > 0) body += " Hastanede yer olmadığı için " + std::to_string(lost) + " birlik kaybedildi.";
    Mail::send(ctx, r.player, r.type == "scout" ? "scout" : "battle", report_title(r), body, r.loot);
  } else {
    auto members = Rallies::members(ctx, r.rally_id);
    Units::Counts sent;
    double total_power = 0;
    for (const auto& m : members) {
      for (const auto& [unit, n] : m.units) sent[unit] += n;
      total_power += Units::power_of(ctx.cat, m.units);
    }
    // Survivors and wounded go back in proportion to what each member sent; what rounding
    // leaves over goes to the leader. The spoils follow each member's share of the power.
    Units::Counts given_units, given_wounded;
    double leader_share = 0;
    for (const auto& m : members) {
      double share = total_power > 0 ? Units::power_of(ctx.cat, m.units) / total_power : 0;
      if (m.player == r.player) {
        leader_share = share;
        continue;
      }
      Units::Counts mine, mine_wounded;
      for (const auto& [unit, n] : m.units) {
        if (sent[unit] <= 0) continue;
        mine[unit] = n * r.units[unit] / sent[unit];
        mine_wounded[unit] = n * r.wounded[unit] / sent[unit];
        given_units[unit] += mine[unit];
        given_wounded[unit] += mine_wounded[unit];
      }
      Units::add(ctx, m.player, mine);
      Units::add_wounded(ctx, m.player, mine_wounded);
      push_units(ctx, m.player);
      Mail::send(ctx, m.player, "battle", report_title(r), r.outcome, r.loot.scaled(share));
    }
    Units::Counts leader_units, leader_wounded;
    for (const auto& [unit, n] : r.units) leader_units[unit] = n - given_units[unit];
    for (const auto& [unit, n] : r.wounded) leader_wounded[unit] = n - given_wounded[unit];
    Units::add(ctx, r.player, leader_units);
    Units::add_wounded(ctx, r.player, leader_wounded);
    push_units(ctx, r.player);
    Mail::send(ctx, r.player, "battle", report_title(r), r.outcome, r.loot.scaled(total_power > 0 ? leader_share : 1.0));
    Rallies::finish(ctx, r.rally_id);
  }
  ctx.touched.insert(r.player);
}

}  // namespace

double Marches::attack_power(Ctx& ctx, const std::string& player, const Units::Counts& units,
                             std::int64_t hero_power) {
  double base = Units::power_of(ctx.cat, units) * (1.0 + Research::buff(ctx, player, "combat_atk"));
  auto cbrn = units.find("cbrn_unit");
  if (cbrn != units.end()) {
    const auto* def = ctx.cat.unit("cbrn_unit");
    if (def) {
      base += eng::js::get_real(*def, "power") * static_cast<double>(cbrn->second) *
              Research::buff(ctx, player, "cbrn_power");
    }
  }
  return base + static_cast<double>(hero_power);
}

std::int64_t Marches::travel_ms(Ctx& ctx, const std::string& player, double distance, std::int64_t slowest_speed) {
  double ms = distance * rules::TRAVEL_MS_PER_CELL_AT_SPEED_1 / static_cast<double>(std::max<std::int64_t>(1, slowest_speed)) *
              std::max(0.1, 1.0 - Research::buff(ctx, player, "march_speed"));
  return std::max(rules::MIN_TRAVEL, static_cast<std::int64_t>(std::llround(ms)));
}

std::string Marches::launch(Ctx& ctx, const Launch& l) {
  auto site = World::site(ctx, l.target_id);
  if (!site) throw ApiError::not_found("Unknown map site " + l.target_id);
  auto [hx, hy] = Players::home(ctx, l.player);
  double dist = World::distance(hx, hy, site->x, site->y);
  std::int64_t travel = l.type == "scout"
                            ? std::max(rules::MIN_TRAVEL / 2, static_cast<std::int64_t>(dist * rules::SCOUT_MS_PER_CELL))
                            : travel_ms(ctx, l.player, dist, Units::slowest_speed(ctx.cat, l.units));
  std::string id = Ctx::new_id("m");
  eng::JsonArray heroes;
  for (const auto& h : l.hero_ids) heroes.emplace_back(h);
  ctx.db.run(
      "INSERT INTO marches(id, player_id, type, target_id, target_name, origin_x, origin_y, target_x, target_y, "
      "status, started_at, arrives_at, returns_at, units, hero_ids, hero_power, rally_id) "
      "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, 'marching', ?, ?, ?, ?, ?, ?, ?)",
      id, l.player, l.type, site->id, site->name, hx, hy, site->x, site->y, ctx.now, ctx.now + travel,
      ctx.now + 2 * travel, eng::dump_json(Units::to_json(l.units)), eng::dump_json(heroes), l.hero_power,
      l.rally_id);
  auto row = get(ctx, id);
  notify(ctx, *row);
  if (site->kind == "campus" && l.type != "scout") {
    ctx.push(site->owner_id, "notification",
             eng::JsonObject{{"text", "Kampüsünüze saldırı yaklaşıyor: " + Players::name(ctx, l.player)},
                             {"kind", "warning"}});
  }
  return id;
}

eng::JsonObject Marches::record(Ctx& ctx, const std::string& id) {
  auto r = get(ctx, id);
  return r ? to_json(*r) : eng::JsonObject{};
}

eng::JsonArray Marches::own(Ctx& ctx, const std::string& player) {
  eng::JsonArray out;
  auto st = ctx.db.query("SELECT " + std::string(COLUMNS) +
                         " FROM marches WHERE player_id = ? AND status != 'done' ORDER BY started_at");
  st.bind_all(player);
  while (st.step()) out.push_back(to_json(read(ctx, st)));
  return out;
}

eng::JsonArray Marches::visible(Ctx& ctx, const std::string& player) {
  auto alliance = Players::alliance_of(ctx, player);
  if (alliance.empty()) return own(ctx, player);
  eng::JsonArray out;
  auto st = ctx.db.query("SELECT " + std::string(COLUMNS) +
                         " FROM marches WHERE status != 'done' AND player_id IN "
                         "(SELECT id FROM players WHERE alliance_id = ?) ORDER BY started_at");
  st.bind_all(alliance);
  while (st.step()) out.push_back(to_json(read(ctx, st)));
  return out;
}

void Marches::settle(Ctx& ctx) {
  while (true) {
    std::optional<Row> due;
    {
      auto st = ctx.db.query(
          "SELECT " + std::string(COLUMNS) +
          " FROM marches WHERE (status = 'marching' AND arrives_at <= ?1) OR (status = 'returning' AND returns_at <= ?1) "
          "ORDER BY CASE status WHEN 'marching' THEN arrives_at ELSE returns_at END LIMIT 1");
      st.bind_all(ctx.now);
      if (st.step()) due = read(ctx, st);
    }
    if (!due) return;
    Row& r = *due;
    if (r.status == "marching") {
      resolve(ctx, r);
      r.status = "returning";
    } else {
      come_home(ctx, r);
      r.status = "done";
    }
    save(ctx, r);
    notify(ctx, r);
  }
}

void Marches::add_routes(Router& router) {
  router.post("world/march", [](Ctx& ctx, const Request& req) {
    Body body(req.body);
    auto type = body.opt_text("type", "pve", 32);
    if (type == "rally") throw ApiError::bad_request("Rallies start through world/rally/create");
    if (type != "pve" && type != "territory_attack" && type != "gather") {
      throw ApiError::bad_request("\"type\" must be pve, territory_attack or gather");
    }
    auto target = body.id("targetId");
    auto site = World::site(ctx, target);
    if (!site) throw ApiError::not_found("Unknown map site " + target);
    if (site->kind == "campus") {
      if (site->owner_id == ctx.player) throw ApiError::conflict("That is your own campus");
      auto mine = Players::alliance_of(ctx, ctx.player);
      if (!mine.empty() && Players::alliance_of(ctx, site->owner_id) == mine) {
        throw ApiError::conflict("That campus belongs to your alliance");
      }
      if (ctx.db.one_int("SELECT shield_until FROM players WHERE id = ?", site->owner_id).value_or(0) > ctx.now) {
        throw ApiError::conflict("That campus is under a shield");
      }
    }
    if (type == "territory_attack" && site->kind != "hub" && site->kind != "campus") {
      throw ApiError::conflict("Only red zone hubs and campuses can be contested");
    }
    if (type == "gather" && site->kind != "depot") throw ApiError::conflict("Only supply depots can be gathered");
    if (ctx.db.one_int("SELECT COUNT(*) FROM marches WHERE player_id = ? AND status != 'done'", ctx.player)
            .value_or(0) >= rules::MAX_MARCHES) {
      throw ApiError::conflict("Every march slot is in use");
    }
    auto units = Units::selection(ctx, ctx.player, body.object("units", true));
    auto heroes = Heroes::pick_for_march(ctx, ctx.player, body.array("heroIds", false));
    std::int64_t hero_power = 0;
    for (const auto& h : heroes) hero_power += Heroes::power(ctx.cat, *Heroes::get(ctx, ctx.player, h));
    Units::take(ctx, ctx.player, units);
    if (site->kind == "campus") ctx.db.run("UPDATE players SET shield_until = 0 WHERE id = ?", ctx.player);
    auto id = launch(ctx, {.player = ctx.player,
                           .type = type,
                           .target_id = site->id,
                           .units = units,
                           .hero_ids = heroes,
                           .hero_power = hero_power});
    Stats::bump(ctx, ctx.player, "daily_march");
    return eng::Json(eng::JsonObject{{"march", record(ctx, id)}, {"units", Units::payload(ctx, ctx.player)}});
  });

  router.post("world/scout", [](Ctx& ctx, const Request& req) {
    auto target = Body(req.body).id("targetId");
    auto site = World::site(ctx, target);
    if (!site) throw ApiError::not_found("Unknown map site " + target);
    if (site->owner_id == ctx.player && site->kind == "campus") throw ApiError::conflict("That is your own campus");
    if (ctx.db.one_int("SELECT COUNT(*) FROM marches WHERE player_id = ? AND status != 'done'", ctx.player)
            .value_or(0) >= rules::MAX_MARCHES) {
      throw ApiError::conflict("Every march slot is in use");
    }
    Wallet(ctx, ctx.player).pay(Amounts{{"energy", rules::SCOUT_ENERGY}});
    auto id = launch(ctx, {.player = ctx.player, .type = "scout", .target_id = site->id});
    return eng::Json(eng::JsonObject{{"march", record(ctx, id)}});
  });
}

}  // namespace srv
