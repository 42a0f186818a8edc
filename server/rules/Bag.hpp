#pragma once
// A player's bag of items (speed-ups, tickets, shields, resource packs) and the "/bag/use"
// action.

#include "engine/core/Json.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace srv {

class Ctx;
class Router;

class Bag {
 public:
  Bag(Ctx& ctx, std::string player) : ctx_(ctx), player_(std::move(player)) {}

  std::int64_t quantity(std::string_view item) const;
  void add(std::string_view item, std::int64_t n);
  // Removes n; refuses when the bag holds fewer.
  void take(std::string_view item, std::int64_t n);
  eng::JsonArray to_json() const;

  static void add_routes(Router& router);

 private:
  void mark();

  Ctx& ctx_;
  std::string player_;
};

}  // namespace srv
