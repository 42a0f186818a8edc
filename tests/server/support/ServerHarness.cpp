/*
 * Puts a live game server and its clients in one process and turns each exchange into plain values
 * a test can check. The HTTP helpers block the calling thread, open a connection per call and
 * report a transport failure as status 0. The WebSocket client runs its socket on a second thread
 * and hands frames over through an inbox guarded by a mutex. The SQLite helpers go round the
 * server and open the database file themselves on each call, so they also work after the server
 * has stopped.
 */
#include "tests/server/support/ServerHarness.hpp"

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <sqlite3.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace testing_support {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

std::string Answer::error() const {
  const auto* e = eng::js::find(body, "error");
  return e ? eng::js::get_text(*e, "message") : std::string();
}

const eng::Json& Answer::operator[](std::string_view key) const {
  // Returned by reference when the key is absent, so it has to outlive the call.
  static const eng::Json null;
  const auto* v = eng::js::find(body, key);
  return v ? *v : null;
}

Answer request(std::uint16_t port, http::verb method, const std::string& target, const std::string& body,
               const std::string& token) {
  asio::io_context ioc;
  beast::tcp_stream stream(ioc);
  Answer a;
  beast::error_code ec;
  stream.expires_after(std::chrono::seconds(10));
  stream.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), ec);
  // Every early return leaves the default Answer, so status 0 means that no complete reply
  // arrived.
  if (ec) return a;
  http::request<http::string_body> req{method, target, 11};
  req.set(http::field::host, "127.0.0.1");
  req.set(http::field::content_type, "application/json");
  if (!token.empty()) req.set(http::field::authorization, "Bearer " + token);
  req.body() = body;
  // Derives Content-Length from the body, so it has to follow the line that sets the body.
  req.prepare_payload();
  http::write(stream, req, ec);
  if (ec) return a;
  beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  // Beast stops at 8 MB for a response by default; past the limit set here the read fails and the
  // status stays 0.
  parser.body_limit(64 * 1024 * 1024);
  http::read(stream, buffer, parser, ec);
  if (ec) return a;
  auto res = parser.release();
  a.status = res.result_int();
  a.text = res.body();
  // A reply that is not JSON leaves a default body, while text still holds what was received.
  a.body = eng::parse_json(a.text).value_or(eng::Json());
  return a;
}

Answer raw(std::uint16_t port, const std::string& bytes) {
  asio::io_context ioc;
  tcp::socket socket(ioc);
  Answer a;
  beast::error_code ec;
  socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), ec);
  if (ec) return a;
  // The result is not checked here: the read below overwrites ec, so a reply sent before the
  // server had taken all the bytes is still collected.
  asio::write(socket, asio::buffer(bytes), ec);
  beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  http::read(socket, buffer, parser, ec);
  // A reply cut off after its header still counts. With Content-Length 100 and only 40 bytes
  // before the close, the status and those 40 bytes are kept.
  if (ec && !parser.is_header_done()) return a;
  a.status = parser.get().result_int();
  a.text = parser.get().body();
  a.body = eng::parse_json(a.text).value_or(eng::Json());
  return a;
}

Answer Client::get(const std::string& path, const std::string& token) const {
  return request(port_, http::verb::get, "/api/v1" + path, {}, token);
}
Answer Client::post(const std::string& path, const eng::Json& body, const std::string& token) const {
  return request(port_, http::verb::post, "/api/v1" + path, eng::dump_json(body), token);
}
// Sends the body exactly as given, so a test can post text that is not valid JSON.
Answer Client::post_text(const std::string& path, const std::string& body, const std::string& token) const {
  return request(port_, http::verb::post, "/api/v1" + path, body, token);
}

TestServer::TestServer(const std::filesystem::path& db, TestClock& clock, srv::ServerOptions base) : clock_(clock) {
  base.port = 0;
  base.db_path = db;
  // A tick of 1000 ms and a seed of 0 are read as "not chosen". A test that asks for exactly 1000
  // ms therefore still runs at 20 ms, while 999 ms is kept.
  if (base.tick == std::chrono::milliseconds(1000)) base.tick = std::chrono::milliseconds(20);
  if (base.seed == 0) base.seed = 7;
  server_ = std::make_unique<srv::GameServer>(base, clock_);
  error_ = server_->start();
  // After a failed start there is no thread, which stop() recognises by thread_ not being
  // joinable.
  if (error_.empty()) thread_ = std::thread([this] { server_->run(); });
}

TestServer::~TestServer() { stop(); }

// May be called repeatedly: once joined, the thread is no longer joinable, so the destructor's
// call after an explicit stop does nothing. The server object itself lives on until destruction.
void TestServer::stop() {
  if (!thread_.joinable()) return;
  server_->stop();
  thread_.join();
}

std::uint16_t TestServer::port() const { return server_->port(); }

Player TestServer::guest(const std::string& device, const std::string& name) const {
  eng::JsonObject body{{"deviceId", device}};
  if (!name.empty()) body["displayName"] = name;
  auto a = client().post("/auth/guest", body, {});
  // EXPECT does not end the test, so after a refused sign-in a Player is still built from whatever
  // the body held.
  EXPECT_EQ(a.status, 200u) << a.text;
  return {eng::js::get_text(a.body, "token"), eng::js::get_text(a["player"], "id")};
}

// Until connect() starts the thread, the caller owns everything. From then on ws_, buffer_ and
// out_ are touched only by the io thread, and inbox_ and closed_ only under mutex_.
class WsTestClient::Impl {
 public:
  ~Impl() { close(); }

  bool connect(std::uint16_t port, const std::string& query) {
    beast::error_code ec;
    ws_.next_layer().connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), ec);
    if (ec) return false;
    ws_.handshake(response_, "127.0.0.1", "/ws" + query, ec);
    // Taken before the error check, because a refused upgrade, say with 401, fails the handshake
    // but still fills response_.
    status_ = response_.result_int();
    if (ec) return false;
    read();
    thread_ = std::thread([this] { ioc_.run(); });
    return true;
  }
  unsigned handshake_status() const { return status_; }

  void send(const eng::Json& frame) {
    // The frame is turned into text on the calling thread, so it need not outlive this call.
    asio::post(ioc_, [this, text = eng::dump_json(frame)] {
      out_.push_back(text);
      // Beast allows one write in flight at a time. Of three quick sends, the first makes the size
      // 1 and starts writing; the others only queue, and the completion handler sends them in
      // turn.
      if (out_.size() == 1) write_next();
    });
  }

  std::optional<eng::Json> wait_for(const std::string& type, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    std::optional<eng::Json> found;
    // The predicate also takes the frame out of the inbox, so each one is delivered once. It looks
    // through the inbox before closed_, so a frame that came before the close is still found, and
    // a closed connection ends the wait early.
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
    // closed_ is set by a failed read, whether the server closed, the connection dropped or
    // close() was called here.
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
    // The socket is closed on the io thread, where a read is normally pending. That read then
    // fails and is not started again, so once the work guard is gone run() can return and the join
    // ends.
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
      // Called with mutex_ held, which cannot deadlock because async_read never runs its handler
      // inside the starting call.
      read();
    });
  }
  void write_next() {
    ws_.text(true);
    // The buffer only points at the queued string, so the string is popped in the handler and not
    // before. Adding to the back of a deque leaves it in place.
    ws_.async_write(asio::buffer(out_.front()), [this](beast::error_code ec, std::size_t) {
      out_.pop_front();
      if (!ec && !out_.empty()) write_next();
    });
  }

  // Declared first and so destroyed last, since the guard and the stream both refer to it.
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

WsTestClient::WsTestClient() : impl_(std::make_unique<Impl>()) {}
WsTestClient::~WsTestClient() = default;
bool WsTestClient::connect(std::uint16_t port, const std::string& query) { return impl_->connect(port, query); }
unsigned WsTestClient::handshake_status() const { return impl_->handshake_status(); }
void WsTestClient::send(const eng::Json& frame) { impl_->send(frame); }
std::optional<eng::Json> WsTestClient::wait_for(const std::string& type, std::chrono::milliseconds limit) {
  return impl_->wait_for(type, limit);
}
bool WsTestClient::closed_within(std::chrono::milliseconds limit) { return impl_->closed_within(limit); }
std::size_t WsTestClient::count(const std::string& type) { return impl_->count(type); }
void WsTestClient::close() { impl_->close(); }

std::string fingerprint(const std::filesystem::path& db_path) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open_v2(db_path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite can hand out a handle even when opening fails, and it has to be closed too.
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
      // A table made WITHOUT ROWID ends up here with only its name and this marker. The failed
      // prepare left st null, so there is nothing to finalize.
      out += "(no rowid)\n";
      continue;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        const auto* v = sqlite3_column_text(st, i);
        // A row holding 1, NULL and ab becomes "1|NULL|ab|".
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

bool sql(const std::filesystem::path& db_path, const std::string& statement) {
  sqlite3* db = nullptr;
  if (sqlite3_open(db_path.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  // The server may hold a lock on the same file, so wait up to five seconds for it.
  sqlite3_busy_timeout(db, 5000);
  bool ok = sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

std::string query_text(const std::filesystem::path& db_path, const std::string& statement) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open_v2(db_path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    // A failed prepare, a query without rows and a NULL value all give an empty string.
    if (sqlite3_prepare_v2(db, statement.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
      const auto* v = sqlite3_column_text(st, 0);
      if (v) out = reinterpret_cast<const char*>(v);
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return out;
}

// Returns a copy, so calls can be nested on temporaries without a reference into a destroyed
// object.
eng::Json at(const eng::Json& v, std::string_view key) {
  const auto* found = eng::js::find(v, key);
  return found ? *found : eng::Json();
}

eng::Json find_by(const eng::Json& list, std::string_view key, std::string_view value) {
  if (!list.is_array()) return {};
  for (const auto& e : list.get_array()) {
    if (eng::js::get_text(e, key) == value) return e;
  }
  return {};
}

}  // namespace testing_support
