#pragma once
// One realtime connection. Signed in at the upgrade (token in the address) or by its first
// "auth" frame within the auth time-out; frames go to the realtime handler, events from
// the hub are queued and written in order. A connection that lets its queue grow past the
// limit is closed rather than buffered without end.

#include "server/net/ConnectionGate.hpp"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <deque>
#include <memory>
#include <string>

namespace srv {

struct Endpoints;

class WsSession : public std::enable_shared_from_this<WsSession> {
 public:
  WsSession(boost::asio::ip::tcp::socket socket, Endpoints& env, ConnectionGate::Slot slot);
  ~WsSession();

  void start(boost::beast::http::request<boost::beast::http::string_body> req, std::string player);
  void send(std::shared_ptr<const std::string> frame);
  // Closes with the close handshake, after the frames already queued.
  void close();
  // Cuts the connection at once, queued frames and all.
  void drop();

 private:
  void read();
  void on_read(boost::beast::error_code ec);
  void write_next();
  void bind(const std::string& player);

  // No compression extension is accepted, so its deflate code is not compiled in.
  boost::beast::websocket::stream<boost::beast::tcp_stream, false> ws_;
  boost::beast::flat_buffer buffer_;
  boost::asio::steady_timer auth_deadline_;
  std::deque<std::shared_ptr<const std::string>> queue_;
  Endpoints& env_;
  ConnectionGate::Slot slot_;
  std::string player_;
  bool open_ = false;
  bool writing_ = false;
  bool closing_ = false;
};

}  // namespace srv
