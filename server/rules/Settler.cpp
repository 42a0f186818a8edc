/*
 * Runs the settling steps in a fixed order and reports what changed. settle_world() handles
 * rallies before marches, while settle_player() collects one flag per area for a single player.
 * settle_due_players() gathers the players with something due, settles each through
 * settle_player() and uses the flags to push only the changed sections.
 */
#include "server/rules/Settler.hpp"

#include "server/api/Ctx.hpp"
#include "server/rules/Buildings.hpp"
#include "server/rules/Marches.hpp"
#include "server/rules/Rallies.hpp"
#include "server/rules/Research.hpp"
#include "server/rules/Rooms.hpp"
#include "server/rules/Timers.hpp"
#include "server/rules/Triage.hpp"
#include "server/rules/Units.hpp"
#include "server/store/Stores.hpp"

#include <set>

namespace srv {

void Settler::settle_world(Ctx& ctx) {
  Rallies::settle(ctx);
  Marches::settle(ctx);
}

Settler::Changes Settler::settle_player(Ctx& ctx, const std::string& player) {
  Changes c;
  c.buildings = Buildings::settle(ctx, player);
  c.rooms = Rooms::settle(ctx, player);
  c.units = Units::settle(ctx, player);
  c.research = Research::settle(ctx, player);
  c.triage = Triage::replenish(ctx, player);
  // Only a real change marks the player as touched, so settling an idle player leaves the set
  // alone.
  if (c.any()) ctx.touched.insert(player);
  return c;
}

void Settler::settle_due_players(Ctx& ctx) {
  auto& store = ctx.store;
  // A set, because one player can be due in several stores and must still be settled and notified
  // once.
  std::set<std::string> due;
  auto add = [&due](const std::vector<std::string>& ids) { due.insert(ids.begin(), ids.end()); };
  add(store.buildings.players_due(ctx.now));
  add(store.rooms.players_due(ctx.now));
  add(store.units.players_due(ctx.now));
  add(store.research.players_due(ctx.now));
  for (const auto& player : due) {
    auto c = settle_player(ctx, player);
    if (!c.any()) continue;
    eng::JsonObject patch;
    if (c.buildings) patch["buildings"] = Buildings::to_json(ctx, player);
    if (c.rooms) patch["rooms"] = Rooms::to_json(ctx, player);
    if (c.units) patch["units"] = Units::payload(ctx, player);
    if (c.research) patch["research"] = Research::to_json(ctx, player);
    if (c.triage) patch["triageCases"] = Triage::to_json(ctx, player);
    patch["timers"] = Timers::to_json(ctx, player);
    ctx.push(player, "state_patch", std::move(patch));
    // The units text needs units to be the only finished work; a triage change alongside does not
    // alter the choice.
    ctx.push(player, "notification",
             eng::JsonObject{{"text", c.units && !c.buildings && !c.rooms && !c.research ? "Birlikler hazır"
                                                                                        : "Çalışma tamamlandı"},
                             {"kind", "success"}});
  }
}

}  // namespace srv
