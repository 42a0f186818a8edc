/*
 * Runs one WebSocket connection on a private Boost.Asio io_context that advances inside poll(), so
 * handlers run on the caller's thread. connect() parses the address, builds a plain or TLS Session
 * and starts the name lookup; TCP connect, the TLS handshake for wss and the upgrade follow as
 * chained handlers. Once open, a read loop fills the client's inbox while the outbox is written
 * one message at a time. Errors, timeouts and closing meet in WsConnection::fail(), which moves
 * the state to Closed, and handlers that wake later see that and stop.
 */
#include "engine/platform/WebSocketClient.hpp"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <type_traits>

namespace eng {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ssl = boost::asio::ssl;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

namespace {

// Bounds the work of one poll so that a flood of messages cannot stall a frame.
constexpr int kMaxHandlersPerPoll = 4096;

struct WsAddress {
  bool secure = false;
  std::string host;         // without brackets
  std::string port;
  std::string host_header;  // host[:port] as sent in the upgrade request
  std::string target;       // path and query
};

// `prefix` must be in lower case, as only `s` is folded.
bool starts_with_nocase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  }
  return true;
}

std::optional<WsAddress> parse_address(std::string_view url) {
  WsAddress a;
  // Spaces and control characters, line breaks among them, are refused because the host and target
  // go into the text of the upgrade request.
  if (std::any_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
      })) {
    return std::nullopt;
  }
  if (starts_with_nocase(url, "wss://")) {
    a.secure = true;
    url.remove_prefix(6);
  } else if (starts_with_nocase(url, "ws://")) {
    url.remove_prefix(5);
  } else {
    return std::nullopt;
  }
  // A fragment is not part of what a client sends, so it is cut before the split.
  if (auto hash = url.find('#'); hash != std::string_view::npos) url = url.substr(0, hash);
  const std::size_t end = url.find_first_of("/?");
  std::string_view authority = url.substr(0, end);
  std::string_view rest = end == std::string_view::npos ? std::string_view{} : url.substr(end);
  if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;

  std::string_view host;
  std::string_view port;
  if (authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = authority.substr(1, close - 1);
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return std::nullopt;
      port = after.substr(1);
    }
  } else {
    const std::size_t colon = authority.rfind(':');
    host = authority.substr(0, colon);
    if (colon != std::string_view::npos) port = authority.substr(colon + 1);
    // An IPv6 address needs brackets: "::1" would split at its last colon and leave ":" as the
    // host.
    if (host.find(':') != std::string_view::npos) return std::nullopt;
  }
  if (host.empty()) return std::nullopt;
  if (port.empty()) {
    port = a.secure ? "443" : "80";
  } else {
    // Five digits at most keep stoi within range; "99999" passes here and fails the range check
    // below.
    if (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return std::nullopt;
    }
    const int n = std::stoi(std::string(port));
    if (n < 1 || n > 65535) return std::nullopt;
  }
  a.host = std::string(host);
  a.port = std::string(port);
  const bool v6 = a.host.find(':') != std::string::npos;
  a.host_header = (v6 ? "[" + a.host + "]" : a.host) + ":" + a.port;
  if (rest.empty()) {
    a.target = "/";
  } else if (rest.front() == '?') {
    a.target = "/" + std::string(rest);
  } else {
    a.target = std::string(rest);
  }
  return a;
}

bool is_ip_literal(const std::string& host) {
  boost::system::error_code ec;
  asio::ip::make_address(host, ec);
  return !ec;
}

// The floor of one millisecond keeps a zero or negative setting from giving an expiry in the past.
std::chrono::steady_clock::duration seconds(double s) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(std::max(0.001, s)));
}

// Hides whether the stream is plain or TLS, so WsConnection can drive both through one pointer.
struct SessionBase {
  virtual ~SessionBase() = default;
  virtual void start(const tcp::resolver::results_type& endpoints) = 0;
  virtual void write(const std::string& text) = 0;
  virtual void close_gracefully() = 0;
  virtual void abort() = 0;
};

}  // namespace

namespace detail {

// State shared by the handlers of one connection. They hold plain references to it and write their
// results into the owner's state_, close_reason_, opened_ and inbox_.
struct WsConnection {
  using State = WebSocketClient::State;
  explicit WsConnection(WebSocketClient& o) : owner(o) {}

  WebSocketClient& owner;
  // Declared before the resolver, timer and session, which use it, so that it is destroyed after
  // them.
  asio::io_context ioc;
  // Null for ws addresses.
  std::unique_ptr<ssl::context> tls;
  tcp::resolver resolver{ioc};
  asio::steady_timer deadline{ioc};
  WsAddress address;
  std::deque<std::string> outbox;
  // The stream allows one write at a time; this is true from write_next() until written().
  bool writing = false;
  std::unique_ptr<SessionBase> session;  // last: its sockets go before the context

  bool gone() const { return owner.state_ == State::Closed; }

  // The first reason wins, since later calls return at once. The state changes before anything is
  // cancelled, so the handlers this wakes find gone() true and do nothing.
  void fail(const std::string& reason) {
    if (gone()) return;
    owner.state_ = State::Closed;
    owner.close_reason_ = reason;
    deadline.cancel();
    resolver.cancel();
    if (session) session->abort();
    outbox.clear();
  }

  void opened() {
    deadline.cancel();
    owner.state_ = State::Open;
    owner.opened_ = true;
    write_next();
  }

  void received(std::string text) { owner.inbox_.push_back(std::move(text)); }

  // The message stays at the front of the outbox while it is sent, because the write refers to its
  // storage. Appending to a deque does not move existing elements, so send_text() may queue more
  // meanwhile.
  void write_next() {
    if (writing || outbox.empty() || owner.state_ != State::Open) return;
    writing = true;
    session->write(outbox.front());
  }

  void written(const beast::error_code& ec) {
    writing = false;
    // fail() has emptied the outbox by then, so pop_front() must not be reached.
    if (gone()) return;
    if (ec) return fail(ec.message());
    outbox.pop_front();
    // Once close() has set Closing this starts nothing, so messages still queued are not sent.
    write_next();
  }
};

}  // namespace detail

namespace {

// Carries the connection over `Stream`, a bare TCP stream or a TLS stream around one. Each step
// starts the next from its completion handler: connect, TLS handshake if any, upgrade, then reads
// that start one another.
template <class Stream>
class Session final : public SessionBase {
 public:
  static constexpr bool kTls = !std::is_same_v<Stream, beast::tcp_stream>;

  Session(detail::WsConnection& impl, const WebSocketOptions& options) requires(!kTls)
      : impl_(impl), options_(options), ws_(impl.ioc) {}
  Session(detail::WsConnection& impl, const WebSocketOptions& options) requires(kTls)
      : impl_(impl), options_(options), ws_(impl.ioc, *impl.tls) {
    auto& tls = ws_.next_layer();
    // The server name extension carries host names, not IP addresses, so literals are left out.
    if (!is_ip_literal(impl.address.host)) {
      // SSL_set_tlsext_host_name spelled out: the macro casts in the old style.
      SSL_ctrl(tls.native_handle(), SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name,
               const_cast<char*>(impl.address.host.c_str()));
    }
    tls.set_verify_mode(ssl::verify_peer);
    // Besides a valid chain, the certificate must match the host from the address.
    tls.set_verify_callback(ssl::host_name_verification(impl.address.host));
  }

  void start(const tcp::resolver::results_type& endpoints) override {
    // Tries the resolved endpoints in turn until one accepts.
    beast::get_lowest_layer(ws_).async_connect(
        endpoints, [this](const beast::error_code& ec, const tcp::endpoint&) {
          if (impl_.gone()) return;
          if (ec) return impl_.fail(ec.message());
          // Decided at compile time, because a plain stream has no TLS layer to call.
          if constexpr (kTls) {
            ws_.next_layer().async_handshake(ssl::stream_base::client, [this](const beast::error_code& e) {
              if (impl_.gone()) return;
              if (e) return impl_.fail(e.message());
              upgrade();
            });
          } else {
            upgrade();
          }
        });
  }

  // asio::buffer does not copy, so `text` must live until the handler runs; WsConnection keeps it
  // in the outbox.
  void write(const std::string& text) override {
    ws_.text(true);
    ws_.async_write(asio::buffer(text), [this](const beast::error_code& ec, std::size_t) { impl_.written(ec); });
  }

  // The read loop may notice the end of the connection first; its reason then stands and this
  // handler returns early.
  void close_gracefully() override {
    ws_.async_close(websocket::close_code::normal, [this](const beast::error_code& ec) {
      if (impl_.gone()) return;
      impl_.fail(ec ? ec.message() : std::string("closed"));
    });
  }

  // Closes the socket without a closing handshake; pending operations then complete with an error
  // in a later poll.
  void abort() override {
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
  }

 private:
  void upgrade() {
    // The websocket layer keeps its own time limits from here on.
    beast::get_lowest_layer(ws_).expires_never();
    websocket::stream_base::timeout limits{};
    // This limits the upgrade alone, while WsConnection's deadline, running since connect(), still
    // covers all the steps together.
    limits.handshake_timeout = seconds(options_.connect_timeout_sec);
    limits.idle_timeout = seconds(options_.idle_timeout_sec);
    // Pings go out on a quiet connection, so a peer that answers them is not dropped as idle.
    limits.keep_alive_pings = true;
    ws_.set_option(limits);
    // A longer message ends the read with an error, which closes the connection.
    ws_.read_message_max(options_.max_message_bytes);
    ws_.async_handshake(impl_.address.host_header, impl_.address.target, [this](const beast::error_code& ec) {
      if (impl_.gone()) return;
      if (ec) return impl_.fail(ec.message());
      impl_.opened();
      read();
    });
  }

  // Keeps one read outstanding by starting the next from the handler. It goes on while the state
  // is Closing, so messages that arrive before the close completes still reach the inbox.
  void read() {
    ws_.async_read(buffer_, [this](const beast::error_code& ec, std::size_t) {
      if (impl_.gone()) return;
      if (ec == websocket::error::closed) {
        return impl_.fail("closed by the server (" + std::to_string(ws_.reason().code) + ")");
      }
      if (ec) return impl_.fail(ec.message());
      // Binary messages are read and dropped.
      if (ws_.got_text()) impl_.received(beast::buffers_to_string(buffer_.data()));
      // Reads append to the buffer, so without this the next message would begin with the previous
      // one.
      buffer_.consume(buffer_.size());
      read();
    });
  }

  detail::WsConnection& impl_;
  WebSocketOptions options_;
  // No compression extension is offered, so its deflate code is not compiled in.
  websocket::stream<Stream, false> ws_;
  beast::flat_buffer buffer_;
};

}  // namespace

WebSocketClient::WebSocketClient(WebSocketOptions options) : options_(std::move(options)) {}

WebSocketClient::~WebSocketClient() = default;

// Works once per object: even an unusable address uses it up, and a second call returns false.
// True means only that the attempt has begun; its result shows up through later polls.
bool WebSocketClient::connect(std::string_view url) {
  if (used_) return false;
  used_ = true;
  auto address = parse_address(url);
  if (!address) {
    close_reason_ = "unusable address";
    return false;
  }
  try {
    // Built in a local and moved to impl_ when complete, so a failed setup leaves impl_ as it was.
    auto impl = std::make_unique<detail::WsConnection>(*this);
    impl->address = *address;
    if (address->secure) {
      impl->tls = std::make_unique<ssl::context>(ssl::context::tls_client);
      boost::system::error_code ec;
      // Here ca_file takes the place of the default store instead of adding to it.
      if (options_.ca_file.empty()) {
        impl->tls->set_default_verify_paths(ec);
      } else {
        impl->tls->load_verify_file(options_.ca_file, ec);
      }
      if (ec) {
        close_reason_ = "trust store unavailable";
        return false;
      }
      impl->tls->set_verify_mode(ssl::verify_peer);
      impl->session = std::make_unique<Session<beast::ssl_stream<beast::tcp_stream>>>(*impl, options_);
    } else {
      impl->session = std::make_unique<Session<beast::tcp_stream>>(*impl, options_);
    }
    impl_ = std::move(impl);
  } catch (const std::exception&) {
    close_reason_ = "connection setup failed";
    return false;
  }

  state_ = State::Connecting;
  detail::WsConnection& impl = *impl_;
  // One limit for lookup, TCP connect, TLS and upgrade together; opened() cancels it.
  impl.deadline.expires_after(seconds(options_.connect_timeout_sec));
  impl.deadline.async_wait([&impl](const boost::system::error_code& ec) {
    // An error means the timer was cancelled. The state check covers a timer that had already
    // expired, with its handler queued, when the connection opened.
    if (ec || impl.owner.state_ != WebSocketClient::State::Connecting) return;
    impl.fail("timed out");
  });
  impl.resolver.async_resolve(impl.address.host, impl.address.port,
                              [&impl](const boost::system::error_code& ec, tcp::resolver::results_type results) {
                                if (impl.gone()) return;
                                if (ec) return impl.fail(ec.message());
                                impl.session->start(results);
                              });
  return true;
}

void WebSocketClient::poll() {
  if (!impl_) return;
  auto& ioc = impl_->ioc;
  // An io_context stops when it runs out of work and would run no further handlers without a
  // restart.
  if (ioc.stopped()) ioc.restart();
  // poll_one() runs a ready handler without waiting; those beyond the limit stay queued for the
  // next call.
  for (int i = 0; i < kMaxHandlersPerPoll && ioc.poll_one() > 0; ++i) {
  }
}

// True means queued, not delivered.
bool WebSocketClient::send_text(std::string text) {
  if (state_ != State::Open) return false;
  impl_->outbox.push_back(std::move(text));
  impl_->write_next();
  return true;
}

// Works after the connection has closed too, as fail() leaves the inbox alone.
std::optional<std::string> WebSocketClient::next_message() {
  if (inbox_.empty()) return std::nullopt;
  std::string m = std::move(inbox_.front());
  inbox_.pop_front();
  return m;
}

// While connecting, the attempt is dropped at once. When open, a closing handshake starts and
// Closed is reached in a later poll(). In other states this does nothing, so repeated calls are
// harmless.
void WebSocketClient::close() {
  if (state_ == State::Connecting) {
    impl_->fail("closed");
  } else if (state_ == State::Open) {
    state_ = State::Closing;
    impl_->session->close_gracefully();
  }
}

}  // namespace eng
