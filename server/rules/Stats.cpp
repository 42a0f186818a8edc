/*
 * Routes player counters to the store with a day number: "daily_" keys use the current day, others
 * a fixed 0. bump() and get() must choose the day alike, or a count would be read from another
 * slot.
 */
#include "server/rules/Stats.hpp"

#include "server/api/Ctx.hpp"
#include "server/rules/Rules.hpp"
#include "server/store/Stores.hpp"

namespace srv {
namespace {

bool is_daily(std::string_view key) { return key.starts_with("daily_"); }

}  // namespace

std::int64_t Stats::day(std::int64_t now_ms) { return now_ms / rules::DAY; }

void Stats::bump(Ctx& ctx, const std::string& player, std::string_view key, std::int64_t n) {
  ctx.store.stats.bump(player, key, n, is_daily(key) ? day(ctx.now) : 0);
}

std::int64_t Stats::get(Ctx& ctx, const std::string& player, std::string_view key) {
  return ctx.store.stats.get(player, key, is_daily(key) ? day(ctx.now) : 0);
}

}  // namespace srv
