#pragma once
// One WebSocket connection (ws or wss) for text messages, on Boost.Beast over an Asio
// context that this object owns and advances only inside poll(); no thread is started
// for it. Every object connects once: reconnecting means making a new one.
//
// wss verifies the server's certificate chain and host name. An incoming message above
// the size cap closes the connection, and so does a peer that stops answering: when
// nothing arrives for half the idle time a ping goes out, and when the other half passes
// in silence too, the connection counts as closed.

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

namespace detail {
struct WsConnection;
}

struct WebSocketOptions {
  std::size_t max_message_bytes = 4u * 1024u * 1024u;
  double connect_timeout_sec = 10.0;  // name lookup, TCP, TLS and the upgrade together
  double idle_timeout_sec = 30.0;
  std::string ca_file{};              // trust anchors (PEM) used instead of the system store
};

class WebSocketClient {
 public:
  enum class State { Connecting, Open, Closing, Closed };

  explicit WebSocketClient(WebSocketOptions options = {});
  ~WebSocketClient();
  WebSocketClient(const WebSocketClient&) = delete;
  WebSocketClient& operator=(const WebSocketClient&) = delete;

  // Starts connecting to a "ws://" or "wss://" address. False (and Closed) when the
  // address cannot be used or this object has connected before.
  bool connect(std::string_view url);

  // Runs the network work that is ready, without waiting.
  void poll();

  State state() const { return state_; }
  bool is_open() const { return state_ == State::Open; }
  // True once the connection has opened, also after it closed again: messages that came
  // with the hang-up are still waiting in next_message().
  bool has_opened() const { return opened_; }

  // Queues a text message; false unless the connection is open.
  bool send_text(std::string text);
  // Text messages received so far, oldest first.
  std::optional<std::string> next_message();

  // Starts the closing handshake (or abandons a connection attempt).
  void close();
  // Why the connection ended, for diagnostics; empty while it has not.
  const std::string& close_reason() const { return close_reason_; }

 private:
  friend struct detail::WsConnection;

  WebSocketOptions options_;
  State state_ = State::Closed;
  bool used_ = false;
  bool opened_ = false;
  std::deque<std::string> inbox_;
  std::string close_reason_;
  std::unique_ptr<detail::WsConnection> impl_;
};

}  // namespace eng
