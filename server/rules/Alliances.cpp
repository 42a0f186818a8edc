/*
 * Handles alliance membership, help on each other's timers and donations for the player in ctx,
 * with the lasting state kept in ctx.store. Actions run their checks first and write afterwards;
 * where something is paid, the payment is the last check, so a refused action costs nothing. Help
 * has two halves: one member's request is stored against a running timer, and another member's
 * answer shortens that timer and pushes the news to its owner. The alliance list and the player's
 * snapshot draw on the same summary.
 */
#include "server/rules/Alliances.hpp"

#include "server/api/Ctx.hpp"
#include "server/net/WsHub.hpp"
#include "server/rules/Players.hpp"
#include "server/rules/Rallies.hpp"
#include "server/rules/Rules.hpp"
#include "server/rules/Stats.hpp"
#include "server/rules/Timers.hpp"
#include "server/rules/Wallet.hpp"
#include "server/store/Stores.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

namespace srv {
namespace {

// Uses plain ASCII ranges so that the locale has no say. A letter such as "Ş" is two bytes in
// UTF-8, both outside the ranges, and is refused; for what passes, the byte count is therefore
// also the letter count.
bool is_tag(std::string_view s) {
  if (s.empty() || s.size() > 5) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

std::string upper(std::string s) {
  // The cast to unsigned char is required: std::toupper is undefined for negative values, which a
  // plain char may hold.
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Gives an empty object when the store has no such alliance, which to_json tests for. Territory is
// counted by tag, not by id, so hubs held follow the tag.
eng::JsonObject summary(Ctx& ctx, const std::string& id) {
  auto a = ctx.store.alliances.summary(id);
  if (!a) return {};
  return eng::JsonObject{{"id", id},
                         {"tag", a->tag},
                         {"name", a->name},
                         {"description", a->description},
                         {"leaderId", a->leader_id},
                         {"leaderName", Players::name(ctx, a->leader_id)},
                         {"level", Alliances::level(a->xp)},
                         {"xp", a->xp},
                         {"memberCount", a->member_count},
                         {"totalPower", a->total_power},
                         {"territoryCount", ctx.store.world.hubs_held(a->tag)}};
}

// The store reports "no alliance" as an empty string; this turns it into a refusal, so callers go
// on with a real id.
Outcome<std::string> require_alliance(Ctx& ctx) {
  auto a = ctx.store.players.alliance_of(ctx.player);
  if (a.empty()) return Refusal::conflict("You are not in an alliance");
  return a;
}

// Shortens the timer behind each matching open request and returns how many requests were helped,
// not the time taken off. An empty only_timer matches them all.
std::int64_t give_help(Ctx& ctx, const std::string& alliance, const std::string& only_timer) {
  auto open = ctx.store.help.open_for(alliance, ctx.player);
  auto helper = Players::name(ctx, ctx.player);
  std::int64_t helped = 0;
  for (const auto& h : open) {
    // The caller may name either the timer or the help request itself; both ids are accepted.
    if (!only_timer.empty() && h.timer_id != only_timer && h.id != only_timer) continue;
    auto taken = Timers::reduce(ctx, h.owner, h.timer_id, rules::HELP_SECONDS * rules::SECOND);
    ctx.store.help.give(h.id, ctx.player);
    ctx.touched.insert(h.owner);
    ++helped;
    // Reports the time reduce() says it took off, converted to seconds, rather than the fixed
    // HELP_SECONDS.
    ctx.push(h.owner, "alliance_help",
             eng::JsonObject{{"helperName", helper}, {"secondsReduced", taken / rules::SECOND}, {"timerId", h.timer_id}});
    // Sent after the reduction, so the owner gets the new end times. An owner with two matching
    // requests gets both events twice.
    ctx.push(h.owner, "state_patch", eng::JsonObject{{"timers", Timers::to_json(ctx, h.owner)}});
  }
  return helped;
}

Outcome<eng::JsonObject> ask_help(Ctx& ctx, const std::string& alliance, const std::string& timer) {
  if (timer.empty()) return Refusal::bad_request("\"timerId\" names the timer to ask help for");
  // Looks only among the caller's own timers, so nobody can ask for help on someone else's.
  auto t = Timers::find(ctx, ctx.player, timer);
  if (!t) return Refusal::not_found("No running timer " + timer);
  // One request per timer: any earlier one that is still counted blocks a second.
  if (ctx.store.help.count_for(ctx.player, timer)) return Refusal::conflict("Help has already been asked for that timer");
  ctx.store.help.insert(Ctx::new_id("hr"), alliance, ctx.player, timer, t->label, rules::HELP_MAX, ctx.now);
  // The asker is passed as the exception and gets the updated timers in the answer instead of a
  // notification.
  Alliances::push_members(
      ctx, alliance, "notification",
      eng::JsonObject{{"text", Players::name(ctx, ctx.player) + " yardım istiyor: " + t->label}, {"kind", "info"}},
      ctx.player);
  return eng::JsonObject{{"timers", Timers::to_json(ctx, ctx.player)}};
}

}  // namespace

// Levels start at 1 and rise by one for each full ALLIANCE_XP_PER_LEVEL, up to the cap. Integer
// division drops the rest, so xp worth 2.5 steps gives 1 + 2 = level 3.
std::int64_t Alliances::level(std::int64_t xp) {
  return std::min<std::int64_t>(rules::ALLIANCE_MAX_LEVEL, 1 + xp / rules::ALLIANCE_XP_PER_LEVEL);
}

Outcome<> Alliances::create(Ctx& ctx, const std::string& name, const std::string& raw_tag,
                            const std::string& description) {
  if (!is_tag(raw_tag)) return Refusal::bad_request("\"tag\" must be 1 to 5 letters or digits");
  // Upper-cased before the lookup and the insert, so "abc" and "ABC" count as the same tag.
  auto tag = upper(raw_tag);
  auto& alliances = ctx.store.alliances;
  if (!ctx.store.players.alliance_of(ctx.player).empty()) return Refusal::conflict("Leave your alliance first");
  if (alliances.tag_taken(tag)) return Refusal::conflict("That tag is taken");
  if (alliances.name_taken(name)) return Refusal::conflict("That name is taken");
  // Comes after the other checks, so a taken tag or name costs nothing, and before the insert, so
  // an unpaid alliance is not created.
  if (auto paid = Wallet(ctx, ctx.player).pay(Amounts{{"zodazev", rules::ALLIANCE_CREATE_ZODAZEV}}); !paid) return paid;
  std::string id = Ctx::new_id("a");
  alliances.insert({.id = id, .tag = tag, .name = name, .description = description, .leader_id = ctx.player}, ctx.now);
  // The insert records the leader on the alliance; this separate step makes the founder a member
  // with the leader role.
  alliances.join(ctx.player, id, "leader");
  return {};
}

Outcome<> Alliances::join(Ctx& ctx, const std::string& id) {
  auto& alliances = ctx.store.alliances;
  if (!alliances.exists(id)) return Refusal::not_found("Unknown alliance " + id);
  if (!ctx.store.players.alliance_of(ctx.player).empty()) return Refusal::conflict("Leave your alliance first");
  // With MAX - 1 members one more may join; at MAX the alliance is full.
  if (alliances.member_count(id) >= rules::ALLIANCE_MAX_MEMBERS) return Refusal::conflict("That alliance is full");
  alliances.join(ctx.player, id, "member");
  push_members(ctx, id, "notification",
               eng::JsonObject{{"text", Players::name(ctx, ctx.player) + " ittifaka katıldı"}, {"kind", "info"}},
               ctx.player);
  return {};
}

// Removes the caller and settles who leads afterwards. For an ordinary member the leadership block
// is skipped.
Outcome<> Alliances::leave(Ctx& ctx) {
  auto alliance = require_alliance(ctx);
  if (!alliance) return alliance.refusal();
  // Units waiting in a gathering rally tie the player to the alliance, so leaving is refused until
  // it sets off.
  if (ctx.store.rallies.in_gathering(ctx.player)) return Refusal::conflict("Wait until your rally has left");
  auto& alliances = ctx.store.alliances;
  ctx.store.help.drop_player(ctx.player);
  // Must come before strongest_member() below; otherwise the leaver could be picked as their own
  // successor, and an alliance with nobody else in it would not be dissolved.
  alliances.leave(ctx.player);
  if (alliances.leader_of(*alliance).value_or("") == ctx.player) {
    if (auto next = alliances.strongest_member(*alliance)) {
      alliances.hand_lead(*alliance, *next);
    } else {
      alliances.dissolve(*alliance);
    }
  }
  return {};
}

// Splits by mode: "request" stores a plea for the caller's own timer, the other two answer pleas
// of others. An "assist" without a timer id acts like "all", since an empty id means no filter;
// "all" ignores an id that was given.
Outcome<eng::JsonObject> Alliances::help(Ctx& ctx, const std::string& mode, const std::string& timer_id) {
  auto alliance = require_alliance(ctx);
  if (!alliance) return alliance.refusal();
  if (mode == "request") return ask_help(ctx, *alliance, timer_id);
  if (mode != "assist" && mode != "all") return Refusal::bad_request("\"mode\" must be request, assist or all");
  auto helped = give_help(ctx, *alliance, mode == "all" ? std::string() : timer_id);
  // Counted once per call however many timers were helped, and not at all when nothing was open.
  if (helped > 0) Stats::bump(ctx, ctx.player, "daily_help");
  return eng::JsonObject{{"helped", helped}};
}

Outcome<std::int64_t> Alliances::donate(Ctx& ctx, const std::string& resource, std::int64_t amount) {
  // Checked by name because "zodazev" is a resource too but may not be donated.
  if (resource != "budget" && resource != "medicine" && resource != "energy" && resource != "research") {
    return Refusal::bad_request("\"resource\" must be budget, medicine, energy or research");
  }
  auto alliance = require_alliance(ctx);
  if (!alliance) return alliance.refusal();
  Wallet wallet(ctx, ctx.player);
  // Paying before the research is added means that a donation of research cannot be covered by its
  // own reward.
  if (auto paid = wallet.pay(Amounts{{resource, amount}}); !paid) return paid.refusal();
  // The cast drops the fraction: at a share of 0.5, donating 3 would gain 1. A gain of 0 is
  // harmless, as Amounts ignores zero entries.
  auto gained = static_cast<std::int64_t>(static_cast<double>(amount) * rules::DONATION_RESEARCH_SHARE);
  wallet.add(Amounts{{"research", gained}});
  // Alliance xp grows by the full amount donated, whichever resource it was, and not by the
  // donor's share.
  ctx.store.alliances.add_xp(*alliance, amount);
  return gained;
}

eng::JsonArray Alliances::list(Ctx& ctx) {
  eng::JsonArray out;
  // Goes through summary() for each id and copies only the fields a list row needs, in the store's
  // order.
  for (const auto& id : ctx.store.alliances.strongest(50)) {
    auto s = summary(ctx, id);
    out.push_back(eng::JsonObject{{"id", id},
                                  {"tag", s["tag"]},
                                  {"name", s["name"]},
                                  {"memberCount", s["memberCount"]},
                                  {"totalPower", s["totalPower"]},
                                  {"level", s["level"]}});
  }
  return out;
}

// Without a hub there is no one to ask about connections, so all members show as offline.
eng::JsonArray Alliances::members(Ctx& ctx, const std::string& alliance_id) {
  eng::JsonArray out;
  for (const auto& m : ctx.store.alliances.members(alliance_id)) {
    out.push_back(eng::JsonObject{{"id", m.id},
                                  {"name", m.name},
                                  {"role", m.role},
                                  {"power", m.power},
                                  {"online", ctx.hub && ctx.hub->online(m.id)}});
  }
  return out;
}

// With the default empty exception nobody is skipped; callers pass the acting player to spare them
// news of their own action.
void Alliances::push_members(Ctx& ctx, const std::string& alliance_id, std::string_view type, const eng::Json& data,
                             const std::string& except) {
  for (const auto& id : ctx.store.alliances.member_ids(alliance_id)) {
    if (id != except) ctx.push(id, type, data);
  }
}

eng::JsonObject Alliances::to_json(Ctx& ctx, const std::string& player) {
  auto alliance = ctx.store.players.alliance_of(player);
  if (alliance.empty()) return {};
  auto o = summary(ctx, alliance);
  // Also empty when the player's alliance id has no alliance behind it, so no role or requests are
  // added to a hollow object.
  if (o.empty()) return o;
  o["role"] = ctx.store.players.alliance_role(player).value_or("member");
  eng::JsonArray requests;
  // The same query that give_help() runs, so the requests shown to the caller are the ones an
  // "all" would answer.
  for (const auto& h : ctx.store.help.open_for(alliance, player)) {
    requests.push_back(eng::JsonObject{{"id", h.id},
                                       {"memberName", h.owner_name},
                                       {"label", h.label},
                                       {"timerId", h.timer_id},
                                       {"helpCount", h.count},
                                       {"maxHelp", h.max}});
  }
  o["help_requests"] = std::move(requests);
  o["rallies"] = Rallies::to_json(ctx, alliance);
  return o;
}

}  // namespace srv

