/*
 * Lists the shop, sells from it and uses items from the bag. Listing reads the catalog alone;
 * buying and using parse an id and a quantity, let the rules act, and pass on a refusal as it is.
 */
#include "server/api/Body.hpp"
#include "server/api/Ctx.hpp"
#include "server/api/Router.hpp"
#include "server/routes/ApiRoutes.hpp"
#include "server/rules/Bag.hpp"
#include "server/rules/Catalog.hpp"
#include "server/rules/Shop.hpp"

namespace srv::routes {

void shop(Router& router) {
  router.get("shop", [](Ctx& ctx, const Request&) -> Outcome<eng::Json> {
    return eng::JsonObject{{"items", ctx.cat.shop_items()}};
  });

  router.post("shop/buy", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    Body body(req.body);
    auto id = body.id("shopItemId");
    // A body without a quantity buys one; 1 to 99 is the accepted range, the same as for using an
    // item below.
    auto quantity = body.opt_integer("quantity", 1, 1, 99);
    if (body.refusal()) return *body.refusal();
    auto purchased = Shop::buy(ctx, id, quantity);
    if (!purchased) return purchased.refusal();
    // The bag is built anew after the purchase, so the answer already counts what was bought.
    return eng::JsonObject{{"purchased", std::move(*purchased)}, {"bag", Bag(ctx, ctx.player).to_json()}};
  });

  router.post("bag/use", [](Ctx& ctx, const Request& req) -> Outcome<eng::Json> {
    Body body(req.body);
    auto item = body.id("itemId");
    auto n = body.opt_integer("quantity", 1, 1, 99);
    if (body.refusal()) return *body.refusal();
    auto used = Bag(ctx, ctx.player).use(item, n);
    if (!used) return used.refusal();
    // What the rules return is the whole answer here, with no wrapping key.
    return std::move(*used);
  });
}

}  // namespace srv::routes
