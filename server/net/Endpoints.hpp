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
  std::size_t header_limit = 8 * 1024;
  std::size_t body_limit = 64 * 1024;
  std::chrono::milliseconds idle_timeout{30'000};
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
