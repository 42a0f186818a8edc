#pragma once
// Everything one request's game logic works with: the stores of the open transaction, the
// catalogs, the dice, the server time of the request, the signed-in player, and the
// realtime events to push once the transaction has committed.

#include "engine/core/Json.hpp"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Random;
}

namespace srv {

class Catalog;
struct Stores;
class WsHub;

class Ctx {
 public:
  struct Push {
    std::string player;  // empty: every signed-in connection
    std::string frame;
  };

  Ctx(Stores& stores, const Catalog& catalog, eng::Random& dice, std::int64_t now_ms)
      : store(stores), cat(catalog), rng(dice), now(now_ms) {}

  Stores& store;
  const Catalog& cat;
  eng::Random& rng;
  const std::int64_t now;  // Unix milliseconds
  std::string player;      // empty before sign-in
  const WsHub* hub = nullptr;  // who is connected, for "online" flags; may be null

  // Set by every change to the signed-in player's resources or bag, so the answer carries them.
  bool resources_changed = false;
  bool bag_changed = false;
  // Other players whose state this request changed (their power is refreshed too).
  std::set<std::string> touched;

  void push(const std::string& player_id, std::string_view type, eng::Json data);
  void broadcast(std::string_view type, eng::Json data);
  const std::vector<Push>& pushes() const { return pushes_; }

  // A fresh random id with a readable prefix ("b" gives "b_3f9c...").
  static std::string new_id(std::string_view prefix);

 private:
  std::vector<Push> pushes_;
};

}  // namespace srv
