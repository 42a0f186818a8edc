#pragma once
// Chat: the "global" channel for everyone and the "alliance" channel for the members of
// one alliance. Messages are stored (the newest few hundred per channel) and relayed over
// the realtime channel to whoever can read them.

#include "engine/core/Json.hpp"

#include <string>

namespace srv {

class Ctx;
class Router;

class Chat {
 public:
  static constexpr std::size_t TEXT_MAX = 500;

  static void add_routes(Router& router);
  // Stores a message from the signed-in player and queues its relay; returns the message.
  static eng::JsonObject post(Ctx& ctx, const std::string& channel, const eng::Json& text);
};

}  // namespace srv
