#pragma once
// Chat: the "global" channel for everyone and the "alliance" channel for the members of
// one alliance. Messages are stored (the newest few hundred per channel) and relayed over
// the realtime channel to whoever can read them.

#include "engine/core/Json.hpp"
#include "server/api/Outcome.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace srv {

class Ctx;

class Chat {
 public:
  static constexpr std::size_t TEXT_MAX = 500;

  // Stores a message from the signed-in player and queues its relay; returns the message.
  static Outcome<eng::JsonObject> post(Ctx& ctx, const std::string& channel, const eng::Json& text);
  // The newest `limit` messages the player can read on the channel, oldest first.
  static Outcome<eng::JsonArray> recent(Ctx& ctx, const std::string& channel, std::int64_t limit);
};

}  // namespace srv
