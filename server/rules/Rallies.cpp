#include "server/rules/Rallies.hpp"

#include "server/api/ApiError.hpp"
#include "server/api/Body.hpp"
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/rules/Catalog.hpp"
#include "server/rules/Heroes.hpp"
#include "server/rules/Marches.hpp"
#include "server/rules/Players.hpp"
#include "server/rules/Rules.hpp"
#include "server/rules/World.hpp"
#include "server/store/Database.hpp"

#include <optional>

namespace srv {
namespace {

struct RallyRow {
  std::string id, alliance, leader, target_id, target_name, status, march_id;
  std::int64_t starts_at = 0, max_participants = 0;
};

std::optional<RallyRow> get(Ctx& ctx, const std::string& id) {
  auto st = ctx.db.query(
      "SELECT id, alliance_id, leader_id, target_id, target_name, status, march_id, starts_at, max_participants "
      "FROM rallies WHERE id = ?");
  st.bind_all(id);
  if (!st.step()) return std::nullopt;
  return RallyRow{st.col_text(0), st.col_text(1), st.col_text(2), st.col_text(3), st.col_text(4),
                  st.col_text(5), st.col_text(6), st.col_int(7), st.col_int(8)};
}

std::int64_t hero_power(Ctx& ctx, const Rallies::Member& m) {
  std::int64_t sum = 0;
  for (const auto& h : m.hero_ids) {
    if (auto hero = Heroes::get(ctx, m.player, h)) sum += Heroes::power(ctx.cat, *hero);
  }
  return sum;
}

eng::JsonObject record(Ctx& ctx, const RallyRow& r) {
  auto members = Rallies::members(ctx, r.id);
  double power = 0;
  for (const auto& m : members) power += Units::power_of(ctx.cat, m.units) + static_cast<double>(hero_power(ctx, m));
  eng::JsonArray who;
  for (const auto& m : members) who.emplace_back(m.player);
  return eng::JsonObject{{"id", r.id},
                         {"leaderId", r.leader},
                         {"leaderName", Players::name(ctx, r.leader)},
                         {"targetId", r.target_id},
                         {"targetName", r.target_name},
                         {"power", static_cast<std::int64_t>(power)},
                         {"participants", static_cast<std::int64_t>(members.size())},
                         {"participantIds", std::move(who)},
                         {"maxParticipants", r.max_participants},
                         {"startsAt", r.starts_at},
                         {"status", r.status},
                         {"marchId", r.march_id}};
}

void announce(Ctx& ctx, const RallyRow& r) {
  eng::JsonObject data{{"rally", record(ctx, r)}};
  auto st = ctx.db.query("SELECT id FROM players WHERE alliance_id = ?");
  st.bind_all(r.alliance);
  while (st.step()) ctx.push(st.col_text(0), "rally_update", data);
}

Units::Counts half_of_home(Ctx& ctx, const std::string& player) {
  Units::Counts out;
  auto st = ctx.db.query("SELECT unit, count FROM units WHERE player_id = ? AND count > 1");
  st.bind_all(player);
  while (st.step()) out[st.col_text(0)] = st.col_int(1) / 2;
  return out;
}

void add_member(Ctx& ctx, const std::string& rally, const std::string& player, const Units::Counts& units,
                const std::vector<std::string>& heroes) {
  eng::JsonArray ids;
  for (const auto& h : heroes) ids.emplace_back(h);
  Units::take(ctx, player, units);
  ctx.db.run("INSERT INTO rally_members(rally_id, player_id, units, hero_ids, joined_at) VALUES(?, ?, ?, ?, ?)", rally,
             player, eng::dump_json(Units::to_json(units)), eng::dump_json(ids), ctx.now);
}

void cancel(Ctx& ctx, const RallyRow& r) {
  for (const auto& m : Rallies::members(ctx, r.id)) Units::add(ctx, m.player, m.units);
  ctx.db.run("UPDATE rallies SET status = 'done' WHERE id = ?", r.id);
}

}  // namespace

std::vector<Rallies::Member> Rallies::members(Ctx& ctx, const std::string& rally_id) {
  std::vector<Member> out;
  auto st = ctx.db.query("SELECT player_id, units, hero_ids FROM rally_members WHERE rally_id = ? ORDER BY joined_at");
  st.bind_all(rally_id);
  while (st.step()) {
    Member m;
    m.player = st.col_text(0);
    m.units = Units::from_json(ctx.cat, eng::parse_json(st.col_text(1)).value_or(eng::Json()));
    auto heroes = eng::parse_json(st.col_text(2)).value_or(eng::Json());
    if (heroes.is_array()) {
      for (const auto& h : heroes.get_array()) m.hero_ids.push_back(eng::js::to_text(h));
    }
    out.push_back(std::move(m));
  }
  return out;
}

eng::JsonArray Rallies::to_json(Ctx& ctx, const std::string& alliance_id) {
  eng::JsonArray out;
  std::vector<std::string> ids;
  {
    auto st = ctx.db.query("SELECT id FROM rallies WHERE alliance_id = ? AND status != 'done' ORDER BY starts_at");
    st.bind_all(alliance_id);
    while (st.step()) ids.push_back(st.col_text(0));
  }
  for (const auto& id : ids) {
    if (auto r = get(ctx, id)) out.push_back(record(ctx, *r));
  }
  return out;
}

bool Rallies::in_gathering_rally(Ctx& ctx, const std::string& player) {
  return ctx.db
      .one_int("SELECT 1 FROM rally_members m JOIN rallies r ON r.id = m.rally_id "
               "WHERE m.player_id = ? AND r.status = 'gathering'",
               player)
      .has_value();
}

void Rallies::finish(Ctx& ctx, const std::string& rally_id) {
  ctx.db.run("UPDATE rallies SET status = 'done' WHERE id = ?", rally_id);
  if (auto r = get(ctx, rally_id)) announce(ctx, *r);
}

void Rallies::settle(Ctx& ctx) {
  std::vector<std::string> due;
  {
    auto st = ctx.db.query("SELECT id FROM rallies WHERE status = 'gathering' AND starts_at <= ? ORDER BY starts_at");
    st.bind_all(ctx.now);
    while (st.step()) due.push_back(st.col_text(0));
  }
  for (const auto& id : due) {
    auto r = get(ctx, id);
    if (!r) continue;
    if (!World::site(ctx, r->target_id)) {
      cancel(ctx, *r);
      announce(ctx, *get(ctx, id));
      continue;
    }
    Marches::Launch l{.player = r->leader, .type = "rally", .target_id = r->target_id, .rally_id = r->id};
    for (const auto& m : members(ctx, r->id)) {
      for (const auto& [unit, n] : m.units) l.units[unit] += n;
      l.hero_power += hero_power(ctx, m);
      if (m.player == r->leader) l.hero_ids = m.hero_ids;
    }
    auto march = Marches::launch(ctx, l);
    ctx.db.run("UPDATE rallies SET status = 'marching', march_id = ? WHERE id = ?", march, id);
    announce(ctx, *get(ctx, id));
  }
}

void Rallies::add_routes(Router& router) {
  router.post("world/rally/create", [](Ctx& ctx, const Request& req) {
    Body body(req.body);
    auto alliance = Players::alliance_of(ctx, ctx.player);
    if (alliance.empty()) throw ApiError::conflict("Join an alliance to lead a rally");
    auto target = body.id("targetId");
    auto site = World::site(ctx, target);
    if (!site) throw ApiError::not_found("Unknown map site " + target);
    if (site->kind != "boss" && site->kind != "hub" && site->kind != "campus") {
      throw ApiError::conflict("Rallies go against bosses, hubs and campuses");
    }
    if (site->kind == "campus" && Players::alliance_of(ctx, site->owner_id) == alliance) {
      throw ApiError::conflict("That campus belongs to your alliance");
    }
    if (site->kind == "hub" && !site->owner_tag.empty() && site->owner_tag == Players::alliance_tag(ctx, ctx.player)) {
      throw ApiError::conflict("Your alliance already holds that hub");
    }
    if (in_gathering_rally(ctx, ctx.player)) throw ApiError::conflict("You are already in a gathering rally");
    auto units = Units::selection(ctx, ctx.player, body.object("units", true));
    auto heroes = Heroes::pick_for_march(ctx, ctx.player, body.array("heroIds", false));
    std::string id = Ctx::new_id("rally");
    ctx.db.run(
        "INSERT INTO rallies(id, alliance_id, leader_id, target_id, target_name, starts_at, max_participants, status, "
        "created_at) VALUES(?, ?, ?, ?, ?, ?, ?, 'gathering', ?)",
        id, alliance, ctx.player, site->id, site->name, ctx.now + rules::RALLY_WAIT, rules::RALLY_MAX_PARTICIPANTS,
        ctx.now);
    add_member(ctx, id, ctx.player, units, heroes);
    auto r = get(ctx, id);
    announce(ctx, *r);
    return eng::Json(eng::JsonObject{{"rally", record(ctx, *r)}, {"units", Units::payload(ctx, ctx.player)}});
  });

  router.post("world/rally/:id/join", [](Ctx& ctx, const Request& req) {
    const auto& id = req.id_param(0);
    auto r = get(ctx, id);
    if (!r) throw ApiError::not_found("Unknown rally " + id);
    if (Players::alliance_of(ctx, ctx.player) != r->alliance) throw ApiError::forbidden("That rally is not your alliance's");
    if (r->status != "gathering") throw ApiError::conflict("That rally has already left");
    if (ctx.db.one_int("SELECT 1 FROM rally_members WHERE rally_id = ? AND player_id = ?", id, ctx.player)) {
      throw ApiError::conflict("You have already joined that rally");
    }
    if (in_gathering_rally(ctx, ctx.player)) throw ApiError::conflict("You are already in a gathering rally");
    if (static_cast<std::int64_t>(members(ctx, id).size()) >= r->max_participants) {
      throw ApiError::conflict("That rally is full");
    }
    Body body(req.body);
    const auto& sent = body.object("units", false);
    Units::Counts units = sent.empty() ? half_of_home(ctx, ctx.player) : Units::selection(ctx, ctx.player, sent);
    std::erase_if(units, [](const auto& kv) { return kv.second <= 0; });
    if (units.empty()) throw ApiError::conflict("No units at home to send");
    auto heroes = Heroes::pick_for_march(ctx, ctx.player, body.array("heroIds", false));
    add_member(ctx, id, ctx.player, units, heroes);
    announce(ctx, *r);
    return eng::Json(eng::JsonObject{{"rally", record(ctx, *r)}, {"units", Units::payload(ctx, ctx.player)}});
  });
}

}  // namespace srv
