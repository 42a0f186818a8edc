/*
 * Builds a player's timer list afresh from the building, room, unit queue and research stores; no
 * timer is stored on its own. find(), reduce() and to_json() all work from list(), and reduce()
 * writes back to the store that the timer's category names.
 */
#include "server/rules/Timers.hpp"

#include "server/api/Ctx.hpp"
#include "server/rules/Catalog.hpp"
#include "server/store/Stores.hpp"

#include <algorithm>

namespace srv {
namespace {

// Upgrades of buildings or rooms, labelled with the level they lead to.
void add_upgrades(Ctx& ctx, UpgradeStore& store, const std::string& player, std::string_view category,
                  std::vector<Timers::Timer>& out) {
  for (const auto& u : store.running(player)) {
    out.push_back({Timers::id_of(u.id), std::string(category), u.id, ctx.cat.label(u.type) + " Sv." + std::to_string(u.level + 1),
                   u.started, u.ends});
  }
}

}  // namespace

std::string Timers::id_of(std::string_view ref_id) { return "t_" + std::string(ref_id); }

std::vector<Timers::Timer> Timers::list(Ctx& ctx, const std::string& player) {
  std::vector<Timer> out;
  add_upgrades(ctx, ctx.store.buildings, player, "building", out);
  add_upgrades(ctx, ctx.store.rooms, player, "room", out);
  // This yields training and healing entries together; each entry's kind becomes the timer's
  // category, which reduce() later hands back to the store.
  for (const auto& q : ctx.store.units.queue(player, {})) {
    std::string label = ctx.cat.label(q.unit) + " x" + std::to_string(q.quantity);
    if (q.kind == "healing") label = "Tedavi: " + label;
    out.push_back({id_of(q.id), q.kind, q.id, label, q.started, q.ends});
  }
  for (const auto& r : ctx.store.research.running(player)) {
    out.push_back({id_of(r.id), "research", r.id, ctx.cat.label(r.id) + " Sv." + std::to_string(r.level + 1), r.started,
                   r.ends});
  }
  // Speedups::earliest_timer() takes the front of this list, so the order matters. The stable sort
  // keeps timers with equal ends in the order they were added above.
  std::stable_sort(out.begin(), out.end(), [](const Timer& a, const Timer& b) { return a.ends_at < b.ends_at; });
  return out;
}

std::optional<Timers::Timer> Timers::find(Ctx& ctx, const std::string& player, const std::string& timer_id) {
  for (auto& t : list(ctx, player)) {
    if (t.id == timer_id) return t;
  }
  return std::nullopt;
}

std::int64_t Timers::reduce(Ctx& ctx, const std::string& player, const std::string& timer_id, std::int64_t ms) {
  auto timer = find(ctx, player, timer_id);
  if (!timer || ms <= 0) return 0;
  // The limit runs from now or the timer's start, whichever is later, so a waiting entry can lose
  // no more than its own length: one running from now + 60 s to now + 90 s loses at most 30 s. The
  // check for ms <= 0 above also keeps the clamp's bounds in order.
  std::int64_t delta = std::clamp<std::int64_t>(timer->ends_at - std::max(ctx.now, timer->started_at), 0, ms);
  if (delta == 0) return 0;
  const std::string& ref = timer->ref_id;
  if (timer->category == "building") {
    ctx.store.buildings.shorten(ref, player, delta);
  } else if (timer->category == "room") {
    ctx.store.rooms.shorten(ref, player, delta);
  } else if (timer->category == "research") {
    // The research store takes the player first, unlike the building and room stores.
    ctx.store.research.shorten(player, ref, delta);
  } else {
    // Training and healing end up here. The row carries only the id, kind and times; unit and
    // quantity stay blank.
    ctx.store.units.shorten(player, QueueRow{ref, timer->category, {}, 0, timer->started_at, timer->ends_at}, delta);
  }
  return delta;
}

eng::JsonArray Timers::to_json(Ctx& ctx, const std::string& player) {
  eng::JsonArray out;
  for (const auto& t : list(ctx, player)) {
    // No value means help was never asked for, while 0 means it was asked for and none has come
    // yet; the two JSON fields keep these apart.
    auto count = ctx.store.help.count_for(player, t.id);
    out.push_back(eng::JsonObject{{"id", t.id},
                                  {"category", t.category},
                                  {"refId", t.ref_id},
                                  {"label", t.label},
                                  {"startedAt", t.started_at},
                                  {"endsAt", t.ends_at},
                                  {"helpRequested", count.has_value()},
                                  {"helpCount", count.value_or(0)}});
  }
  return out;
}

void Timers::finished(Ctx& ctx, const std::string& player, const std::string& timer_id) {
  ctx.store.help.drop_timer(player, timer_id);
}

}  // namespace srv
