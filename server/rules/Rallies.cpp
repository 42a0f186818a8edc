/*
 * Takes a rally from gathering to marching to done. create and join move units out of the players'
 * homes into stored shares, and settle merges the shares of each due rally into one march, or
 * gives the units back if the target is gone. Changes are announced to the whole alliance with a
 * record built afresh from the stored shares. Units must leave home exactly when their share is
 * stored, since the power score adds home and shares together.
 */
#include "server/rules/Rallies.hpp"

#include "server/api/Ctx.hpp"
#include "server/rules/Catalog.hpp"
#include "server/rules/Heroes.hpp"
#include "server/rules/Marches.hpp"
#include "server/rules/Players.hpp"
#include "server/rules/Rules.hpp"
#include "server/rules/World.hpp"
#include "server/store/Stores.hpp"

namespace srv {
namespace {

// Power is worked out for the member who owns the heroes, not for the rally's leader.
std::int64_t hero_power(Ctx& ctx, const Rallies::Member& m) { return Heroes::power_of(ctx, m.player, m.hero_ids); }

// Goes to every member of the alliance, not only to participants, so others can see a rally they
// may join.
void announce(Ctx& ctx, const RallyRow& r) {
  eng::JsonObject data{{"rally", Rallies::record(ctx, r)}};
  for (const auto& id : ctx.store.alliances.member_ids(r.alliance)) ctx.push(id, "rally_update", data);
}

// Integer division rounds down: 7 units send 3. A type with a single unit is left out, so the
// result can be empty and the caller must check for that.
Units::Counts half_of_home(Ctx& ctx, const std::string& player) {
  Units::Counts out;
  for (const auto& [unit, n] : Units::home(ctx, player)) {
    if (n > 1) out[unit] = n / 2;
  }
  return out;
}

// Acts for ctx.player and checks nothing; callers must have validated the units and heroes first.
void add_member(Ctx& ctx, const std::string& rally, const Units::Counts& units, const std::vector<std::string>& heroes) {
  eng::JsonArray ids;
  for (const auto& h : heroes) ids.emplace_back(h);
  Units::leave_home(ctx, ctx.player, units);
  ctx.store.rallies.add_member(rally, {ctx.player, Units::to_json(units), std::move(ids)}, ctx.now);
}

// Returns each member's own units and closes the rally. The row passed in still has its old
// status, so the caller reads it again before announcing.
void cancel(Ctx& ctx, const RallyRow& r) {
  for (const auto& m : Rallies::members(ctx, r.id)) Units::add(ctx, m.player, m.units);
  ctx.store.rallies.set_status(r.id, "done");
}

}  // namespace

// All refusals come before the insert, so a refused request leaves no rally behind and no units
// taken.
Outcome<RallyRow> Rallies::create(Ctx& ctx, const std::string& target_id, const eng::JsonObject& units,
                                  const eng::JsonArray& hero_ids) {
  auto& players = ctx.store.players;
  auto alliance = players.alliance_of(ctx.player);
  if (alliance.empty()) return Refusal::conflict("Join an alliance to lead a rally");
  auto site = World::site(ctx, target_id);
  if (!site) return Refusal::not_found("Unknown map site " + target_id);
  if (site->kind != "boss" && site->kind != "hub" && site->kind != "campus") {
    return Refusal::conflict("Rallies go against bosses, hubs and campuses");
  }
  // The leader's alliance is known to be non-empty here, so a campus whose owner has no alliance
  // cannot match it.
  if (site->kind == "campus" && players.alliance_of(site->owner_id) == alliance) {
    return Refusal::conflict("That campus belongs to your alliance");
  }
  // An empty owner tag means nobody holds the hub, so it must not be compared with the player's
  // tag.
  if (site->kind == "hub" && !site->owner_tag.empty() && site->owner_tag == players.alliance_tag(ctx.player)) {
    return Refusal::conflict("Your alliance already holds that hub");
  }
  if (ctx.store.rallies.in_gathering(ctx.player)) return Refusal::conflict("You are already in a gathering rally");
  auto sent = Units::selection(ctx, ctx.player, units);
  if (!sent) return sent.refusal();
  auto heroes = Heroes::pick_for_march(ctx, ctx.player, hero_ids);
  if (!heroes) return heroes.refusal();
  RallyRow r{Ctx::new_id("rally"), alliance, ctx.player, site->id, site->name, "gathering", {},
             ctx.now + rules::RALLY_WAIT, rules::RALLY_MAX_PARTICIPANTS};
  ctx.store.rallies.insert(r, ctx.now);
  // The leader is stored as an ordinary member and so takes one of the participant places.
  add_member(ctx, r.id, *sent, *heroes);
  announce(ctx, r);
  return r;
}

// The status, membership and size checks come before any units are picked, and nothing is written
// until add_member.
Outcome<RallyRow> Rallies::join(Ctx& ctx, const std::string& rally_id, const eng::JsonObject& units,
                                const eng::JsonArray& hero_ids) {
  auto& rallies = ctx.store.rallies;
  auto r = rallies.get(rally_id);
  if (!r) return Refusal::not_found("Unknown rally " + rally_id);
  if (ctx.store.players.alliance_of(ctx.player) != r->alliance) {
    return Refusal::forbidden("That rally is not your alliance's");
  }
  if (r->status != "gathering") return Refusal::conflict("That rally has already left");
  if (rallies.is_member(rally_id, ctx.player)) return Refusal::conflict("You have already joined that rally");
  // Also covers other rallies: a player can be in one gathering rally at a time, as leader or
  // member.
  if (rallies.in_gathering(ctx.player)) return Refusal::conflict("You are already in a gathering rally");
  if (static_cast<std::int64_t>(rallies.members(rally_id).size()) >= r->max_participants) {
    return Refusal::conflict("That rally is full");
  }
  Units::Counts sent;
  if (units.empty()) {
    sent = half_of_home(ctx, ctx.player);
  } else {
    auto chosen = Units::selection(ctx, ctx.player, units);
    if (!chosen) return chosen.refusal();
    sent = std::move(*chosen);
  }
  // Drops entries of zero or less before the empty test, so a request naming only zeros is refused
  // instead of taking a place.
  std::erase_if(sent, [](const auto& kv) { return kv.second <= 0; });
  if (sent.empty()) return Refusal::conflict("No units at home to send");
  auto heroes = Heroes::pick_for_march(ctx, ctx.player, hero_ids);
  if (!heroes) return heroes.refusal();
  add_member(ctx, rally_id, sent, *heroes);
  // The row was read before joining, but that does no harm: it holds no member list, and record
  // reads the members again.
  announce(ctx, *r);
  return std::move(*r);
}

// Power is summed as a real number over units and heroes and cut to a whole number at the end, so
// fractions add up across members first.
eng::JsonObject Rallies::record(Ctx& ctx, const RallyRow& r) {
  auto list = members(ctx, r.id);
  double power = 0;
  for (const auto& m : list) power += Units::power_of(ctx.cat, m.units) + static_cast<double>(hero_power(ctx, m));
  eng::JsonArray who;
  for (const auto& m : list) who.emplace_back(m.player);
  return eng::JsonObject{{"id", r.id},
                         {"leaderId", r.leader},
                         {"leaderName", Players::name(ctx, r.leader)},
                         {"targetId", r.target_id},
                         {"targetName", r.target_name},
                         {"power", static_cast<std::int64_t>(power)},
                         {"participants", static_cast<std::int64_t>(list.size())},
                         {"participantIds", std::move(who)},
                         {"maxParticipants", r.max_participants},
                         {"startsAt", r.starts_at},
                         {"status", r.status},
                         {"marchId", r.march_id}};
}

std::vector<Rallies::Member> Rallies::members(Ctx& ctx, const std::string& rally_id) {
  std::vector<Member> out;
  for (const auto& share : ctx.store.rallies.members(rally_id)) {
    Member m;
    m.player = share.player;
    m.units = Units::from_json(ctx.cat, share.units);
    // Hero ids are stored as JSON; anything but an array is read as no heroes.
    if (share.hero_ids.is_array()) {
      for (const auto& h : share.hero_ids.get_array()) m.hero_ids.push_back(eng::js::to_text(h));
    }
    out.push_back(std::move(m));
  }
  return out;
}

eng::JsonArray Rallies::to_json(Ctx& ctx, const std::string& alliance_id) {
  eng::JsonArray out;
  for (const auto& r : ctx.store.rallies.active_of(alliance_id)) out.push_back(record(ctx, r));
  return out;
}

void Rallies::finish(Ctx& ctx, const std::string& rally_id) {
  ctx.store.rallies.set_status(rally_id, "done");
  // Read again after the status change, so the alliance is sent "done" and not the previous
  // status.
  if (auto r = ctx.store.rallies.get(rally_id)) announce(ctx, *r);
}

// Each due rally must leave the gathering state here, through cancel or set_marching, or the next
// pass would handle it again.
void Rallies::settle(Ctx& ctx) {
  auto& rallies = ctx.store.rallies;
  for (const auto& id : rallies.due(ctx.now)) {
    auto r = rallies.get(id);
    if (!r) continue;
    auto site = World::site(ctx, r->target_id);
    // The target vanished while the rally was gathering: troops go home and no march is made.
    if (!site) {
      cancel(ctx, *r);
      announce(ctx, *rallies.get(id));
      continue;
    }
    Marches::Launch l{.player = r->leader, .type = "rally", .rally_id = r->id};
    // Units of the same type are added up: shares of 10 and 5 march as 15. Every member's heroes
    // add to the hero power, but only the leader's are named on the march.
    for (const auto& m : members(ctx, r->id)) {
      for (const auto& [unit, n] : m.units) l.units[unit] += n;
      l.hero_power += hero_power(ctx, m);
      if (m.player == r->leader) l.hero_ids = m.hero_ids;
    }
    // The march must exist first, because its id is stored with the rally. The row is then read
    // again so the announcement carries it.
    rallies.set_marching(id, Marches::launch(ctx, *site, l));
    announce(ctx, *rallies.get(id));
  }
}

}  // namespace srv
