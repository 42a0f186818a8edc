/*
 * Keeps one WebSocket to the server going and turns its messages into changes of the store, REST
 * fetches, sounds and toasts. connect_with_token makes the first attempt; after that the work
 * hangs on update being called regularly, since it polls, notices an opening or a loss, reads
 * messages, pings and times the retries. Each message passes through handle_frame, which tells the
 * listeners and then applies the event. Listeners may sign out or reconnect, so update checks that
 * its connection is still the current one after the steps that run them.
 */
#include "game/core/WsClient.hpp"

#include "engine/core/PercentEncoding.hpp"
#include "engine/i18n/Translations.hpp"
#include "game/core/ApiClient.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameState.hpp"
#include "game/core/Saturating.hpp"
#include "game/core/Services.hpp"

#include <algorithm>
#include <vector>

namespace game {

using State = eng::WebSocketClient::State;

WsClient::WsClient(const Services& services, eng::WebSocketOptions transport)
    : services_(services), transport_(std::move(transport)) {}

bool WsClient::_offline() const { return services_.config && services_.config->offline_mode; }

eng::WebSocketClient::State WsClient::connection_state() const {
  return connection_ ? connection_->state() : State::Closed;
}

// After a loss open_ stays set until update notices it, so the transport is asked as well.
bool WsClient::is_ws_connected() const { return open_ && connection_ && connection_->is_open(); }

void WsClient::connect_with_token(std::string_view token) {
  token_ = std::string(token);
  wanted_ = true;
  had_connection_ = false;  // the sign-in fetches the state itself
  backoff_ = WS_INITIAL_BACKOFF_SEC;
  // The new connection must authenticate and announce itself again; if it fails, the
  // first retry comes at once.
  open_ = false;
  reconnect_timer_ = 0.0;
  connection_.reset();
  _attempt();
}

void WsClient::disconnect_ws() {
  // With wanted_ off, update neither retries nor emits `disconnected`, so a sign-out ends without
  // that signal.
  wanted_ = false;
  open_ = false;
  if (connection_ && connection_->state() != State::Closed) connection_->close();
}

void WsClient::_attempt() {
  if (_offline() || token_.empty()) return;
  const std::string base = services_.config ? services_.config->ws_url
                                            : GameConfig::derive_ws_url(DEFAULT_API_BASE_URL);
  connection_ = std::make_unique<eng::WebSocketClient>(transport_);
  seen_open_ = false;
  // The token is escaped so that characters such as & or + survive in the query. If connect fails
  // at once, the wait is the current backoff_, which on a retry update has already moved to its
  // next step.
  if (!connection_->connect(base + "?token=" + eng::percent_encode(token_))) reconnect_timer_ = backoff_;
}

void WsClient::update(double delta) {
  if (!wanted_) {
    // Lets a closing handshake begun by disconnect_ws finish; nothing else happens.
    if (connection_ && connection_->state() == State::Closing) connection_->poll();
    return;
  }
  // While offline the connection is not polled and the ping and retry timers stand still.
  if (_offline()) return;
  if (connection_) connection_->poll();
  // A handler may replace the connection and so free this one; `current` is therefore only
  // compared, never dereferenced.
  const eng::WebSocketClient* current = connection_.get();
  auto still_current = [&] { return wanted_ && connection_.get() == current; };

  // Seen open for the first time, even if it already closed again within this poll.
  if (!seen_open_ && connection_ && connection_->has_opened()) {
    seen_open_ = true;
    _on_opened();
    if (!still_current()) return;
  }
  // Messages are read before the state is looked at, so those that arrived together with a close
  // are still handled ahead of `disconnected`.
  if (open_) {
    _handle_received();
    if (!still_current()) return;
  }

  switch (connection_state()) {
    case State::Open: {
      open_seconds_ += delta;
      if (open_seconds_ >= WS_STABLE_SEC) _mark_stable();
      ping_timer_ += delta;
      if (ping_timer_ >= WS_PING_INTERVAL_SEC) {
        ping_timer_ = 0.0;
        _send_frame(eng::JsonObject{{"type", "ping"}});
      }
      break;
    }
    case State::Closed: {
      if (open_) {
        open_ = false;
        disconnected.emit();
        if (!still_current()) return;
      }
      // For a connection that had become stable the timer stands at 0, so the first retry happens
      // in this same update. Otherwise the countdown goes on from what the last attempt left.
      reconnect_timer_ -= delta;
      if (reconnect_timer_ <= 0.0) {
        // Set before _attempt, which may overwrite it when the connection cannot even be started.
        reconnect_timer_ = backoff_;
        backoff_ = std::min(backoff_ * WS_BACKOFF_FACTOR, WS_MAX_BACKOFF_SEC);
        _attempt();
      }
      break;
    }
    case State::Connecting:
    case State::Closing:
      break;
  }
}

void WsClient::_on_opened() {
  // Set before `connected` is emitted, because send_event drops whatever a listener sends while
  // this is false.
  open_ = true;
  open_seconds_ = 0.0;
  // Opening alone does not reset the backoff; otherwise a server that accepts and drops
  // connections would be retried without a growing pause.
  stable_ = false;
  _send_frame(eng::JsonObject{{"type", "auth"}, {"token", token_}});
  // Back after an outage: what the server pushed meanwhile is in the state, not in frames.
  const bool comeback = had_connection_;
  had_connection_ = true;
  if (comeback && services_.api) services_.api->fetch_state();
  connected.emit();
}

// Every message received since the last frame, in arrival order.
void WsClient::_handle_received() {
  const eng::WebSocketClient* current = connection_.get();
  // The queue is emptied before the first message is handled, because a handler may free the
  // connection that next_message reads from.
  std::vector<std::string> batch;
  while (auto message = connection_->next_message()) batch.push_back(std::move(*message));
  if (!batch.empty()) _mark_stable();
  for (const std::string& text : batch) {
    if (!wanted_ || connection_.get() != current) break;  // a handler signed out or reconnected
    handle_frame(text);
  }
}

// The connection works: the next loss is retried at once and then from the first step.
void WsClient::_mark_stable() {
  if (stable_) return;
  stable_ = true;
  backoff_ = WS_INITIAL_BACKOFF_SEC;
  reconnect_timer_ = 0.0;
}

void WsClient::send_chat(std::string_view channel, std::string_view text) {
  send_event("chat_send", eng::JsonObject{{"channel", channel}, {"text", text}});
}

void WsClient::send_event(std::string_view type, const eng::Json& payload) {
  if (!is_ws_connected()) return;
  eng::JsonObject frame = payload.is_object() ? payload.get_object() : eng::JsonObject{};
  // Written last so that a "type" inside the payload cannot replace the event's own. A payload
  // that is not an object sends the type alone.
  frame["type"] = type;
  _send_frame(frame);
}

void WsClient::_send_frame(const eng::JsonObject& frame) {
  if (connection_) connection_->send_text(eng::dump_json(frame));
}

void WsClient::handle_frame(const std::string& text) {
  // Parsed where the store keeps its documents, so the event's data moves into it.
  auto doc = eng::parse_json(text, {}, services_.state ? services_.state->storage() : eng::JsonStorage());
  if (!doc || !doc->is_object()) return;
  const std::string type = eng::js::get_text(*doc, "type");
  // Starts as an empty object in the document's storage, so listeners get an object even when
  // "data" is missing or is, say, a list.
  eng::Json data = eng::JsonObject(doc->storage());
  if (eng::Json* sent = doc->get_object().if_contains("data"); sent && sent->is_object()) data = std::move(*sent);
  // Listeners come first, since applying the event may move the data into the store; they
  // therefore run before the store has changed.
  event_received.emit(type, data);
  _apply_event(type, std::move(data));
}

std::string WsClient::_tr(std::string_view key) const {
  return services_.translations ? services_.translations->translate(key) : std::string(key);
}

void WsClient::_apply_event(const std::string& type, eng::Json data) {
  GameState* state = services_.state;
  ApiClient* api = services_.api;
  if (type == "chat_message") {
    if (state) state->append_chat_message(std::move(data));
  } else if (type == "code_blue") {
    const bool active = eng::js::get_flag(data, "active", false);
    if (state) state->set_code_blue(active, eng::js::get_text(data, "reason"));
    if (active) {
      if (services_.audio) services_.audio->play_sfx("code_blue_alarm");
      if (state) state->request_toast(_tr("HUD_CODE_BLUE_BANNER"), "alarm");
    }
  } else if (type == "march_update" || type == "rally_update") {
    const char* key = type == "march_update" ? "march" : "rally";
    // The march or rally sent is not applied itself; its presence only triggers a fetch of the
    // whole map.
    if (api && eng::js::has(data, key)) api->fetch_world_map();
  } else if (type == "mail_new") {
    if (state) {
      const eng::Json* count = eng::js::find(data, "unreadCount");
      // Counted up without wrapping, whatever count the server sent before.
      state->unread_mail_count = count ? eng::js::to_int(*count) : saturating_add(state->unread_mail_count, 1);
    }
    if (api) api->fetch_mail();
  } else if (type == "alliance_help") {
    // With both fields missing the toast reads "Ally helped (-30s)".
    const std::string name = eng::js::get_text(data, "helperName", "Ally");
    const std::int64_t seconds = eng::js::get_int(data, "secondsReduced", 30);
    if (state) state->request_toast(name + " helped (-" + std::to_string(seconds) + "s)", "success");
  } else if (type == "state_patch") {
    if (state) state->apply_snapshot(std::move(data));
  } else if (type == "notification") {
    if (state) state->request_toast(eng::js::get_text(data, "text"), eng::js::get_text(data, "kind", "info"));
  }
}

}  // namespace game
