#include "server/rules/Stats.hpp"

#include "server/api/Ctx.hpp"
#include "server/rules/Rules.hpp"
#include "server/store/Database.hpp"

namespace srv {
namespace {

bool is_daily(std::string_view key) { return key.starts_with("daily_"); }

}  // namespace

std::int64_t Stats::day(std::int64_t now_ms) { return now_ms / rules::DAY; }

void Stats::bump(Ctx& ctx, const std::string& player, std::string_view key, std::int64_t n) {
  std::int64_t today = is_daily(key) ? day(ctx.now) : 0;
  ctx.db.run(
      "INSERT INTO stats(player_id, key, value, day) VALUES(?1, ?2, ?3, ?4) "
      "ON CONFLICT(player_id, key) DO UPDATE SET "
      "value = CASE WHEN day = ?4 THEN value + ?3 ELSE ?3 END, day = ?4",
      player, key, n, today);
}

std::int64_t Stats::get(Ctx& ctx, const std::string& player, std::string_view key) {
  std::int64_t today = is_daily(key) ? day(ctx.now) : 0;
  return ctx.db.one_int("SELECT value FROM stats WHERE player_id = ? AND key = ? AND day = ?",
                        player, key, today)
      .value_or(0);
}

}  // namespace srv
