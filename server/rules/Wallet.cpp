#include "server/rules/Wallet.hpp"

#include "server/api/ApiError.hpp"
#include "server/api/Ctx.hpp"
#include "server/rules/Rules.hpp"
#include "server/rules/Stats.hpp"
#include "server/store/Database.hpp"

#include <algorithm>
#include <array>

namespace srv {
namespace {

constexpr std::array<std::int64_t, 6> VIP_THRESHOLDS = {0, 100, 300, 800, 1500, 3000};

}  // namespace

std::int64_t Wallet::get(std::string_view key) const {
  return ctx_.db.one_int("SELECT amount FROM resources WHERE player_id = ? AND key = ?", player_,
                         key)
      .value_or(0);
}

void Wallet::change(std::string_view key, std::int64_t delta) {
  ctx_.db.run(
      "INSERT INTO resources(player_id, key, amount) VALUES(?, ?, ?) "
      "ON CONFLICT(player_id, key) DO UPDATE SET amount = amount + excluded.amount",
      player_, key, delta);
}

void Wallet::mark() {
  if (player_ == ctx_.player) {
    ctx_.resources_changed = true;
  } else {
    ctx_.touched.insert(player_);
  }
}

void Wallet::add(const Amounts& amounts) {
  for (const auto& [k, v] : amounts.items()) {
    if (v != 0 && is_resource(k)) change(k, v);
  }
  mark();
}

void Wallet::pay(const Amounts& cost) {
  for (const auto& [k, v] : cost.items()) {
    if (v <= 0) continue;
    auto have = get(k);
    if (have < v) {
      throw ApiError::conflict("Not enough " + k + ": " + std::to_string(v) + " needed, " +
                               std::to_string(have) + " available");
    }
  }
  for (const auto& [k, v] : cost.items()) {
    if (v > 0) change(k, -v);
  }
  if (auto z = cost.get("zodazev"); z > 0) {
    // Points follow the running total, so small payments add up instead of rounding away.
    auto before = Stats::get(ctx_, player_, "zodazev_spent");
    Stats::bump(ctx_, player_, "zodazev_spent", z);
    ctx_.db.run("UPDATE players SET vip_points = vip_points + ? WHERE id = ?",
                (before + z) / rules::VIP_POINTS_PER_ZODAZEV_DIVISOR -
                    before / rules::VIP_POINTS_PER_ZODAZEV_DIVISOR,
                player_);
    auto points = ctx_.db.one_int("SELECT vip_points FROM players WHERE id = ?", player_).value_or(0);
    auto level = std::upper_bound(VIP_THRESHOLDS.begin(), VIP_THRESHOLDS.end(), points) -
                 VIP_THRESHOLDS.begin() - 1;
    ctx_.db.run("UPDATE players SET vip_level = ? WHERE id = ?", static_cast<std::int64_t>(level),
                player_);
  }
  mark();
}

std::int64_t Wallet::take_up_to(std::string_view key, std::int64_t amount) {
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
  ctx.db.run(
      "INSERT INTO resources(player_id, key, amount) VALUES(?, ?, ?) "
      "ON CONFLICT(player_id, key) DO UPDATE SET amount = excluded.amount",
      player, key, amount);
}

}  // namespace srv
