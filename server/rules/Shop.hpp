#pragma once
// The shop: the catalog's items, bought with the resource each names, into the bag.

#include "engine/core/Json.hpp"
#include "server/api/Outcome.hpp"

#include <cstdint>
#include <string>

namespace srv {

class Ctx;

class Shop {
 public:
  // Returns what went into the bag: {"shopItemId", "itemId", "quantity"}.
  static Outcome<eng::JsonObject> buy(Ctx& ctx, const std::string& id, std::int64_t quantity);
};

}  // namespace srv
