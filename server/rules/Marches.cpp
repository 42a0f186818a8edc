/*
 * Runs marches from dispatch to homecoming as stored rows whose status goes from marching to
 * returning to done. Sending and scouting check the order, take units or energy, and hand over to
 * the launch, which fixes arrival and return times at once. Settling later picks up whatever is
 * due: the first step fights and writes survivors, wounded, loot and outcome into the row, the
 * second hands them to the owner or splits them among rally members. Between the two steps the row
 * alone holds the travelling units and the loot.
 */
#include "server/rules/Marches.hpp"

#include "server/api/Ctx.hpp"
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
#include "server/store/Stores.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace srv {
namespace {

// A march row with its JSON columns read into the rules' own types.
struct March {
  // Once read, units, loot and wounded are the working values; the matching JSON columns in `row`
  // are stale until save() writes them back.
  MarchRow row;
  Units::Counts units;
  Amounts loot;
  Units::Counts wounded;
};

March read_march(Ctx& ctx, MarchRow row) {
  March m;
  m.units = Units::from_json(ctx.cat, row.units);
  m.loot = Amounts::from_json(row.loot);
  m.wounded = Units::from_json(ctx.cat, row.wounded);
  // Moved last, because the reads above still need the row's JSON columns.
  m.row = std::move(row);
  return m;
}

// Takes units and loot from the working fields, not from the row's JSON, so it shows what
// resolve() changed. Rally id, outcome and loot are left out when empty; the wounded are not part
// of this view.
eng::JsonObject to_json(const March& m) {
  const auto& r = m.row;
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
  o["units"] = Units::to_json(m.units);
  o["heroIds"] = r.hero_ids.is_array() ? r.hero_ids.get_array() : eng::JsonArray{};
  if (!r.rally_id.empty()) o["rallyId"] = r.rally_id;
  if (!r.outcome.empty()) o["outcome"] = r.outcome;
  if (!m.loot.empty()) o["loot"] = m.loot.to_json();
  return o;
}

eng::JsonArray to_json(Ctx& ctx, std::vector<MarchRow> rows) {
  eng::JsonArray out;
  for (auto& r : rows) out.push_back(to_json(read_march(ctx, std::move(r))));
  return out;
}

// A rally march is announced to all its members. The march's own player is skipped in the loop,
// having been told already.
void notify(Ctx& ctx, const March& m) {
  eng::JsonObject data{{"march", to_json(m)}};
  ctx.push(m.row.player, "march_update", data);
  if (!m.row.rally_id.empty()) {
    for (const auto& member : Rallies::members(ctx, m.row.rally_id)) {
      if (member.player != m.row.player) ctx.push(member.player, "march_update", data);
    }
  }
}

// Rounds down per unit type, so small stacks can escape unharmed: at ratio 0.25, 3 units lose 0
// and 10 lose 2. Types without losses are absent from the result, and the clamp keeps a loss
// between zero and the whole stack.
Units::Counts losses(const Units::Counts& units, double ratio) {
  Units::Counts lost;
  for (const auto& [unit, n] : units) {
    auto l = static_cast<std::int64_t>(std::floor(static_cast<double>(n) * std::clamp(ratio, 0.0, 1.0)));
    if (l > 0) lost[unit] = l;
  }
  return lost;
}

// Level and power are given for each site; the rest depends on its kind: unit counts for a campus,
// remaining stock for a depot, hit points otherwise.
std::string scout_report(Ctx& ctx, const SiteRow& s) {
  std::string text = s.name + " (Sv." + std::to_string(s.level) + "): güç " + std::to_string(s.power);
  if (s.kind == "campus") {
    auto payload = Units::payload(ctx, s.owner_id);
    text += ", birlikler:";
    for (const auto& kv : payload["counts"].get_object()) {
      text += ' ';
      text += kv.key();
      text += ' ';
      text += std::to_string(eng::js::to_int(kv.value()));
    }
  } else if (s.kind == "depot") {
    text += ", kalan " + s.resource + " " + std::to_string(s.remaining);
  } else {
    text += ", HP " + std::to_string(s.hp) + "/" + std::to_string(s.max_hp);
  }
  return text;
}

// The battle on arrival; writes loot, survivors, wounded and the outcome into the march.
void resolve(Ctx& ctx, March& m) {
  auto& r = m.row;
  auto site = World::site(ctx, r.target_id);
  // The site may have gone while the march was under way. The units then turn back with no losses
  // and no loot.
  if (!site) {
    r.outcome = "Hedef artık haritada değil; birlikler geri dönüyor.";
    return;
  }
  // Scouts leave before any fight, so they never lose units, change the site or count as a win.
  if (r.type == "scout") {
    r.outcome = "Keşif raporu: " + scout_report(ctx, *site);
    return;
  }
  auto& world = ctx.store.world;
  // Research counts as it stands on arrival, while hero power was fixed in the row at launch.
  double attack = Marches::attack_power(ctx, r.player, m.units, r.hero_power);
  auto level = site->level;
  bool win = false;
  // Defeat is the starting assumption; the branches below replace the ratio when the march wins or
  // when the kind of site has its own rule.
  double loss_ratio = rules::LOSS_ON_DEFEAT;
  if (site->kind == "incident") {
    win = attack >= static_cast<double>(site->power);
    if (win) {
      m.loot = Amounts{{"budget", 400 * level}, {"medicine", 150 * level}, {"research", 40 * level}};
      // A wider margin costs fewer units: site power 500 against attack 1000 gives half of
      // LOSS_ON_WIN. The inner max keeps an attack of zero from dividing by zero.
      loss_ratio = rules::LOSS_ON_WIN * std::min(1.0, static_cast<double>(site->power) / std::max(1.0, attack));
      World::respawn(ctx, site->id);
    }
    r.outcome = win ? "Zafer: olay yeri kontrol altına alındı." : "Yenilgi: olay yeri kontrol altına alınamadı.";
  } else if (site->kind == "boss") {
    auto damage = static_cast<std::int64_t>(attack);
    auto hp = site->hp - damage;
    // Loot follows the damage dealt, whether or not the boss falls, and integer division drops the
    // remainder: 1950 damage gives 97 budget and 19 research. Damage beyond the remaining hit
    // points still counts.
    m.loot = Amounts{{"budget", damage / 20}, {"research", damage / 100}};
    loss_ratio = rules::LOSS_BOSS;
    win = hp <= 0;
    if (win) {
      // The killing march gets this on top of its damage loot; at level 3 it is 150.
      m.loot.add("zodazev", 50 * level);
      world.restore_hp(site->id);
    } else {
      world.set_hp(site->id, hp);
    }
    r.outcome = win ? "Zafer: afet bölgesi temizlendi." : "Afet bölgesine " + std::to_string(damage) + " hasar verildi.";
  } else if (site->kind == "depot") {
    auto load = static_cast<std::int64_t>(Units::power_of(ctx.cat, m.units) * rules::DEPOT_LOAD_PER_POWER);
    // What the units can carry is capped by the stock. A load of 900 at a depot holding 600 takes
    // 600 and triggers the respawn; at one holding 1000 it takes 900 and leaves 100.
    auto take = std::min(load, site->remaining);
    // Gathering costs no units, and bringing back anything at all counts as a win in the stats.
    loss_ratio = 0;
    win = take > 0;
    if (take > 0) m.loot = Amounts{{site->resource, take}};
    if (site->remaining - take <= 0) {
      World::respawn(ctx, site->id);
    } else {
      world.set_remaining(site->id, site->remaining - take);
    }
    r.outcome = "İkmal: " + std::to_string(take) + " " + site->resource + " toplandı.";
  } else if (site->kind == "hub") {
    win = attack >= static_cast<double>(site->power);
    if (win) {
      // Unlike at an incident, a win here costs the full ratio however large the margin.
      loss_ratio = rules::LOSS_ON_WIN;
      m.loot = Amounts{{"budget", 1000 * level}};
      world.set_owner(site->id, r.player, ctx.store.players.alliance_tag(r.player));
    }
    r.outcome = win ? "Zafer: " + site->name + " ele geçirildi." : "Yenilgi: " + site->name + " savunması aşılamadı.";
  } else if (site->kind == "campus") {
    const auto& defender = site->owner_id;
    // Checked again on arrival, as a shield may have gone up during the journey. Returning here
    // leaves the units whole and the loot empty.
    if (ctx.store.players.shield_until(defender) > ctx.now) {
      r.outcome = "Hedef kampüs kalkan altında; saldırı yapılamadı.";
      return;
    }
    auto home = Units::home(ctx, defender);
    // The base defence is fixed and research raises only the unit part: 1000 unit power with a
    // buff of 0.2 adds 1200 to the base.
    double defence = static_cast<double>(rules::CAMPUS_BASE_DEFENCE) +
                     Units::power_of(ctx.cat, home) * (1.0 + Research::buff(ctx, defender, "combat_def"));
    win = attack >= defence;
    // A beaten defender loses the full winning ratio, one who holds loses half of it. The losses
    // leave home and are then handed over as wounded, so they no longer count as defenders.
    auto defender_lost = losses(home, win ? rules::LOSS_ON_WIN : rules::LOSS_ON_WIN / 2);
    Units::leave_home(ctx, defender, defender_lost);
    Units::add_wounded(ctx, defender, defender_lost);
    if (win) {
      loss_ratio = rules::LOSS_ON_WIN * std::min(1.0, defence / std::max(1.0, attack));
      Wallet w(ctx, defender);
      for (auto key : {"budget", "medicine"}) {
        auto share = static_cast<std::int64_t>(static_cast<double>(w.get(key)) * rules::CAMPUS_LOOT_SHARE);
        // The cap applies to budget and medicine separately. The loot is credited with what
        // take_up_to() returns, not with the share asked for.
        m.loot.add(key, w.take_up_to(key, std::min(share, rules::CAMPUS_LOOT_CAP)));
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
  // All losses become wounded, so survivors plus wounded still add up to the units sent.
  // come_home() relies on this when it divides both.
  auto lost = losses(m.units, loss_ratio);
  for (const auto& [unit, n] : lost) m.units[unit] -= n;
  m.wounded = lost;
  if (win) {
    if (r.rally_id.empty()) {
      Stats::bump(ctx, r.player, "marches_won");
    } else {
      // A rally win counts for each member, not just for the player who owns the march.
      for (const auto& member : Rallies::members(ctx, r.rally_id)) Stats::bump(ctx, member.player, "marches_won");
    }
  }
}

void save(Ctx& ctx, March& m) {
  m.row.units = Units::to_json(m.units);
  m.row.loot = m.loot.to_json();
  m.row.wounded = Units::to_json(m.wounded);
  ctx.store.marches.save(m.row);
}

std::string report_title(const MarchRow& r) {
  return (r.type == "scout" ? "Keşif Raporu: " : "Operasyon Raporu: ") + r.target_name;
}

// Units came home without a request of their owner: the owner's client learns it from a patch.
void push_units(Ctx& ctx, const std::string& player) {
  ctx.push(player, "state_patch", eng::JsonObject{{"units", Units::payload(ctx, player)}});
}

// Hands back units and wounded, then sends the loot as mail rewards. Nothing is paid into a wallet
// here; the player gets the loot by claiming the mail.
void come_home(Ctx& ctx, March& m) {
  const auto& r = m.row;
  if (r.rally_id.empty()) {
    Units::add(ctx, r.player, m.units);
    // The returned number is the wounded who found no hospital bed; they are gone, and the mail
    // says so.
    auto lost = Units::add_wounded(ctx, r.player, m.wounded);
    if (r.type != "scout") push_units(ctx, r.player);
    std::string body = r.outcome;
    if (lost > 0) body += " Hastanede yer olmadığı için " + std::to_string(lost) + " birlik kaybedildi.";
    Mail::send(ctx, r.player, r.type == "scout" ? "scout" : "battle", report_title(r), body, m.loot);
  } else {
    auto members = Rallies::members(ctx, r.rally_id);
    Units::Counts sent;
    double total_power = 0;
    for (const auto& member : members) {
      for (const auto& [unit, n] : member.units) sent[unit] += n;
      total_power += Units::power_of(ctx.cat, member.units);
    }
    // Survivors and wounded go back in proportion to what each member sent; what rounding
    // leaves over goes to the leader. The spoils follow each member's share of the power.
    Units::Counts given_units, given_wounded;
    double leader_share = 0;
    for (const auto& member : members) {
      double share = total_power > 0 ? Units::power_of(ctx.cat, member.units) / total_power : 0;
      // The leader is settled after the loop, because the leftovers are known only once everybody
      // else has been served.
      if (member.player == r.player) {
        leader_share = share;
        continue;
      }
      Units::Counts mine, mine_wounded;
      for (const auto& [unit, n] : member.units) {
        if (sent[unit] <= 0) continue;
        // Multiplying before dividing keeps the integer result accurate. If the leader sent 10 and
        // a member 5, and 8 of the 15 survive, the member gets 5 * 8 / 15 = 2 and the leader the
        // other 6.
        mine[unit] = n * m.units[unit] / sent[unit];
        mine_wounded[unit] = n * m.wounded[unit] / sent[unit];
        given_units[unit] += mine[unit];
        given_wounded[unit] += mine_wounded[unit];
      }
      Units::add(ctx, member.player, mine);
      Units::add_wounded(ctx, member.player, mine_wounded);
      push_units(ctx, member.player);
      Mail::send(ctx, member.player, "battle", report_title(r), r.outcome, m.loot.scaled(share));
    }
    Units::Counts leader_units, leader_wounded;
    // Subtracting what was given, instead of computing a share, makes the parts add up exactly to
    // the march's units.
    for (const auto& [unit, n] : m.units) leader_units[unit] = n - given_units[unit];
    for (const auto& [unit, n] : m.wounded) leader_wounded[unit] = n - given_wounded[unit];
    Units::add(ctx, r.player, leader_units);
    Units::add_wounded(ctx, r.player, leader_wounded);
    push_units(ctx, r.player);
    // With no power in the rally every member's share was 0, so the leader takes the whole loot
    // instead of it vanishing.
    Mail::send(ctx, r.player, "battle", report_title(r), r.outcome,
               m.loot.scaled(total_power > 0 ? leader_share : 1.0));
    Rallies::finish(ctx, r.rally_id);
  }
  ctx.touched.insert(r.player);
}

// Scouts take up a slot like any other march. launch() does not check this itself, so its callers
// must.
Outcome<> check_free_slot(Ctx& ctx) {
  if (ctx.store.marches.active_count(ctx.player) >= rules::MAX_MARCHES) {
    return Refusal::conflict("Every march slot is in use");
  }
  return {};
}

Outcome<SiteRow> find_site(Ctx& ctx, const std::string& id) {
  auto site = World::site(ctx, id);
  if (!site) return Refusal::not_found("Unknown map site " + id);
  return std::move(*site);
}

}  // namespace

// The research bonus for cbrn_unit is added beside the general attack buff, not multiplied by it:
// 10 such units of power 50 with a buff of 0.2 add 100. Hero power is added flat, untouched by
// research.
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

// Time grows with distance and shrinks with speed: speed 4 and a march buff of 0.25 give 0.75 / 4
// of the time at speed 1. Speed counts as at least 1, which avoids dividing by zero, the buff can
// cut at most 90 percent, and MIN_TRAVEL is the floor for short trips.
std::int64_t Marches::travel_ms(Ctx& ctx, const std::string& player, double distance, std::int64_t slowest_speed) {
  double ms = distance * rules::TRAVEL_MS_PER_CELL_AT_SPEED_1 /
              static_cast<double>(std::max<std::int64_t>(1, slowest_speed)) *
              std::max(0.1, 1.0 - Research::buff(ctx, player, "march_speed"));
  return std::max(rules::MIN_TRAVEL, static_cast<std::int64_t>(std::llround(ms)));
}

// The refusals all come before leave_home(), so a rejected order takes no units and leaves the
// player's shield up.
Outcome<std::string> Marches::send(Ctx& ctx, const Order& order) {
  const auto& type = order.type;
  if (type == "rally") return Refusal::bad_request("Rallies start through world/rally/create");
  if (type != "pve" && type != "territory_attack" && type != "gather") {
    return Refusal::bad_request("\"type\" must be pve, territory_attack or gather");
  }
  auto site = find_site(ctx, order.target_id);
  if (!site) return site.refusal();
  auto& players = ctx.store.players;
  if (site->kind == "campus") {
    if (site->owner_id == ctx.player) return Refusal::conflict("That is your own campus");
    auto mine = players.alliance_of(ctx.player);
    // Players without an alliance have an empty id; without the first test, two of them would pass
    // for allies.
    if (!mine.empty() && players.alliance_of(site->owner_id) == mine) {
      return Refusal::conflict("That campus belongs to your alliance");
    }
    if (players.shield_until(site->owner_id) > ctx.now) return Refusal::conflict("That campus is under a shield");
  }
  if (type == "territory_attack" && site->kind != "hub" && site->kind != "campus") {
    return Refusal::conflict("Only red zone hubs and campuses can be contested");
  }
  if (type == "gather" && site->kind != "depot") return Refusal::conflict("Only supply depots can be gathered");
  if (auto slot = check_free_slot(ctx); !slot) return slot.refusal();
  auto units = Units::selection(ctx, ctx.player, order.units);
  if (!units) return units.refusal();
  auto heroes = Heroes::pick_for_march(ctx, ctx.player, order.hero_ids);
  if (!heroes) return heroes.refusal();
  // launch() expects the units to be gone from home already and does not deduct them.
  Units::leave_home(ctx, ctx.player, *units);
  // Attacking a campus ends your own shield.
  if (site->kind == "campus") players.set_shield_until(ctx.player, 0);
  auto id = launch(ctx, *site,
                   {.player = ctx.player,
                    .type = type,
                    .units = *units,
                    .hero_ids = *heroes,
                    .hero_power = Heroes::power_of(ctx, ctx.player, *heroes)});
  Stats::bump(ctx, ctx.player, "daily_march");
  return id;
}

// A shield does not stop a scout, neither here nor on arrival.
Outcome<std::string> Marches::scout(Ctx& ctx, const std::string& target_id) {
  auto site = find_site(ctx, target_id);
  if (!site) return site.refusal();
  if (site->owner_id == ctx.player && site->kind == "campus") return Refusal::conflict("That is your own campus");
  if (auto slot = check_free_slot(ctx); !slot) return slot.refusal();
  // Payment comes last, so energy is spent only when the target and the slot have passed.
  if (auto paid = Wallet(ctx, ctx.player).pay(Amounts{{"energy", rules::SCOUT_ENERGY}}); !paid) return paid.refusal();
  return launch(ctx, *site, {.player = ctx.player, .type = "scout"});
}

std::string Marches::launch(Ctx& ctx, const SiteRow& site, const Launch& l) {
  auto [hx, hy] = ctx.store.players.home(l.player);
  double dist = World::distance(hx, hy, site.x, site.y);
  // Scouts ignore unit speed and march research, and their shortest trip is half that of other
  // marches.
  std::int64_t travel = l.type == "scout"
                            ? std::max(rules::MIN_TRAVEL / 2, static_cast<std::int64_t>(dist * rules::SCOUT_MS_PER_CELL))
                            : travel_ms(ctx, l.player, dist, Units::slowest_speed(ctx.cat, l.units));
  eng::JsonArray heroes;
  for (const auto& h : l.hero_ids) heroes.emplace_back(h);
  MarchRow row;
  row.id = Ctx::new_id("m");
  row.player = l.player;
  row.type = l.type;
  row.target_id = site.id;
  row.target_name = site.name;
  row.ox = hx;
  row.oy = hy;
  row.tx = site.x;
  row.ty = site.y;
  row.status = "marching";
  row.started = ctx.now;
  row.arrives = ctx.now + travel;
  // The return is fixed now as twice the one-way time: a trip of 60000 ms arrives at +60000 and is
  // back at +120000. Settling the arrival late does not postpone it.
  row.returns = ctx.now + 2 * travel;
  row.units = Units::to_json(l.units);
  row.hero_ids = std::move(heroes);
  row.hero_power = l.hero_power;
  row.rally_id = l.rally_id;
  ctx.store.marches.insert(row);
  notify(ctx, read_march(ctx, row));
  // The owner of a campus is warned of an attack on its way, but not of a scout.
  if (site.kind == "campus" && l.type != "scout") {
    ctx.push(site.owner_id, "notification",
             eng::JsonObject{{"text", "Kampüsünüze saldırı yaklaşıyor: " + Players::name(ctx, l.player)},
                             {"kind", "warning"}});
  }
  return row.id;
}

// An unknown id gives an empty object, not a refusal.
eng::JsonObject Marches::record(Ctx& ctx, const std::string& id) {
  auto r = ctx.store.marches.get(id);
  return r ? to_json(read_march(ctx, std::move(*r))) : eng::JsonObject{};
}

eng::JsonArray Marches::own(Ctx& ctx, const std::string& player) {
  return to_json(ctx, ctx.store.marches.active_of(player));
}

eng::JsonArray Marches::visible(Ctx& ctx, const std::string& player) {
  auto alliance = ctx.store.players.alliance_of(player);
  // An empty alliance id must not reach the alliance query, so a player without one sees only
  // their own marches.
  if (alliance.empty()) return own(ctx, player);
  return to_json(ctx, ctx.store.marches.active_of_alliance(alliance));
}

// Each pass moves one march one step. If both its arrival and its return are overdue, it is
// resolved in one pass and brought home in a later one, which reads the survivors and loot from
// the saved row. The new status must therefore be saved before the next march is asked for.
void Marches::settle(Ctx& ctx) {
  while (auto due = ctx.store.marches.next_due(ctx.now)) {
    auto m = read_march(ctx, std::move(*due));
    if (m.row.status == "marching") {
      resolve(ctx, m);
      m.row.status = "returning";
    } else {
      come_home(ctx, m);
      m.row.status = "done";
    }
    save(ctx, m);
    notify(ctx, m);
  }
}

}  // namespace srv
