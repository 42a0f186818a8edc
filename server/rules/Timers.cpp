#include "server/rules/Timers.hpp"

#include "server/api/Ctx.hpp"
#include "server/rules/Catalog.hpp"
#include "server/store/Database.hpp"

#include <algorithm>

namespace srv {
namespace {

// Upgrades of one table ("buildings" or "rooms"), labelled with the level they lead to.
void add_upgrades(Ctx& ctx, const std::string& player, std::string_view table, std::string_view category,
                  std::vector<Timers::Timer>& out) {
  auto st = ctx.db.query("SELECT id, type, level, upgrade_started_at, upgrade_ends_at FROM " + std::string(table) +
                         " WHERE player_id = ? AND upgrade_ends_at > 0 ORDER BY upgrade_ends_at");
  st.bind_all(player);
  while (st.step()) {
    out.push_back({"t_" + st.col_text(0), std::string(category), st.col_text(0),
                   ctx.cat.label(st.col_text(1)) + " Sv." + std::to_string(st.col_int(2) + 1), st.col_int(3),
                   st.col_int(4)});
  }
}

}  // namespace

std::vector<Timers::Timer> Timers::list(Ctx& ctx, const std::string& player) {
  std::vector<Timer> out;
  add_upgrades(ctx, player, "buildings", "building", out);
  add_upgrades(ctx, player, "rooms", "room", out);
  {
    auto st = ctx.db.query(
        "SELECT id, kind, unit, quantity, started_at, ends_at FROM unit_queue "
        "WHERE player_id = ? ORDER BY ends_at");
    st.bind_all(player);
    while (st.step()) {
      std::string kind = st.col_text(1);
      std::string label = ctx.cat.label(st.col_text(2)) + " x" + std::to_string(st.col_int(3));
      if (kind == "healing") label = "Tedavi: " + label;
      out.push_back({"t_" + st.col_text(0), kind, st.col_text(0), label, st.col_int(4), st.col_int(5)});
    }
  }
  {
    auto st = ctx.db.query(
        "SELECT research_id, level, started_at, ends_at FROM research "
        "WHERE player_id = ? AND ends_at > 0");
    st.bind_all(player);
    while (st.step()) {
      out.push_back({"t_" + st.col_text(0), "research", st.col_text(0),
                     ctx.cat.label(st.col_text(0)) + " Sv." + std::to_string(st.col_int(1) + 1),
                     st.col_int(2), st.col_int(3)});
    }
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const Timer& a, const Timer& b) { return a.ends_at < b.ends_at; });
  return out;
}

std::optional<Timers::Timer> Timers::find(Ctx& ctx, const std::string& player,
                                          const std::string& timer_id) {
  for (auto& t : list(ctx, player)) {
    if (t.id == timer_id) return t;
  }
  return std::nullopt;
}

std::int64_t Timers::reduce(Ctx& ctx, const std::string& player, const std::string& timer_id,
                            std::int64_t ms) {
  auto timer = find(ctx, player, timer_id);
  if (!timer || ms <= 0) return 0;
  std::int64_t delta =
      std::clamp<std::int64_t>(timer->ends_at - std::max(ctx.now, timer->started_at), 0, ms);
  if (delta == 0) return 0;
  const std::string& ref = timer->ref_id;
  if (timer->category == "building") {
    ctx.db.run("UPDATE buildings SET upgrade_ends_at = upgrade_ends_at - ? WHERE id = ? AND player_id = ?",
               delta, ref, player);
  } else if (timer->category == "room") {
    ctx.db.run("UPDATE rooms SET upgrade_ends_at = upgrade_ends_at - ? WHERE id = ? AND player_id = ?",
               delta, ref, player);
  } else if (timer->category == "research") {
    ctx.db.run("UPDATE research SET ends_at = ends_at - ? WHERE research_id = ? AND player_id = ?",
               delta, ref, player);
  } else {
    // Queue entries run one after another: the ones behind move up too.
    ctx.db.run(
        "UPDATE unit_queue SET started_at = started_at - ?1, ends_at = ends_at - ?1 "
        "WHERE player_id = ?2 AND kind = ?3 AND started_at >= ?4",
        delta, player, timer->category, timer->ends_at);
    ctx.db.run("UPDATE unit_queue SET ends_at = ends_at - ? WHERE id = ? AND player_id = ?", delta,
               ref, player);
  }
  return delta;
}

eng::JsonArray Timers::to_json(Ctx& ctx, const std::string& player) {
  eng::JsonArray out;
  for (const auto& t : list(ctx, player)) {
    auto st = ctx.db.query("SELECT help_count FROM help_requests WHERE player_id = ? AND timer_id = ?");
    st.bind_all(player, t.id);
    bool requested = st.step();
    std::int64_t count = requested ? st.col_int(0) : 0;
    out.push_back(eng::JsonObject{{"id", t.id},
                                  {"category", t.category},
                                  {"refId", t.ref_id},
                                  {"label", t.label},
                                  {"startedAt", t.started_at},
                                  {"endsAt", t.ends_at},
                                  {"helpRequested", requested},
                                  {"helpCount", count}});
  }
  return out;
}

void Timers::finished(Ctx& ctx, const std::string& player, const std::string& timer_id) {
  ctx.db.run(
      "DELETE FROM help_given WHERE request_id IN "
      "(SELECT id FROM help_requests WHERE player_id = ? AND timer_id = ?)",
      player, timer_id);
  ctx.db.run("DELETE FROM help_requests WHERE player_id = ? AND timer_id = ?", player, timer_id);
}

}  // namespace srv
