#include "server/rules/Alliances.hpp"

#include "server/api/ApiError.hpp"
#include "server/api/Body.hpp"
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/net/WsHub.hpp"
#include "server/rules/Players.hpp"
#include "server/rules/Rallies.hpp"
#include "server/rules/Rules.hpp"
#include "server/rules/Stats.hpp"
#include "server/rules/Timers.hpp"
#include "server/rules/Wallet.hpp"
#include "server/store/Database.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

namespace srv {
namespace {

bool is_tag(std::string_view s) {
  if (s.empty() || s.size() > 5) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

std::string upper(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

eng::JsonObject summary(Ctx& ctx, const std::string& id) {
  auto st = ctx.db.query(
      "SELECT a.tag, a.name, a.description, a.leader_id, a.xp, COUNT(p.id), COALESCE(SUM(p.power_score), 0) "
      "FROM alliances a LEFT JOIN players p ON p.alliance_id = a.id WHERE a.id = ? GROUP BY a.id");
  st.bind_all(id);
  if (!st.step()) return {};
  auto tag = st.col_text(0);
  return eng::JsonObject{{"id", id},
                         {"tag", tag},
                         {"name", st.col_text(1)},
                         {"description", st.col_text(2)},
                         {"leaderId", st.col_text(3)},
                         {"leaderName", Players::name(ctx, st.col_text(3))},
                         {"level", Alliances::level(st.col_int(4))},
                         {"xp", st.col_int(4)},
                         {"memberCount", st.col_int(5)},
                         {"totalPower", st.col_int(6)},
                         {"territoryCount",
                          ctx.db.one_int("SELECT COUNT(*) FROM world_entities WHERE kind = 'hub' AND owner_tag = ? "
                                         "AND owner_tag != ''",
                                         tag)
                              .value_or(0)}};
}

eng::JsonArray members(Ctx& ctx, const std::string& alliance) {
  eng::JsonArray out;
  auto st = ctx.db.query(
      "SELECT id, display_name, alliance_role, power_score FROM players WHERE alliance_id = ? "
      "ORDER BY alliance_role = 'leader' DESC, power_score DESC");
  st.bind_all(alliance);
  while (st.step()) {
    out.push_back(eng::JsonObject{{"id", st.col_text(0)},
                                  {"name", st.col_text(1)},
                                  {"role", st.col_text(2)},
                                  {"power", st.col_int(3)},
                                  {"online", ctx.hub && ctx.hub->online(st.col_text(0))}});
  }
  return out;
}

std::string require_alliance(Ctx& ctx) {
  auto a = Players::alliance_of(ctx, ctx.player);
  if (a.empty()) throw ApiError::conflict("You are not in an alliance");
  return a;
}

void join(Ctx& ctx, const std::string& alliance, const std::string& role) {
  ctx.db.run("UPDATE players SET alliance_id = ?, alliance_role = ? WHERE id = ?", alliance, role, ctx.player);
}

eng::Json alliance_answer(Ctx& ctx) { return eng::JsonObject{{"alliance", Alliances::to_json(ctx, ctx.player)}}; }

std::int64_t help(Ctx& ctx, const std::string& alliance, const std::string& only_timer) {
  struct Open {
    std::string id, owner, timer;
    std::int64_t count, max;
  };
  std::vector<Open> open;
  {
    auto st = ctx.db.query(
        "SELECT h.id, h.player_id, h.timer_id, h.help_count, h.max_help FROM help_requests h "
        "WHERE h.alliance_id = ? AND h.open = 1 AND h.player_id != ? AND NOT EXISTS "
        "(SELECT 1 FROM help_given g WHERE g.request_id = h.id AND g.helper_id = ?) ORDER BY h.created_at");
    st.bind_all(alliance, ctx.player, ctx.player);
    while (st.step()) open.push_back({st.col_text(0), st.col_text(1), st.col_text(2), st.col_int(3), st.col_int(4)});
  }
  auto helper = Players::name(ctx, ctx.player);
  std::int64_t helped = 0;
  for (const auto& h : open) {
    if (!only_timer.empty() && h.timer != only_timer && h.id != only_timer) continue;
    auto taken = Timers::reduce(ctx, h.owner, h.timer, rules::HELP_SECONDS * rules::SECOND);
    ctx.db.run("INSERT INTO help_given(request_id, helper_id) VALUES(?, ?)", h.id, ctx.player);
    ctx.db.run("UPDATE help_requests SET help_count = help_count + 1, open = (help_count + 1 < max_help) WHERE id = ?",
               h.id);
    ctx.touched.insert(h.owner);
    ++helped;
    ctx.push(h.owner, "alliance_help",
             eng::JsonObject{{"helperName", helper},
                             {"secondsReduced", taken / rules::SECOND},
                             {"timerId", h.timer}});
    ctx.push(h.owner, "state_patch", eng::JsonObject{{"timers", Timers::to_json(ctx, h.owner)}});
  }
  return helped;
}

}  // namespace

std::int64_t Alliances::level(std::int64_t xp) {
  return std::min<std::int64_t>(rules::ALLIANCE_MAX_LEVEL, 1 + xp / rules::ALLIANCE_XP_PER_LEVEL);
}

void Alliances::push_members(Ctx& ctx, const std::string& alliance_id, std::string_view type, const eng::Json& data,
                             const std::string& except) {
  auto st = ctx.db.query("SELECT id FROM players WHERE alliance_id = ?");
  st.bind_all(alliance_id);
  while (st.step()) {
    auto id = st.col_text(0);
    if (id != except) ctx.push(id, type, data);
  }
}

eng::JsonObject Alliances::to_json(Ctx& ctx, const std::string& player) {
  auto alliance = Players::alliance_of(ctx, player);
  if (alliance.empty()) return {};
  auto o = summary(ctx, alliance);
  if (o.empty()) return o;
  o["role"] = ctx.db.one_text("SELECT alliance_role FROM players WHERE id = ?", player).value_or("member");
  eng::JsonArray requests;
  auto st = ctx.db.query(
      "SELECT h.id, p.display_name, h.label, h.timer_id, h.help_count, h.max_help FROM help_requests h "
      "JOIN players p ON p.id = h.player_id WHERE h.alliance_id = ? AND h.open = 1 AND h.player_id != ? "
      "AND NOT EXISTS (SELECT 1 FROM help_given g WHERE g.request_id = h.id AND g.helper_id = ?) "
      "ORDER BY h.created_at");
  st.bind_all(alliance, player, player);
  while (st.step()) {
    requests.push_back(eng::JsonObject{{"id", st.col_text(0)},
                                       {"memberName", st.col_text(1)},
                                       {"label", st.col_text(2)},
                                       {"timerId", st.col_text(3)},
                                       {"helpCount", st.col_int(4)},
                                       {"maxHelp", st.col_int(5)}});
  }
  o["help_requests"] = std::move(requests);
  o["rallies"] = Rallies::to_json(ctx, alliance);
  return o;
}

void Alliances::add_routes(Router& router) {
  router.get("alliances", [](Ctx& ctx, const Request&) {
    eng::JsonArray list;
    std::vector<std::string> ids;
    {
      auto st = ctx.db.query(
          "SELECT a.id FROM alliances a LEFT JOIN players p ON p.alliance_id = a.id GROUP BY a.id "
          "ORDER BY COALESCE(SUM(p.power_score), 0) DESC, a.created_at LIMIT 50");
      while (st.step()) ids.push_back(st.col_text(0));
    }
    for (const auto& id : ids) {
      auto s = summary(ctx, id);
      list.push_back(eng::JsonObject{{"id", id},
                                     {"tag", s["tag"]},
                                     {"name", s["name"]},
                                     {"memberCount", s["memberCount"]},
                                     {"totalPower", s["totalPower"]},
                                     {"level", s["level"]}});
    }
    return eng::Json(eng::JsonObject{{"alliances", std::move(list)}, {"alliance", to_json(ctx, ctx.player)}});
  });

  router.get("alliances/members", [](Ctx& ctx, const Request&) {
    auto alliance = Players::alliance_of(ctx, ctx.player);
    return eng::Json(eng::JsonObject{{"alliance", to_json(ctx, ctx.player)},
                                     {"members", alliance.empty() ? eng::JsonArray{} : members(ctx, alliance)}});
  });

  router.post("alliances/create", [](Ctx& ctx, const Request& req) {
    Body body(req.body);
    auto name = body.text("name", 3, 30);
    auto tag = body.text("tag", 1, 5);
    if (!is_tag(tag)) throw ApiError::bad_request("\"tag\" must be 1 to 5 letters or digits");
    tag = upper(tag);
    auto description = body.opt_text("description", "", 200);
    if (!Players::alliance_of(ctx, ctx.player).empty()) throw ApiError::conflict("Leave your alliance first");
    if (ctx.db.one_int("SELECT 1 FROM alliances WHERE tag = ?", tag)) throw ApiError::conflict("That tag is taken");
    if (ctx.db.one_int("SELECT 1 FROM alliances WHERE name = ?", name)) throw ApiError::conflict("That name is taken");
    Wallet(ctx, ctx.player).pay(Amounts{{"zodazev", rules::ALLIANCE_CREATE_ZODAZEV}});
    std::string id = Ctx::new_id("a");
    ctx.db.run("INSERT INTO alliances(id, tag, name, description, leader_id, created_at) VALUES(?, ?, ?, ?, ?, ?)", id,
               tag, name, description, ctx.player, ctx.now);
    join(ctx, id, "leader");
    return alliance_answer(ctx);
  });

  router.post("alliances/:id/join", [](Ctx& ctx, const Request& req) {
    const auto& id = req.id_param(0);
    if (!ctx.db.one_int("SELECT 1 FROM alliances WHERE id = ?", id)) throw ApiError::not_found("Unknown alliance " + id);
    if (!Players::alliance_of(ctx, ctx.player).empty()) throw ApiError::conflict("Leave your alliance first");
    if (ctx.db.one_int("SELECT COUNT(*) FROM players WHERE alliance_id = ?", id).value_or(0) >=
        rules::ALLIANCE_MAX_MEMBERS) {
      throw ApiError::conflict("That alliance is full");
    }
    join(ctx, id, "member");
    push_members(ctx, id, "notification",
                 eng::JsonObject{{"text", Players::name(ctx, ctx.player) + " ittifaka katıldı"}, {"kind", "info"}},
                 ctx.player);
    return alliance_answer(ctx);
  });

  router.post("alliances/leave", [](Ctx& ctx, const Request&) {
    auto alliance = require_alliance(ctx);
    if (Rallies::in_gathering_rally(ctx, ctx.player)) {
      throw ApiError::conflict("Wait until your rally has left");
    }
    ctx.db.run(
        "DELETE FROM help_given WHERE request_id IN (SELECT id FROM help_requests WHERE player_id = ?)", ctx.player);
    ctx.db.run("DELETE FROM help_requests WHERE player_id = ?", ctx.player);
    ctx.db.run("UPDATE players SET alliance_id = NULL, alliance_role = NULL WHERE id = ?", ctx.player);
    auto leader = ctx.db.one_text("SELECT leader_id FROM alliances WHERE id = ?", alliance).value_or("");
    if (leader == ctx.player) {
      auto next = ctx.db.one_text("SELECT id FROM players WHERE alliance_id = ? ORDER BY power_score DESC LIMIT 1",
                                  alliance);
      if (next) {
        ctx.db.run("UPDATE alliances SET leader_id = ? WHERE id = ?", *next, alliance);
        ctx.db.run("UPDATE players SET alliance_role = 'leader' WHERE id = ?", *next);
      } else {
        ctx.db.run("DELETE FROM alliances WHERE id = ?", alliance);
      }
    }
    return eng::Json(eng::JsonObject{{"alliance", eng::JsonObject{}}});
  });

  router.post("alliances/help", [](Ctx& ctx, const Request& req) {
    Body body(req.body);
    auto mode = body.opt_text("mode", "assist", 16);
    auto timer = body.opt_text("timerId", "", 80);
    auto alliance = require_alliance(ctx);
    if (mode == "request") {
      if (timer.empty()) throw ApiError::bad_request("\"timerId\" names the timer to ask help for");
      auto t = Timers::find(ctx, ctx.player, timer);
      if (!t) throw ApiError::not_found("No running timer " + timer);
      if (ctx.db.one_int("SELECT 1 FROM help_requests WHERE player_id = ? AND timer_id = ?", ctx.player, timer)) {
        throw ApiError::conflict("Help has already been asked for that timer");
      }
      ctx.db.run(
          "INSERT INTO help_requests(id, alliance_id, player_id, timer_id, label, max_help, created_at) "
          "VALUES(?, ?, ?, ?, ?, ?, ?)",
          Ctx::new_id("hr"), alliance, ctx.player, timer, t->label, rules::HELP_MAX, ctx.now);
      push_members(ctx, alliance, "notification",
                   eng::JsonObject{{"text", Players::name(ctx, ctx.player) + " yardım istiyor: " + t->label},
                                   {"kind", "info"}},
                   ctx.player);
      auto out = alliance_answer(ctx);
      out.get_object()["timers"] = Timers::to_json(ctx, ctx.player);
      return out;
    }
    if (mode != "assist" && mode != "all") throw ApiError::bad_request("\"mode\" must be request, assist or all");
    auto helped = help(ctx, alliance, mode == "all" ? std::string() : timer);
    if (helped > 0) Stats::bump(ctx, ctx.player, "daily_help");
    auto out = alliance_answer(ctx);
    out.get_object()["helped"] = helped;
    return out;
  });

  router.post("alliances/donate", [](Ctx& ctx, const Request& req) {
    Body body(req.body);
    auto resource = body.text("resource", 1, 16);
    if (resource != "budget" && resource != "medicine" && resource != "energy" && resource != "research") {
      throw ApiError::bad_request("\"resource\" must be budget, medicine, energy or research");
    }
    auto amount = body.integer("amount", 1, 1'000'000'000);
    auto alliance = require_alliance(ctx);
    Wallet wallet(ctx, ctx.player);
    wallet.pay(Amounts{{resource, amount}});
    auto gained = static_cast<std::int64_t>(static_cast<double>(amount) * rules::DONATION_RESEARCH_SHARE);
    wallet.add(Amounts{{"research", gained}});
    ctx.db.run("UPDATE alliances SET xp = xp + ? WHERE id = ?", amount, alliance);
    auto out = alliance_answer(ctx);
    out.get_object()["donated"] = eng::JsonObject{{resource, amount}};
    out.get_object()["researchGained"] = gained;
    return out;
  });
}

}  // namespace srv
