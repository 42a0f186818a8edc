#pragma once
// The reference game server running for real inside a test: its own thread and
// io_context on a free loopback port, a database in a temporary folder, a clock the test
// moves by hand, plus small blocking HTTP and WebSocket clients that speak to it over
// real sockets.

#include "engine/core/Clock.hpp"
#include "engine/core/Json.hpp"
#include "server/GameServer.hpp"
#include "tests/support/TempDir.hpp"

#include <boost/beast/http/verb.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace testing_support {

namespace http = boost::beast::http;

// A clock the test moves; read from the server thread, so it is atomic.
class TestClock final : public eng::Clock {
 public:
  explicit TestClock(double start = 1'800'000'000.0) : t_(start) {}
  double now() const override { return t_.load(); }
  void advance(double seconds) { t_.store(t_.load() + seconds); }

 private:
  std::atomic<double> t_;
};

struct Answer {
  unsigned status = 0;
  eng::Json body;
  std::string text;

  std::string error() const;
  const eng::Json& operator[](std::string_view key) const;
};

// One request per connection, as plain as a client can be.
Answer request(std::uint16_t port, http::verb method, const std::string& target, const std::string& body,
               const std::string& token = {});

// Sends raw bytes and reads whatever answer comes back (status 0 when none).
Answer raw(std::uint16_t port, const std::string& bytes);

class Client {
 public:
  explicit Client(std::uint16_t port) : port_(port) {}
  Answer get(const std::string& path, const std::string& token) const;
  Answer post(const std::string& path, const eng::Json& body, const std::string& token) const;
  Answer post_text(const std::string& path, const std::string& body, const std::string& token) const;

 private:
  std::uint16_t port_;
};

struct Player {
  std::string token;
  std::string id;
};

class TestServer {
 public:
  explicit TestServer(const std::filesystem::path& db, TestClock& clock, srv::ServerOptions base = {});
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;
  void stop();
  const std::string& error() const { return error_; }
  std::uint16_t port() const;
  Client client() const { return Client(port()); }

  Player guest(const std::string& device, const std::string& name = {}) const;

 private:
  TestClock& clock_;
  std::unique_ptr<srv::GameServer> server_;
  std::string error_;
  std::thread thread_;
};

// A realtime client with its own io thread: reads continuously into an inbox, writes in
// order, and lets the test wait (with a time limit) for an event of a given type.
class WsTestClient {
 public:
  WsTestClient();
  ~WsTestClient();
  WsTestClient(const WsTestClient&) = delete;
  WsTestClient& operator=(const WsTestClient&) = delete;

  bool connect(std::uint16_t port, const std::string& query);
  unsigned handshake_status() const;

  void send(const eng::Json& frame);

  // The first frame of the type within the time limit (frames of other types stay queued).
  std::optional<eng::Json> wait_for(const std::string& type, std::chrono::milliseconds limit = std::chrono::seconds(3));
  bool closed_within(std::chrono::milliseconds limit);
  std::size_t count(const std::string& type);
  void close();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

// Every row of every table, in a fixed order: equal fingerprints mean an unchanged database.
std::string fingerprint(const std::filesystem::path& db_path);

// Runs one statement on the database beside the server (to set up a situation).
bool sql(const std::filesystem::path& db_path, const std::string& statement);

// The first column of the first row of a query on the database beside the server.
std::string query_text(const std::filesystem::path& db_path, const std::string& statement);

inline std::int64_t num(const eng::Json& v, std::string_view key) { return eng::js::get_int(v, key); }

// A member of an object (null when absent), for chaining in checks.
eng::Json at(const eng::Json& v, std::string_view key);

// The first entry of a list whose "key" equals `value`.
eng::Json find_by(const eng::Json& list, std::string_view key, std::string_view value);

// A running server on a fresh database in a temporary folder.
class ServerFixture : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  TestClock clock;
  std::filesystem::path db = dir / "game.db";
  TestServer server{db, clock};
  Client api = server.client();
};

// The same with one signed-in guest, for the rule tests.
class ServerGame : public ServerFixture {
 protected:
  Player me = server.guest("dev_me", "Dr. Test");

  eng::Json state(const Player& p) const { return api.get("/state", p.token).body; }
  eng::Json state() const { return state(me); }
  std::int64_t resource(const std::string& key) const { return num(at(state(), "resources"), key); }
  eng::Json building(const std::string& type) const { return find_by(at(state(), "buildings"), "type", type); }
  std::int64_t bag(const std::string& item) const {
    return num(find_by(at(state(), "bag"), "itemId", item), "quantity");
  }
  void advance(double seconds) { clock.advance(seconds); }
};

}  // namespace testing_support
