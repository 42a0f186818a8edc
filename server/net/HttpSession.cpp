/*
 * Runs one HTTP connection as a loop of callbacks: read() parses a request, on_read() sorts out
 * failures, serve() picks the route, and send() writes the answer, then starts the next read or
 * closes. The pending callbacks hold the shared pointer that keeps the session alive, so it ends
 * once none is left. An upgrade leaves the loop by handing the socket and the gate slot to a
 * WsSession.
 */
#include "server/net/HttpSession.hpp"

#include "server/api/Realtime.hpp"
#include "server/api/Router.hpp"
#include "server/net/Endpoints.hpp"
#include "server/net/Url.hpp"
#include "server/net/WsSession.hpp"
#include "server/ota/UpdateHost.hpp"

#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

namespace srv {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;

namespace {

std::string error_text(std::string_view message) {
  return eng::dump_json(eng::JsonObject{{"error", eng::JsonObject{{"message", message}}}});
}

constexpr std::string_view JSON = "application/json";

}  // namespace

// The buffer is capped at both limits together, 8 KiB + 64 KiB = 72 KiB by default; outgrowing it
// shows up as buffer_overflow in on_read().
HttpSession::HttpSession(boost::asio::ip::tcp::socket socket, Endpoints& env,
                         ConnectionGate::Slot slot)
    : stream_(std::move(socket)), buffer_(env.limits.header_limit + env.limits.body_limit),
      env_(env), slot_(std::move(slot)) {}

void HttpSession::run() { read(); }

void HttpSession::read() {
  // A parser serves a single message, so each request gets a new one. buffer_ stays, as it may
  // already hold the first bytes of the next request.
  parser_.emplace();
  parser_->header_limit(static_cast<std::uint32_t>(env_.limits.header_limit));
  parser_->body_limit(env_.limits.body_limit);
  // One deadline covers the wait for the request, its headers and its body; arriving bytes do not
  // extend it.
  stream_.expires_after(env_.limits.request_timeout);
  http::async_read(stream_, buffer_, *parser_,
                   [self = shared_from_this()](beast::error_code ec, std::size_t) {
                     self->on_read(ec);
                   });
}

void HttpSession::on_read(beast::error_code ec) {
  // The peer has gone or ran out of time, so the connection closes without an answer.
  if (ec == http::error::end_of_stream || ec == beast::error::timeout ||
      ec == boost::asio::error::operation_aborted || ec == boost::asio::error::connection_reset ||
      ec == boost::asio::error::eof) {
    close();
    return;
  }
  if (ec == http::error::body_limit) {
    // After a parse failure the rest of the stream can't be split into requests, so these replies
    // close the connection. No parsed request is at hand to give a version, hence the fixed 11 for
    // HTTP/1.1.
    reply(413, error_text("Request body too large"), JSON, false, 11);
    return;
  }
  if (ec == http::error::header_limit || ec == http::error::buffer_overflow) {
    reply(431, error_text("Request headers too large"), JSON, false, 11);
    return;
  }
  if (ec) {
    reply(400, error_text("Malformed HTTP request"), JSON, false, 11);
    return;
  }
  serve(parser_->release());
}

void HttpSession::serve(Request req) {
  // target, path and query are views into req, so they must not be used once req has been moved;
  // upgrade() splits the target again for that reason.
  std::string_view target(req.target().data(), req.target().size());
  std::string_view path, query;
  Url::split(target, path, query);
  bool keep_alive = req.keep_alive();
  unsigned version = req.version();

  if (websocket::is_upgrade(req)) {
    if (path == "/ws") {
      upgrade(std::move(req));
    } else {
      reply(404, error_text("Not found"), JSON, false, version);
    }
    return;
  }
  // Testing for the slash keeps "/api/v1x" out of the API. It also ensures the target has the 7
  // characters cut off below: "/api/v1/a?b=1" reaches the router as "/a?b=1".
  if (path == "/api/v1" || path.starts_with("/api/v1/")) {
    std::string_view method(req.method_string().data(), req.method_string().size());
    std::string auth(req[http::field::authorization]);
    env_.router.handle(method, target.substr(7), req.body(), auth,
                       [self = shared_from_this(), keep_alive, version](Reply r) {
                         self->reply(r.status, eng::dump_json(r.body), JSON, keep_alive, version);
                       });
    return;
  }
  if (path.starts_with("/ota/")) {
    if (req.method() != http::verb::get && req.method() != http::verb::head) {
      reply(405, error_text("Method not allowed"), JSON, keep_alive, version);
      return;
    }
    // "/ota/a/b" is passed on as "a/b". An answer without a file name carries its body in memory.
    auto answer = env_.ota.serve(path.substr(5));
    if (answer.file.empty()) {
      reply(answer.status, std::move(answer.body), answer.content_type, keep_alive, version);
      return;
    }
    http::file_body::value_type file;
    beast::error_code fec;
    // Opened before any header is sent, so that a failure can still become a 404.
    file.open(answer.file.c_str(), beast::file_mode::scan, fec);
    if (fec) {
      reply(404, error_text("Not found"), JSON, keep_alive, version);
      return;
    }
    // Taken now because the file is moved into the response below.
    auto size = file.size();
    // HEAD gets the headers of the GET answer, with the real length but no content.
    if (req.method() == http::verb::head) {
      http::response<http::empty_body> res{http::status::ok, version};
      res.set(http::field::content_type, answer.content_type);
      res.content_length(size);
      res.keep_alive(keep_alive);
      send(http::message_generator(std::move(res)), keep_alive);
      return;
    }
    http::response<http::file_body> res{std::piecewise_construct, std::make_tuple(std::move(file)),
                                        std::make_tuple(http::status::ok, version)};
    res.set(http::field::content_type, answer.content_type);
    res.content_length(size);
    res.keep_alive(keep_alive);
    send(http::message_generator(std::move(res)), keep_alive);
    return;
  }
  reply(404, error_text("Not found"), JSON, keep_alive, version);
}

void HttpSession::upgrade(Request req) {
  std::string_view target(req.target().data(), req.target().size());
  std::string_view path, query;
  Url::split(target, path, query);
  auto params = Url::query(query);
  if (!params) {
    reply(400, error_text("Malformed query: a parameter cannot be decoded"), JSON, false, req.version());
    return;
  }
  // Stays empty when the query has no token or an empty one, and the upgrade still goes ahead. A
  // token that is given but not recognised is refused here, while a plain HTTP answer is still
  // possible.
  std::string player;
  auto it = params->find("token");
  if (it != params->end() && !it->second.empty()) {
    auto found = env_.realtime.player_for_token(it->second);
    if (!found) {
      reply(401, error_text("Invalid or expired token"), JSON, false, req.version());
      return;
    }
    player = *found;
  }
  // Drops the HTTP deadline before the socket leaves the stream. Moving slot_ along keeps the
  // connection counted once, and this session's destructor then releases nothing.
  stream_.expires_never();
  auto ws = std::make_shared<WsSession>(stream_.release_socket(), env_, std::move(slot_));
  ws->start(std::move(req), std::move(player));
}

void HttpSession::reply(unsigned status, std::string body, std::string_view content_type,
                        bool keep_alive, unsigned version) {
  http::response<http::string_body> res{static_cast<http::status>(status), version};
  res.set(http::field::server, "quorvane-server");
  res.set(http::field::content_type, content_type);
  res.set(http::field::cache_control, "no-store");
  res.keep_alive(keep_alive);
  res.body() = std::move(body);
  // Sets Content-Length from the body, so it has to follow the body assignment.
  res.prepare_payload();
  send(http::message_generator(std::move(res)), keep_alive);
}

void HttpSession::send(http::message_generator msg, bool keep_alive) {
  // Replaces the read deadline with one for the whole answer, file bodies included.
  stream_.expires_after(env_.limits.write_timeout);
  beast::async_write(stream_, std::move(msg),
                     [self = shared_from_this(), keep_alive](beast::error_code ec, std::size_t) {
                       // A failed write ends the connection even if keep-alive was asked for, as
                       // the peer may have received half an answer.
                       if (ec || !keep_alive) {
                         self->close();
                         return;
                       }
                       self->read();
                     });
}

void HttpSession::close() {
  // Errors are collected and dropped: the peer may already have disconnected, and the throwing
  // overloads would turn that into an exception.
  beast::error_code ec;
  stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ec);
  stream_.socket().close(ec);
}

}  // namespace srv
