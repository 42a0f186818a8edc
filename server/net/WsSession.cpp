/*
 * Runs one websocket connection through asynchronous callbacks: start accepts the upgrade, read
 * and on_read alternate to take frames in, and send and write_next work off the outgoing queue one
 * frame at a time. Pending reads and writes hold a shared reference to the session and so keep it
 * alive. The flags open_, writing_ and closing_ decide together whether a frame is queued, a write
 * is started or the close handshake is sent.
 */
#include "server/net/WsSession.hpp"

#include "server/api/Realtime.hpp"
#include "server/net/Endpoints.hpp"
#include "server/net/WsHub.hpp"

#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

namespace srv {

namespace beast = boost::beast;
namespace websocket = beast::websocket;

WsSession::WsSession(boost::asio::ip::tcp::socket socket, Endpoints& env, ConnectionGate::Slot slot)
    : ws_(std::move(socket)), auth_deadline_(ws_.get_executor()), env_(env), slot_(std::move(slot)) {}

WsSession::~WsSession() {
  if (!player_.empty()) env_.hub.remove(player_, this);
}

void WsSession::start(beast::http::request<beast::http::string_body> req, std::string player) {
  websocket::stream_base::timeout timeouts{};
  timeouts.handshake_timeout = std::chrono::seconds(10);
  timeouts.idle_timeout = env_.limits.ws_idle_timeout;
  timeouts.keep_alive_pings = true;
  ws_.set_option(timeouts);
  ws_.set_option(websocket::stream_base::decorator([](websocket::response_type& res) {
    res.set(beast::http::field::server, "quorvane-server");
  }));
  ws_.read_message_max(env_.limits.ws_message_limit);
  ws_.async_accept(req, [self = shared_from_this(), player = std::move(player)](beast::error_code ec) {
    if (ec) return;
    self->open_ = true;
    if (!player.empty()) {
      self->bind(player);
    } else {
      self->auth_deadline_.expires_after(self->env_.limits.ws_auth_timeout);
      // The weak reference keeps the timer from prolonging the session's life. Cancelling the
      // timer reports an error in tec; the check of player_ covers a timer that had already run
      // out when bind cancelled it.
      self->auth_deadline_.async_wait([weak = std::weak_ptr<WsSession>(self)](beast::error_code tec) {
        auto s = weak.lock();
        if (!tec && s && s->player_.empty()) s->close();
      });
    }
    self->read();
  });
}

void WsSession::bind(const std::string& player) {
  if (player == player_) return;
  // Must come before player_ changes, because the hub finds the list by the old name.
  if (!player_.empty()) env_.hub.remove(player_, this);
  player_ = player;
  env_.hub.add(player_, shared_from_this());
  auth_deadline_.cancel();
}

void WsSession::read() {
  ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
    self->on_read(ec);
  });
}

void WsSession::on_read(beast::error_code ec) {
  if (ec) {
    open_ = false;
    if (!player_.empty()) env_.hub.remove(player_, this);
    auth_deadline_.cancel();
    return;
  }
  if (!ws_.got_text()) {
    buffer_.consume(buffer_.size());
    read();
    return;
  }
  std::string text = beast::buffers_to_string(buffer_.data());
  buffer_.consume(buffer_.size());
  // The handler gets a copy of the name, so a sign-in shows as a difference from player_. Binding
  // then comes before the replies are queued.
  std::string player = player_;
  auto result = env_.realtime.on_frame(player, text);
  if (player != player_ && !player.empty()) bind(player);
  for (auto& frame : result.replies) send(std::make_shared<const std::string>(std::move(frame)));
  if (result.close) {
    close();
    return;
  }
  read();
}

void WsSession::send(std::shared_ptr<const std::string> frame) {
  if (!open_ || closing_) return;
  if (queue_.size() >= env_.limits.ws_queue_limit) {
    // A peer that stopped reading: drop it at once instead of queueing without end.
    drop();
    return;
  }
  queue_.push_back(std::move(frame));
  if (!writing_) write_next();
}

void WsSession::write_next() {
  if (queue_.empty() || !open_) {
    writing_ = false;
    // Reached when close was called during a write. writing_ is already false here, so this second
    // call passes the early return in close and starts the handshake.
    if (closing_ && open_) close();
    return;
  }
  writing_ = true;
  ws_.text(true);
  // The buffer only refers to the front frame's bytes, so that frame stays in the queue until the
  // handler pops it.
  ws_.async_write(boost::asio::buffer(*queue_.front()),
                  [self = shared_from_this()](beast::error_code ec, std::size_t) {
                    self->queue_.pop_front();
                    if (ec) {
                      self->open_ = false;
                      self->writing_ = false;
                      return;
                    }
                    self->write_next();
                  });
}

void WsSession::drop() {
  if (!open_) return;
  // Cleared before anything else, so that a later send, close or drop returns at once.
  open_ = false;
  if (!player_.empty()) env_.hub.remove(player_, this);
  auth_deadline_.cancel();
  beast::get_lowest_layer(ws_).close();
}

void WsSession::close() {
  if (!open_) return;
  closing_ = true;
  if (writing_) return;  // closes once the frame being written is out
  open_ = false;
  if (!player_.empty()) env_.hub.remove(player_, this);
  ws_.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) {});
}

}  // namespace srv
