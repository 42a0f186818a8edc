#pragma once
// One HTTP connection: reads requests within the header, body and time limits, hands
// "/api/v1" to the router, "/ota/" to the update host and "/ws" upgrades to a realtime
// session. One request at a time; keep-alive as the client asks.

#include "server/net/ConnectionGate.hpp"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>

#include <memory>
#include <optional>
#include <string>

namespace srv {

struct Endpoints;

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(boost::asio::ip::tcp::socket socket, Endpoints& env, ConnectionGate::Slot slot);
  void run();

 private:
  using Request = boost::beast::http::request<boost::beast::http::string_body>;

  void read();
  void on_read(boost::beast::error_code ec);
  void serve(Request req);
  void upgrade(Request req);
  void reply(unsigned status, std::string body, std::string_view content_type, bool keep_alive,
             unsigned version);
  void send(boost::beast::http::message_generator msg, bool keep_alive);
  void close();

  boost::beast::tcp_stream stream_;
  boost::beast::flat_buffer buffer_;
  std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
  Endpoints& env_;
  ConnectionGate::Slot slot_;
};

}  // namespace srv
