#pragma once
// The realtime channel: one WebSocket connection to the game server while the player is
// signed in. The server pushes events (chat, code blue, march and rally changes, mail,
// alliance help, state patches, notices) that go into the store in arrival order; the
// client sends its authentication, a ping every 20 s and chat. A lost channel comes back
// by itself: at once, then after 2.0, 3.6, 6.48, 11.664, 20.9952 and from then on 30 s.
// A connection that closes before it proved to work (WS_STABLE_SEC) keeps the back-off
// growing, so a server that accepts and hangs up at once is not redialled every frame.
// Messages that arrived with a hang-up are handled before the loss is. A connection that
// comes back after a loss fetches the state once, so what was pushed meanwhile arrives.
//
// Everything happens inside update(), driven by the frame loop with the elapsed seconds.

#include "engine/core/Json.hpp"
#include "engine/core/Signal.hpp"
#include "engine/platform/WebSocketClient.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace game {

struct Services;

inline constexpr double WS_PING_INTERVAL_SEC = 20.0;
inline constexpr double WS_INITIAL_BACKOFF_SEC = 2.0;
inline constexpr double WS_BACKOFF_FACTOR = 1.8;
inline constexpr double WS_MAX_BACKOFF_SEC = 30.0;
// A connection counts as working once it has delivered a message or stayed open this
// long; only then does the back-off start again from the beginning.
inline constexpr double WS_STABLE_SEC = 5.0;

class WsClient {
 public:
  // Uses config, state, api, audio and translations of `services`, looked up when needed
  // (each may be null and is then skipped); the context must outlive this service.
  explicit WsClient(const Services& services, eng::WebSocketOptions transport = {});
  WsClient(const WsClient&) = delete;
  WsClient& operator=(const WsClient&) = delete;

  void connect_with_token(std::string_view token);
  void disconnect_ws();
  bool is_ws_connected() const;
  void send_chat(std::string_view channel, std::string_view text);
  // Sends a copy of `payload` with "type" added when connected; drops it otherwise.
  void send_event(std::string_view type, const eng::Json& payload);

  // Per frame: polls the connection, handles what arrived, pings and reconnects.
  void update(double delta);

  // One message from the server, handled as the per-frame update handles each one.
  void handle_frame(const std::string& text);

  // State of the current connection attempt (Closed when there is none).
  eng::WebSocketClient::State connection_state() const;

  eng::Signal<> connected;
  eng::Signal<> disconnected;
  eng::Signal<const std::string&, const eng::Json&> event_received;  // type, data

 private:
  bool _offline() const;
  void _attempt();
  void _on_opened();
  void _handle_received();
  void _mark_stable();
  void _send_frame(const eng::JsonObject& frame);
  void _apply_event(const std::string& type, eng::Json data);
  std::string _tr(std::string_view key) const;

  const Services& services_;
  eng::WebSocketOptions transport_;
  std::unique_ptr<eng::WebSocketClient> connection_;
  std::string token_;
  bool wanted_ = false;
  bool open_ = false;
  bool seen_open_ = false;     // the current connection object has been seen open
  bool had_connection_ = false;  // a connection was open since connect_with_token
  double reconnect_timer_ = 0.0;
  double backoff_ = WS_INITIAL_BACKOFF_SEC;
  double ping_timer_ = 0.0;
  double open_seconds_ = 0.0;  // how long the current connection has been open
  bool stable_ = false;        // the current connection proved to work
};

}  // namespace game
