#pragma once
// The reference game server running for real inside a test: its own thread and
// io_context on a free loopback port, a database in a temporary folder, a clock the test
// moves by hand, plus small blocking HTTP and WebSocket clients that speak to it over
// real sockets.

#include "engine/core/Clock.hpp"
#include "engine/core/Json.hpp"
#include "server/GameServer.hpp"
#include "tests/support/TempDir.hpp"

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace server_test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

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

  std::string error() const {
    const auto* e = eng::js::find(body, "error");
    return e ? eng::js::get_text(*e, "message") : std::string();
  }
  const eng::Json& operator[](std::string_view key) const {
    static const eng::Json null;
    const auto* v = eng::js::find(body, key);
    return v ? *v : null;
  }
};

// One request per connection, as plain as a client can be.
inline Answer request(std::uint16_t port, http::verb method, const std::string& target, const std::string& body,
                      const std::string& token = {}) {
  asio::io_context ioc;
  beast::tcp_stream stream(ioc);
  Answer a;
  beast::error_code ec;
  stream.expires_after(std::chrono::seconds(10));
  stream.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), ec);
  if (ec) return a;
  http::request<http::string_body> req{method, target, 11};
  req.set(http::field::host, "127.0.0.1");
  req.set(http::field::content_type, "application/json");
  if (!token.empty()) req.set(http::field::authorization, "Bearer " + token);
  req.body() = body;
  req.prepare_payload();
  http::write(stream, req, ec);
  if (ec) return a;
  beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  parser.body_limit(64 * 1024 * 1024);
  http::read(stream, buffer, parser, ec);
  if (ec) return a;
  auto res = parser.release();
  a.status = res.result_int();
  a.text = res.body();
  a.body = eng::parse_json(a.text).value_or(eng::Json());
  return a;
}

// Sends raw bytes and reads whatever answer comes back (status 0 when none).
inline Answer raw(std::uint16_t port, const std::string& bytes) {
  asio::io_context ioc;
  tcp::socket socket(ioc);
  Answer a;
  beast::error_code ec;
  socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), ec);
  if (ec) return a;
  asio::write(socket, asio::buffer(bytes), ec);
  beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  http::read(socket, buffer, parser, ec);
  if (ec && !parser.is_header_done()) return a;
  a.status = parser.get().result_int();
  a.text = parser.get().body();
  a.body = eng::parse_json(a.text).value_or(eng::Json());
  return a;
}

class Client {
 public:
  explicit Client(std::uint16_t port) : port_(port) {}
  Answer get(const std::string& path, const std::string& token) const {
    return request(port_, http::verb::get, "/api/v1" + path, {}, token);
  }
  Answer post(const std::string& path, const eng::Json& body, const std::string& token) const {
    return request(port_, http::verb::post, "/api/v1" + path, eng::dump_json(body), token);
  }
  Answer post_text(const std::string& path, const std::string& body, const std::string& token) const {
    return request(port_, http::verb::post, "/api/v1" + path, body, token);
  }

 private:
  std::uint16_t port_;
};

struct Player {
  std::string token;
  std::string id;
};

class TestServer {
 public:
  explicit TestServer(const std::filesystem::path& db, TestClock& clock, srv::ServerOptions base = {})
      : clock_(clock) {
    base.port = 0;
    base.db_path = db;
    if (base.tick == std::chrono::milliseconds(1000)) base.tick = std::chrono::milliseconds(20);
    if (base.seed == 0) base.seed = 7;
    server_ = std::make_unique<srv::GameServer>(base, clock_);
    error_ = server_->start();
    if (error_.empty()) thread_ = std::thread([this] { server_->run(); });
  }
  ~TestServer() { stop(); }
  void stop() {
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
  }
  const std::string& error() const { return error_; }
  std::uint16_t port() const { return server_->port(); }
  Client client() const { return Client(port()); }

  Player guest(const std::string& device, const std::string& name = {}) const {
    eng::JsonObject body{{"deviceId", device}};
    if (!name.empty()) body["displayName"] = name;
    auto a = client().post("/auth/guest", body, {});
    EXPECT_EQ(a.status, 200u) << a.text;
    return {eng::js::get_text(a.body, "token"), eng::js::get_text(a["player"], "id")};
  }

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
  ~WsTestClient() { close(); }

  bool connect(std::uint16_t port, const std::string& query) {
    beast::error_code ec;
    ws_.next_layer().connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), ec);
    if (ec) return false;
    ws_.handshake(response_, "127.0.0.1", "/ws" + query, ec);
    status_ = response_.result_int();
    if (ec) return false;
    read();
    thread_ = std::thread([this] { ioc_.run(); });
    return true;
  }
  unsigned handshake_status() const { return status_; }

  void send(const eng::Json& frame) {
    asio::post(ioc_, [this, text = eng::dump_json(frame)] {
      out_.push_back(text);
      if (out_.size() == 1) write_next();
    });
  }

  // The first frame of the type within the time limit (frames of other types stay queued).
  std::optional<eng::Json> wait_for(const std::string& type, std::chrono::milliseconds limit = std::chrono::seconds(3)) {
    std::unique_lock lock(mutex_);
    std::optional<eng::Json> found;
    cv_.wait_for(lock, limit, [&] {
      for (auto it = inbox_.begin(); it != inbox_.end(); ++it) {
        if (eng::js::get_text(*it, "type") == type) {
          found = *it;
          inbox_.erase(it);
          return true;
        }
      }
      return closed_;
    });
    return found;
  }
  bool closed_within(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, limit, [&] { return closed_; });
  }
  std::size_t count(const std::string& type) {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& f : inbox_) n += eng::js::get_text(f, "type") == type;
    return n;
  }
  void close() {
    if (!thread_.joinable()) return;
    asio::post(ioc_, [this] {
      beast::error_code ec;
      ws_.next_layer().close(ec);
    });
    work_.reset();
    thread_.join();
  }

 private:
  void read() {
    ws_.async_read(buffer_, [this](beast::error_code ec, std::size_t) {
      std::lock_guard lock(mutex_);
      if (ec) {
        closed_ = true;
        cv_.notify_all();
        return;
      }
      if (auto v = eng::parse_json(beast::buffers_to_string(buffer_.data()))) inbox_.push_back(std::move(*v));
      buffer_.consume(buffer_.size());
      cv_.notify_all();
      read();
    });
  }
  void write_next() {
    ws_.text(true);
    ws_.async_write(asio::buffer(out_.front()), [this](beast::error_code ec, std::size_t) {
      out_.pop_front();
      if (!ec && !out_.empty()) write_next();
    });
  }

  asio::io_context ioc_;
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work_{ioc_.get_executor()};
  websocket::stream<tcp::socket> ws_{ioc_};
  websocket::response_type response_;
  unsigned status_ = 0;
  beast::flat_buffer buffer_;
  std::deque<std::string> out_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<eng::Json> inbox_;
  bool closed_ = false;
};

// Every row of every table, in a fixed order: equal fingerprints mean an unchanged database.
inline std::string fingerprint(const std::filesystem::path& db_path) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open_v2(db_path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return "unreadable";
  }
  std::vector<std::string> tables;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  for (const auto& t : tables) {
    out += "#" + t + "\n";
    std::string sql = "SELECT * FROM \"" + t + "\" ORDER BY rowid";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
      out += "(no rowid)\n";
      continue;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        const auto* v = sqlite3_column_text(st, i);
        out += v ? reinterpret_cast<const char*>(v) : "NULL";
        out += '|';
      }
      out += '\n';
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return out;
}

// Runs one statement on the database beside the server (to set up a situation).
inline bool sql(const std::filesystem::path& db_path, const std::string& statement) {
  sqlite3* db = nullptr;
  if (sqlite3_open(db_path.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  sqlite3_busy_timeout(db, 5000);
  bool ok = sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

// The first column of the first row of a query on the database beside the server.
inline std::string query_text(const std::filesystem::path& db_path, const std::string& statement) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open_v2(db_path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, statement.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
      const auto* v = sqlite3_column_text(st, 0);
      if (v) out = reinterpret_cast<const char*>(v);
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return out;
}

inline std::int64_t num(const eng::Json& v, std::string_view key) { return eng::js::get_int(v, key); }

// A member of an object (null when absent), for chaining in checks.
inline eng::Json at(const eng::Json& v, std::string_view key) {
  const auto* found = eng::js::find(v, key);
  return found ? *found : eng::Json();
}

// The first entry of a list whose "key" equals `value`.
inline eng::Json find_by(const eng::Json& list, std::string_view key, std::string_view value) {
  if (!list.is_array()) return {};
  for (const auto& e : list.get_array()) {
    if (eng::js::get_text(e, key) == value) return e;
  }
  return {};
}

}  // namespace server_test

namespace server_test {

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

}  // namespace server_test
