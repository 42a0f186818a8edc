#pragma once
// What a connection needs to serve a request: the REST router, the update host, the
// realtime handler and hub, the connection gate and the transport limits.

#include "server/net/ConnectionGate.hpp"

#include <chrono>
#include <cstddef>

namespace srv {

class Router;
class UpdateHost;
class Realtime;
class WsHub;

struct NetLimits {
  std::size_t max_connections = 512;
  // Open connections from one address, so that no one address can take every slot.
  std::size_t max_per_address = 64;
  std::size_t header_limit = 8 * 1024;
  std::size_t body_limit = 64 * 1024;
  // Time for a complete request to arrive, on a new connection and on a kept-alive one alike:
  // an idle or slowly dripping connection gives its slot back within it.
  std::chrono::milliseconds request_timeout{5'000};
  // Time for an answer (an update pack, too) to be taken up by the peer.
  std::chrono::milliseconds write_timeout{30'000};
  // Signed-in realtime connections of one player; a new one replaces the oldest.
  std::size_t ws_per_player = 4;
  std::size_t ws_message_limit = 16 * 1024;
  std::chrono::milliseconds ws_idle_timeout{60'000};
  std::chrono::milliseconds ws_auth_timeout{10'000};
  std::size_t ws_queue_limit = 512;
};

struct Endpoints {
  Router& router;
  UpdateHost& ota;
  Realtime& realtime;
  WsHub& hub;
  ConnectionGate& gate;
  NetLimits limits;
};

}  // namespace srv
