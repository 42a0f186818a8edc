/*
 * Gathers one player's whole state into a single JSON object by asking each rules class for its
 * own section. It only assembles: nothing here settles finished timers, so the state has to be
 * brought up to ctx.now beforehand.
 */
#include "server/rules/Snapshot.hpp"

#include "server/api/Ctx.hpp"
#include "server/rules/Alliances.hpp"
#include "server/rules/Bag.hpp"
#include "server/rules/Buildings.hpp"
#include "server/rules/Gacha.hpp"
#include "server/rules/Heroes.hpp"
#include "server/rules/Mail.hpp"
#include "server/rules/Marches.hpp"
#include "server/rules/Players.hpp"
#include "server/rules/Quarantine.hpp"
#include "server/rules/Quests.hpp"
#include "server/rules/Research.hpp"
#include "server/rules/Rooms.hpp"
#include "server/rules/Timers.hpp"
#include "server/rules/Triage.hpp"
#include "server/rules/Units.hpp"
#include "server/rules/Wallet.hpp"

namespace srv {

eng::JsonObject Snapshot::build(Ctx& ctx, const std::string& player) {
  eng::JsonObject s;
  s["serverTime"] = ctx.now;
  s["player"] = Players::to_json(ctx, player);
  s["resources"] = Wallet(ctx, player).to_json();
  // The keys buildings, rooms, timers, triageCases, units and research also name the sections of
  // the "state_patch" that Settler pushes, built by the same functions; change a key or its shape
  // in both places.
  s["buildings"] = Buildings::to_json(ctx, player);
  s["rooms"] = Rooms::to_json(ctx, player);
  s["timers"] = Timers::to_json(ctx, player);
  s["quarantine"] = Quarantine::to_json(ctx, player);
  s["triageCases"] = Triage::to_json(ctx, player);
  s["gacha"] = Gacha::counters(ctx, player);
  s["heroes"] = Heroes::to_json(ctx, player);
  s["units"] = Units::payload(ctx, player);
  s["research"] = Research::to_json(ctx, player);
  s["alliance"] = Alliances::to_json(ctx, player);
  s["marches"] = Marches::visible(ctx, player);
  s["quests"] = Quests::to_json(ctx, player);
  s["bag"] = Bag(ctx, player).to_json();
  s["unreadMailCount"] = Mail::unread(ctx, player);
  return s;
}

}  // namespace srv
