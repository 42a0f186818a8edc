#pragma once
// The whole game server on one port: REST under "/api/v1", the realtime channel at "/ws"
// and the update host under "/ota/", over one SQLite database. The network and the game
// run on one thread (the caller of run()); password hashing runs on a small pool.

#include "server/net/Endpoints.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace eng {
class Clock;
}

namespace srv {

struct ServerOptions {
  std::string host = "127.0.0.1";
  std::uint16_t port = 3001;  // 0 picks a free port
  std::filesystem::path db_path = "quorvane-server.db";
  std::filesystem::path ota_dir;  // empty: no update offered
  std::string public_url;         // address clients reach this server by; default http://host:port
  NetLimits limits;
  std::chrono::milliseconds tick{1000};
  std::uint64_t seed = 0;  // 0: the game's dice are seeded from the system
  int scrypt_log2_n = 14;
  int hash_threads = 2;
};

class GameServer {
 public:
  GameServer(ServerOptions options, const eng::Clock& clock);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Opens and migrates the database, seeds an empty world and binds the port; an error
  // text on failure, empty on success.
  std::string start();
  std::uint16_t port() const;
  const std::string& public_url() const { return public_url_; }
  // Serves until stop(); call after a successful start().
  void run();
  // Safe from any thread.
  void stop();
  // Stops on SIGINT and SIGTERM.
  void stop_on_signals();

 private:
  struct Parts;
  void schedule_tick();

  ServerOptions options_;
  const eng::Clock& clock_;
  std::string public_url_;
  std::unique_ptr<Parts> parts_;
};

}  // namespace srv
