/*
 * Keeps one player's item counts in the bag store and turns spent items into effects. Spending
 * goes through take, which refuses before it removes when too few are held; use builds on take and
 * then branches on the item's catalog category. Both add and take end in mark, which records the
 * change on the request context.
 */
#include "server/rules/Bag.hpp"

#include "server/api/Ctx.hpp"
#include "server/rules/Catalog.hpp"
#include "server/rules/Rules.hpp"
#include "server/rules/Speedups.hpp"
#include "server/rules/Wallet.hpp"
#include "server/store/Stores.hpp"

#include <algorithm>

namespace srv {

std::int64_t Bag::quantity(std::string_view item) const { return ctx_.store.bag.quantity(player_, item); }

void Bag::mark() {
  // The signed-in player gets a flag; another player's id goes into a set, so several changes to
  // that bag leave one entry.
  if (player_ == ctx_.player) {
    ctx_.bag_changed = true;
  } else {
    ctx_.touched.insert(player_);
  }
}

void Bag::add(std::string_view item, std::int64_t n) {
  if (n == 0) return;
  ctx_.store.bag.add(player_, item, n);
  mark();
}

Outcome<> Bag::take(std::string_view item, std::int64_t n) {
  auto have = quantity(item);
  if (have < n) {
    const auto* def = ctx_.cat.item(item);
    return Refusal::conflict("Not enough " + (def ? def->name : std::string(item)) + " in the bag: " +
                             std::to_string(n) + " needed, " + std::to_string(have) + " held");
  }
  ctx_.store.bag.remove(player_, item, n);
  mark();
  return {};
}

Outcome<eng::JsonObject> Bag::use(const std::string& item_id, std::int64_t n) {
  const auto* item = ctx_.cat.item(item_id);
  if (!item) return Refusal::not_found("Unknown item " + item_id);
  // Refused before take, so the tickets stay in the bag; the draw code spends them by calling take
  // itself.
  if (item->category == "gacha") return Refusal::conflict("Recruitment tickets are spent by recruiting");
  if (auto taken = take(item->id, n); !taken) return taken.refusal();
  eng::JsonObject out;
  if (item->category == "speedup") {
    auto timer = Speedups::earliest_timer(ctx_, player_);
    if (timer.empty()) return Refusal::conflict("No timer is running to speed up");
    out["speedup"] = Speedups::reduce(ctx_, player_, timer, item->value * n * rules::SECOND);
  } else if (item->category == "shield") {
    auto& players = ctx_.store.players;
    // Counts from the later of the shield's end and now, so a running shield is lengthened and a
    // lapsed one starts afresh. Two shield_8h add 28800 * 2 seconds, or 16 hours.
    auto until = std::max(players.shield_until(player_), ctx_.now) + item->value * n * rules::SECOND;
    players.set_shield_until(player_, until);
    out["shieldUntil"] = until;
  } else {
    Wallet(ctx_, player_).add(Amounts{{item->resource, item->value * n}});
  }
  out["used"] = eng::JsonObject{{"itemId", item->id}, {"quantity", n}};
  out["bag"] = to_json();
  return out;
}

eng::JsonArray Bag::to_json() const {
  eng::JsonArray out;
  for (const auto& item : ctx_.cat.items()) {
    auto q = quantity(item.id);
    // Items the player holds none of are left out; the rest follow catalog order.
    if (q <= 0) continue;
    out.push_back(eng::JsonObject{{"itemId", item.id},
                                  {"name", item.name},
                                  {"category", item.category},
                                  {"quantity", q},
                                  {"value", item.value}});
  }
  return out;
}

}  // namespace srv
