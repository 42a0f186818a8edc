/*
 * Runs a Boost.Asio loop on one thread that accepts connections and drives a Session for each. A
 * session does the TLS handshake if there is one, reads the HTTP request itself, then refuses it
 * or upgrades it and starts reading and greeting. Sessions and their queues are touched only on
 * that thread, so public calls that act on them are posted to it. Results cross back through
 * atomics and the two vectors guarded by mutex_.
 */
#include "tests/support/WsTestServer.hpp"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <atomic>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>

namespace testing_support {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

class WsTestServer::Impl {
 public:
  explicit Impl(Options options) : options_(std::move(options)) {
    if (!options_.cert.empty()) {
      tls_.emplace(asio::ssl::context::tls_server);
      tls_->use_certificate_chain_file(options_.cert.string());
      tls_->use_private_key_file(options_.key.string(), asio::ssl::context::pem);
    }
    const asio::ip::tcp::endpoint ep(asio::ip::make_address("127.0.0.1"),
                                     static_cast<unsigned short>(options_.port));
    acceptor_.open(ep.protocol());
    // Lets a server take a fixed port again soon after an earlier one used it, when old
    // connections may still linger in the system.
    acceptor_.set_option(asio::socket_base::reuse_address(true));
    acceptor_.bind(ep);
    acceptor_.listen();
    // Read back after bind, since a requested port of 0 is replaced by the one the system chose.
    port_ = acceptor_.local_endpoint().port();
    // An accept must be pending before the thread starts, or run() would find no work and return
    // at once. Clients can connect as soon as the constructor returns.
    accept();
    thread_ = std::thread([this] { ioc_.run(); });
  }
  ~Impl() { stop(); }

  int port() const { return port_; }
  bool tls() const { return tls_.has_value(); }
  void set_accepting(bool on) { accepting_ = on; }

  void send(const std::string& text) {
    // The text is captured by value because the handler runs after the caller has moved on.
    // Sessions that are not open skip it.
    asio::post(ioc_, [this, text] {
      for (auto& s : sessions_) s->send(text);
    });
  }

  std::vector<std::string> received() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
  }
  std::vector<std::string> targets() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return targets_;
  }
  int attempts() const { return attempts_; }
  int open_connections() const { return open_; }

  void stop() {
    // A second call, such as the destructor's after an explicit stop(), finds the thread already
    // joined and does nothing.
    if (!thread_.joinable()) return;
    std::promise<void> done;
    asio::post(ioc_, [this, &done] {
      boost::system::error_code ignored;
      acceptor_.close(ignored);
      for (auto& s : sessions_) s->abort();
      done.set_value();
    });
    // Waiting here makes sure the sockets are closed before ioc_.stop(), which could otherwise end
    // the loop with the handler still queued. It also means stop() must not be called from the
    // server's own thread, which would wait for itself.
    done.get_future().wait();
    ioc_.stop();
    thread_.join();
  }

 private:
  struct SessionBase {
    virtual ~SessionBase() = default;
    virtual void send(const std::string& text) = 0;
    virtual void abort() = 0;
  };

  // One body serves plain and TLS streams; kTls picks the handshake at compile time. Each pending
  // operation holds a shared_ptr to its session, so the buffers it uses stay alive until its
  // handler has run.
  template <class Stream>
  struct Session final : SessionBase, std::enable_shared_from_this<Session<Stream>> {
    static constexpr bool kTls = !std::is_same_v<Stream, beast::tcp_stream>;
    template <class... A>
    Session(Impl& s, A&&... a) : server(s), ws(std::forward<A>(a)...) {}

    // Kept apart from the constructor because shared_from_this() works only once a shared_ptr owns
    // the session.
    void run() {
      auto self = this->shared_from_this();
      if constexpr (kTls) {
        ws.next_layer().async_handshake(asio::ssl::stream_base::server,
                                        [self](const boost::system::error_code& ec) {
                                          if (!ec) self->read_request();
                                        });
      } else {
        read_request();
      }
    }

    void read_request() {
      auto self = this->shared_from_this();
      // The request is read by hand, not by async_accept, so that it can be counted, refused or
      // have its target recorded first. Refused requests raise attempts_ but never reach targets_.
      http::async_read(ws.next_layer(), buffer, request,
                       [self](const boost::system::error_code& ec, std::size_t) {
                         if (ec) return;
                         ++self->server.attempts_;
                         if (!self->server.accepting_ || !beast::websocket::is_upgrade(self->request)) {
                           self->refuse();
                           return;
                         }
                         {
                           std::lock_guard<std::mutex> lock(self->server.mutex_);
                           self->server.targets_.push_back(std::string(self->request.target()));
                         }
                         self->ws.async_accept(self->request, [self](const boost::system::error_code& e) {
                           if (e) return;
                           ++self->server.open_;
                           self->open = true;
                           if (self->server.options_.reads) self->read();
                           for (const auto& text : self->server.options_.greeting) self->send(text);
                           // With an empty greeting no write will finish later to trigger the
                           // hang-up, so it happens here. Otherwise write_next() does it: for "a"
                           // and "b", "a" is written and removed, then "b", and the empty queue
                           // ends the connection.
                           if (self->server.options_.hang_up && self->outgoing.empty()) self->abort();
                         });
                       });
    }

    void refuse() {
      auto self = this->shared_from_this();
      // The 11 stands for HTTP/1.1. The response is shared with the handler because async_write
      // only refers to it.
      auto res = std::make_shared<http::response<http::string_body>>(http::status::service_unavailable, 11);
      res->body() = "busy";
      res->prepare_payload();
      http::async_write(ws.next_layer(), *res, [self, res](const boost::system::error_code&, std::size_t) {
        self->abort();
      });
    }

    void read() {
      auto self = this->shared_from_this();
      ws.async_read(incoming, [self](const boost::system::error_code& ec, std::size_t) {
        if (ec) {
          // Reading is how a departed client is noticed. With reads off, open_ falls only through
          // abort().
          self->closed();
          return;
        }
        {
          std::lock_guard<std::mutex> lock(self->server.mutex_);
          self->server.received_.push_back(beast::buffers_to_string(self->incoming.data()));
        }
        // async_read appends to the buffer, so without this the next message would be recorded
        // with the previous one in front.
        self->incoming.consume(self->incoming.size());
        self->read();
      });
    }

    void send(const std::string& text) override {
      if (!open) return;
      outgoing.push_back(text);
      // Beast allows one write at a time. A size of 1 means nothing was in flight; a longer queue
      // is continued by the handler in write_next().
      if (outgoing.size() == 1) write_next();
    }

    void write_next() {
      auto self = this->shared_from_this();
      ws.text(true);
      // The buffer points into the front string, so it is removed only after the write; adding at
      // the back of a deque does not move it.
      ws.async_write(asio::buffer(outgoing.front()), [self](const boost::system::error_code& ec, std::size_t) {
        if (ec) return;
        self->outgoing.pop_front();
        if (!self->outgoing.empty()) {
          self->write_next();
        } else if (self->server.options_.hang_up) {
          self->abort();
        }
      });
    }

    void closed() {
      // abort() makes a pending read fail, which calls this again. The open flag keeps the count
      // from dropping twice: from 1 it goes to 0 and stays there.
      if (open) --server.open_;
      open = false;
    }

    void abort() override {
      closed();
      boost::system::error_code ignored;
      // The lowest layer is the TCP socket, below WebSocket and TLS, so neither gets to say
      // goodbye.
      beast::get_lowest_layer(ws).socket().close(ignored);
    }

    Impl& server;
    beast::websocket::stream<Stream, false> ws;  // like the client: no compression extension
    beast::flat_buffer buffer;
    beast::flat_buffer incoming;
    http::request<http::string_body> request;
    std::deque<std::string> outgoing;
    bool open = false;
  };

  void accept() {
    acceptor_.async_accept([this](const boost::system::error_code& ec, asio::ip::tcp::socket socket) {
      // Closing the acceptor in stop() ends the loop here; otherwise each accepted connection
      // queues the next accept.
      if (ec) return;
      std::shared_ptr<SessionBase> base;
      if (tls_) {
        auto s = std::make_shared<Session<beast::ssl_stream<beast::tcp_stream>>>(*this, std::move(socket), *tls_);
        s->run();
        base = s;
      } else {
        auto s = std::make_shared<Session<beast::tcp_stream>>(*this, std::move(socket));
        s->run();
        base = s;
      }
      sessions_.push_back(base);
      accept();
    });
  }

  Options options_;
  std::optional<asio::ssl::context> tls_;  // outlives the sessions held by ioc_
  asio::io_context ioc_;
  asio::ip::tcp::acceptor acceptor_{ioc_};
  std::vector<std::shared_ptr<SessionBase>> sessions_;  // kept for the server's life
  mutable std::mutex mutex_;
  std::vector<std::string> received_;
  std::vector<std::string> targets_;
  std::atomic<bool> accepting_{true};
  std::atomic<int> attempts_{0};
  std::atomic<int> open_{0};
  int port_ = 0;
  std::thread thread_;
};

WsTestServer::WsTestServer(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}
// Defined where Impl is complete; destroying it runs stop(), which joins the thread before the
// members it uses go away.
WsTestServer::~WsTestServer() = default;

int WsTestServer::port() const { return impl_->port(); }
// The path is fixed, but the server takes any target and just records it.
std::string WsTestServer::url(const std::string& host) const {
  return std::string(impl_->tls() ? "wss://" : "ws://") + host + ":" + std::to_string(impl_->port()) + "/ws";
}
void WsTestServer::set_accepting(bool on) { impl_->set_accepting(on); }
void WsTestServer::send(const std::string& text) { impl_->send(text); }
std::vector<std::string> WsTestServer::received() const { return impl_->received(); }
std::vector<std::string> WsTestServer::targets() const { return impl_->targets(); }
int WsTestServer::attempts() const { return impl_->attempts(); }
int WsTestServer::open_connections() const { return impl_->open_connections(); }
void WsTestServer::stop() { impl_->stop(); }

}  // namespace testing_support
