#include "server/rules/Shop.hpp"

#include "server/api/ApiError.hpp"
#include "server/api/Body.hpp"
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/rules/Bag.hpp"
#include "server/rules/Catalog.hpp"
#include "server/rules/Wallet.hpp"

namespace srv {

void Shop::add_routes(Router& router) {
  router.get("shop", [](Ctx& ctx, const Request&) {
    return eng::Json(eng::JsonObject{{"items", ctx.cat.shop_items()}});
  });

  router.post("shop/buy", [](Ctx& ctx, const Request& req) {
    Body body(req.body);
    auto id = body.id("shopItemId");
    auto quantity = body.opt_integer("quantity", 1, 1, 99);
    const auto* entry = ctx.cat.shop_item(id);
    if (!entry) throw ApiError::not_found("Unknown shop item " + id);
    auto price = Amounts{{eng::js::get_text(*entry, "priceType"), eng::js::get_int(*entry, "priceAmount") * quantity}};
    Wallet(ctx, ctx.player).pay(price);
    auto item = eng::js::get_text(*entry, "itemId");
    auto granted = eng::js::get_int(*entry, "grantQty", 1) * quantity;
    Bag bag(ctx, ctx.player);
    bag.add(item, granted);
    return eng::Json(eng::JsonObject{{"purchased", eng::JsonObject{{"shopItemId", id}, {"itemId", item}, {"quantity", granted}}},
                                     {"bag", bag.to_json()}});
  });
}

}  // namespace srv
