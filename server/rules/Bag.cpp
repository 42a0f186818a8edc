#include "server/rules/Bag.hpp"

#include "server/api/ApiError.hpp"
#include "server/api/Body.hpp"
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/rules/Catalog.hpp"
#include "server/rules/Rules.hpp"
#include "server/rules/Speedups.hpp"
#include "server/rules/Wallet.hpp"
#include "server/store/Database.hpp"

#include <algorithm>

namespace srv {

std::int64_t Bag::quantity(std::string_view item) const {
  return ctx_.db.one_int("SELECT quantity FROM bag WHERE player_id = ? AND item_id = ?", player_, item)
      .value_or(0);
}

void Bag::mark() {
  if (player_ == ctx_.player) {
    ctx_.bag_changed = true;
  } else {
    ctx_.touched.insert(player_);
  }
}

void Bag::add(std::string_view item, std::int64_t n) {
  if (n == 0) return;
  ctx_.db.run(
      "INSERT INTO bag(player_id, item_id, quantity) VALUES(?, ?, ?) "
      "ON CONFLICT(player_id, item_id) DO UPDATE SET quantity = quantity + excluded.quantity",
      player_, item, n);
  mark();
}

void Bag::take(std::string_view item, std::int64_t n) {
  auto have = quantity(item);
  if (have < n) {
    const auto* def = ctx_.cat.item(item);
    throw ApiError::conflict("Not enough " + (def ? def->name : std::string(item)) +
                             " in the bag: " + std::to_string(n) + " needed, " +
                             std::to_string(have) + " held");
  }
  ctx_.db.run("UPDATE bag SET quantity = quantity - ? WHERE player_id = ? AND item_id = ?", n,
              player_, item);
  mark();
}

eng::JsonArray Bag::to_json() const {
  eng::JsonArray out;
  for (const auto& item : ctx_.cat.items()) {
    auto q = quantity(item.id);
    if (q <= 0) continue;
    out.push_back(eng::JsonObject{{"itemId", item.id},
                                  {"name", item.name},
                                  {"category", item.category},
                                  {"quantity", q},
                                  {"value", item.value}});
  }
  return out;
}

void Bag::add_routes(Router& router) {
  router.post("bag/use", [](Ctx& ctx, const Request& req) {
    Body body(req.body);
    auto item_id = body.id("itemId");
    auto n = body.opt_integer("quantity", 1, 1, 99);
    const auto* item = ctx.cat.item(item_id);
    if (!item) throw ApiError::not_found("Unknown item " + item_id);
    Bag bag(ctx, ctx.player);
    eng::JsonObject out;
    if (item->category == "gacha") {
      throw ApiError::conflict("Recruitment tickets are spent by recruiting");
    } else if (item->category == "speedup") {
      bag.take(item->id, n);
      auto timer = Speedups::earliest_timer(ctx, ctx.player);
      if (timer.empty()) throw ApiError::conflict("No timer is running to speed up");
      out["speedup"] = Speedups::reduce(ctx, ctx.player, timer, item->value * n * rules::SECOND);
    } else if (item->category == "shield") {
      bag.take(item->id, n);
      auto until = ctx.db.one_int("SELECT shield_until FROM players WHERE id = ?", ctx.player).value_or(0);
      until = std::max(until, ctx.now) + item->value * n * rules::SECOND;
      ctx.db.run("UPDATE players SET shield_until = ? WHERE id = ?", until, ctx.player);
      out["shieldUntil"] = until;
    } else {
      bag.take(item->id, n);
      Wallet(ctx, ctx.player).add(Amounts{{item->resource, item->value * n}});
    }
    out["used"] = eng::JsonObject{{"itemId", item->id}, {"quantity", n}};
    out["bag"] = bag.to_json();
    return eng::Json(std::move(out));
  });
}

}  // namespace srv
