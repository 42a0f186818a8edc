#pragma once
// Who is connected to the realtime channel: the signed-in connections by player, so that
// events reach every connection of a player, or every signed-in connection at once. A
// player keeps a bounded number of connections: a new one drops the oldest past the bound.

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace srv {

class WsSession;

class WsHub {
 public:
  explicit WsHub(std::size_t per_player) : per_player_(std::max<std::size_t>(1, per_player)) {}

  void add(const std::string& player, const std::shared_ptr<WsSession>& session);
  void remove(const std::string& player, const WsSession* session);
  void send(const std::string& player, const std::string& frame);
  void broadcast(const std::string& frame);
  bool online(std::string_view player) const;
  std::size_t connection_count() const;
  void close_all();

 private:
  std::size_t per_player_;
  // Each player's connections, the oldest first.
  std::map<std::string, std::vector<std::weak_ptr<WsSession>>, std::less<>> by_player_;
};

}  // namespace srv
