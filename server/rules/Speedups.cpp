/*
 * Shortens a running timer against payment in currency or one bag item. apply() finds the timer
 * before charging, so a missing timer costs nothing, and both ways of paying end in reduce(). That
 * takes the time off, settles the player and looks the timer up again to report whether it is
 * gone.
 */
#include "server/rules/Speedups.hpp"

#include "server/api/Ctx.hpp"
#include "server/rules/Bag.hpp"
#include "server/rules/Catalog.hpp"
#include "server/rules/Rules.hpp"
#include "server/rules/Settler.hpp"
#include "server/rules/Timers.hpp"
#include "server/rules/Wallet.hpp"

namespace srv {

Outcome<eng::JsonObject> Speedups::apply(Ctx& ctx, const std::string& player, const std::string& timer_id,
                                         const Choice& choice) {
  auto timer = Timers::find(ctx, player, timer_id);
  if (!timer) return Refusal::conflict("No timer is running there");
  std::int64_t left = timer->ends_at - ctx.now;
  if (choice.use_zodazev) {
    // Rounds up to started minutes: 61000 ms left gives 120999 / 60000 = 2. With nothing left the
    // result is 0, which the max below lifts to a price of one minute.
    std::int64_t minutes = (left + rules::MINUTE - 1) / rules::MINUTE;
    auto paid =
        Wallet(ctx, player).pay(Amounts{{"zodazev", std::max<std::int64_t>(1, minutes) * rules::ZODAZEV_PER_MINUTE}});
    if (!paid) return paid.refusal();
    return reduce(ctx, player, timer_id, left);
  }
  const auto* item = ctx.cat.item(choice.item_id);
  if (!item) return Refusal::not_found("Unknown item " + choice.item_id);
  if (item->category != "speedup") return Refusal::bad_request("\"itemId\" must name a speed-up");
  // The item is used up whole, even when less time is left than it takes off.
  if (auto taken = Bag(ctx, player).take(item->id, 1); !taken) return taken.refusal();
  return reduce(ctx, player, timer_id, item->value * rules::SECOND);
}

eng::JsonObject Speedups::reduce(Ctx& ctx, const std::string& player, const std::string& timer_id, std::int64_t ms) {
  auto taken = Timers::reduce(ctx, player, timer_id, ms);
  // Settling must come between the reduction and the second find(), or an ended timer would still
  // be listed.
  Settler::settle_player(ctx, player);
  auto after = Timers::find(ctx, player, timer_id);
  return eng::JsonObject{{"timerId", timer_id},
                         {"reducedSeconds", taken / rules::SECOND},
                         {"endsAt", after ? after->ends_at : 0},
                         {"finished", !after.has_value()}};
}

std::string Speedups::earliest_timer(Ctx& ctx, const std::string& player) {
  auto all = Timers::list(ctx, player);
  return all.empty() ? std::string() : all.front().id;
}

}  // namespace srv
