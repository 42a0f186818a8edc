/*
 * Reads and changes one player's balances through the resource store, and flags the change for the
 * rest of the request. add(), pay() and take_up_to() end in mark() once they have changed
 * something, while the static set() writes a balance without flagging it. Paying in zodazev also
 * moves the spending statistic, the VIP points and the VIP level.
 */
#include "server/rules/Wallet.hpp"

#include "server/api/Ctx.hpp"
#include "server/rules/Rules.hpp"
#include "server/rules/Stats.hpp"
#include "server/store/Stores.hpp"

#include <algorithm>
#include <array>

namespace srv {
namespace {

// The index is the VIP level. Keep the values ascending for the binary search in pay(), and the
// first at 0 so that zero points give level 0.
constexpr std::array<std::int64_t, 6> VIP_THRESHOLDS = {0, 100, 300, 800, 1500, 3000};

}  // namespace

std::int64_t Wallet::get(std::string_view key) const { return ctx_.store.resources.get(player_, key); }

void Wallet::change(std::string_view key, std::int64_t delta) { ctx_.store.resources.change(player_, key, delta); }

// The requesting player has a flag of their own; other players are collected by id in `touched`.
void Wallet::mark() {
  if (player_ == ctx_.player) {
    ctx_.resources_changed = true;
  } else {
    ctx_.touched.insert(player_);
  }
}

void Wallet::add(const Amounts& amounts) {
  for (const auto& [k, v] : amounts.items()) {
    // Keys that are not resources are skipped silently, and a negative amount lowers the balance.
    if (v != 0 && is_resource(k)) change(k, v);
  }
  mark();
}

Outcome<> Wallet::pay(const Amounts& cost) {
  for (const auto& [k, v] : cost.items()) {
    if (v <= 0) continue;
    auto have = get(k);
    if (have < v) {
      return Refusal::conflict("Not enough " + k + ": " + std::to_string(v) + " needed, " + std::to_string(have) +
                               " available");
    }
  }
  // A separate second pass, so a shortage in a later resource leaves the earlier ones untouched.
  for (const auto& [k, v] : cost.items()) {
    if (v > 0) change(k, -v);
  }
  if (auto z = cost.get("zodazev"); z > 0) {
    // Points follow the running total, so small payments add up instead of rounding away.
    auto before = Stats::get(ctx_, player_, "zodazev_spent");
    // The old total has to be read before this bump. With a divisor of 10, two payments of 5 earn
    // 0/10 - 0/10 = 0 points and then 10/10 - 5/10 = 1.
    Stats::bump(ctx_, player_, "zodazev_spent", z);
    auto& players = ctx_.store.players;
    players.add_vip_points(player_, (before + z) / rules::VIP_POINTS_PER_ZODAZEV_DIVISOR -
                                        before / rules::VIP_POINTS_PER_ZODAZEV_DIVISOR);
    auto points = players.vip_points(player_);
    // Finds the last threshold reached: at 300 points the first greater value is 800 at index 3,
    // so the level is 2.
    auto level = std::upper_bound(VIP_THRESHOLDS.begin(), VIP_THRESHOLDS.end(), points) - VIP_THRESHOLDS.begin() - 1;
    players.set_vip_level(player_, static_cast<std::int64_t>(level));
  }
  mark();
  return {};
}

std::int64_t Wallet::take_up_to(std::string_view key, std::int64_t amount) {
  // A negative request or a balance below zero takes nothing.
  auto taken = std::clamp<std::int64_t>(get(key), 0, std::max<std::int64_t>(amount, 0));
  if (taken > 0) {
    change(key, -taken);
    mark();
  }
  return taken;
}

eng::JsonObject Wallet::to_json() const {
  eng::JsonObject o;
  for (auto key : RESOURCE_KEYS) o[key] = get(key);
  return o;
}

void Wallet::set(Ctx& ctx, const std::string& player, std::string_view key, std::int64_t amount) {
  ctx.store.resources.set(player, key, amount);
}

}  // namespace srv
