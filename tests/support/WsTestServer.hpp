#pragma once
// A WebSocket server on 127.0.0.1 for one test, on Boost.Beast with its own thread. It
// records the upgrade requests and the text messages it receives, can push messages to
// every open connection, can refuse upgrades (answering 503), can play a peer that
// stops reading (and so never answers a ping), and can greet each connection with
// messages and then hang up.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

struct WsTestServerOptions {
  int port = 0;                     // 0: a free port of the system's choice
  std::filesystem::path cert{};     // with key: TLS (wss)
  std::filesystem::path key{};
  bool reads = true;                // false: after the upgrade it never reads again
  std::vector<std::string> greeting{};  // messages sent to each connection as soon as it opens
  bool hang_up = false;             // drops each connection (no closing handshake) once greeted
};

class WsTestServer {
 public:
  using Options = WsTestServerOptions;

  explicit WsTestServer(Options options = {});
  ~WsTestServer();
  WsTestServer(const WsTestServer&) = delete;
  WsTestServer& operator=(const WsTestServer&) = delete;

  int port() const;
  std::string url(const std::string& host = "127.0.0.1") const;

  // false: upgrade requests are answered with 503 (and still counted).
  void set_accepting(bool on);

  // Sends a text message to every open connection.
  void send(const std::string& text);

  std::vector<std::string> received() const;
  std::vector<std::string> targets() const;
  int attempts() const;
  int open_connections() const;

  // Drops every connection at once (no closing handshake) and stops listening.
  void stop();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace testing_support
