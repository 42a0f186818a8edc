/*
 * Sells a catalog item by charging the wallet first and filling the bag only once the payment has
 * gone through.
 */
#include "server/rules/Shop.hpp"

#include "server/api/Ctx.hpp"
#include "server/rules/Bag.hpp"
#include "server/rules/Catalog.hpp"
#include "server/rules/Wallet.hpp"

namespace srv {

Outcome<eng::JsonObject> Shop::buy(Ctx& ctx, const std::string& id, std::int64_t quantity) {
  const auto* entry = ctx.cat.shop_item(id);
  if (!entry) return Refusal::not_found("Unknown shop item " + id);
  auto price = Amounts{{eng::js::get_text(*entry, "priceType"), eng::js::get_int(*entry, "priceAmount") * quantity}};
  if (auto paid = Wallet(ctx, ctx.player).pay(price); !paid) return paid.refusal();
  auto item = eng::js::get_text(*entry, "itemId");
  // A pack size multiplies the quantity: grantQty 5 bought 3 times puts 15 in the bag; without the
  // field it is 3.
  auto granted = eng::js::get_int(*entry, "grantQty", 1) * quantity;
  Bag(ctx, ctx.player).add(item, granted);
  return eng::JsonObject{{"shopItemId", id}, {"itemId", item}, {"quantity", granted}};
}

}  // namespace srv
