#pragma once
// The realtime channel's frames from a client: "auth" (signs the connection in), "ping"
// (answered with "pong") and "chat_send" (stored and relayed like a chat post). Other
// frames are ignored; malformed ones are dropped.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace srv {

class Backend;

class Realtime {
 public:
  static constexpr std::size_t FRAME_DEPTH_LIMIT = 8;

  struct FrameResult {
    std::vector<std::string> replies;
    bool close = false;
  };

  explicit Realtime(Backend& backend) : backend_(backend) {}

  std::optional<std::string> player_for_token(std::string_view token);
  // `player` is the connection's signed-in player (empty when none); "auth" may change it.
  FrameResult on_frame(std::string& player, std::string_view text);

 private:
  Backend& backend_;
};

}  // namespace srv
