#pragma once
// A player's bag of items (speed-ups, tickets, shields, resource packs) and what using
// one does.

#include "engine/core/Json.hpp"
#include "server/api/Outcome.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace srv {

class Ctx;

class Bag {
 public:
  Bag(Ctx& ctx, std::string player) : ctx_(ctx), player_(std::move(player)) {}

  std::int64_t quantity(std::string_view item) const;
  void add(std::string_view item, std::int64_t n);
  // Removes n; refuses when the bag holds fewer.
  Outcome<> take(std::string_view item, std::int64_t n);
  // Uses n of an item: a speed-up goes to the timer that ends first, a shield extends the
  // campus shield, a pack adds its resource. The answer says what happened.
  Outcome<eng::JsonObject> use(const std::string& item_id, std::int64_t n);
  eng::JsonArray to_json() const;

 private:
  void mark();

  Ctx& ctx_;
  std::string player_;
};

}  // namespace srv
