#pragma once
// A WebSocket server on 127.0.0.1 for one test, on Boost.Beast with its own thread. It
// records the upgrade requests and the text messages it receives, can push messages to
// every open connection, can refuse upgrades (answering 503), can play a peer that
// stops reading (and so never answers a ping), and can greet each connection with
// messages and then hang up.

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <atomic>
#include <deque>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace testing_support {

struct WsTestServerOptions {
  int port = 0;                     // 0: a free port of the system's choice
  std::filesystem::path cert{};     // with key: TLS (wss)
  std::filesystem::path key{};
  bool reads = true;                // false: after the upgrade it never reads again
  std::vector<std::string> greeting{};  // messages sent to each connection as soon as it opens
  bool hang_up = false;             // drops each connection (no closing handshake) once greeted
};

class WsTestServer {
 public:
  using Options = WsTestServerOptions;

  explicit WsTestServer(Options options = {}) : options_(std::move(options)) {
    namespace asio = boost::asio;
    if (!options_.cert.empty()) {
      tls_.emplace(asio::ssl::context::tls_server);
      tls_->use_certificate_chain_file(options_.cert.string());
      tls_->use_private_key_file(options_.key.string(), asio::ssl::context::pem);
    }
    const asio::ip::tcp::endpoint ep(asio::ip::make_address("127.0.0.1"),
                                     static_cast<unsigned short>(options_.port));
    acceptor_.open(ep.protocol());
    acceptor_.set_option(asio::socket_base::reuse_address(true));
    acceptor_.bind(ep);
    acceptor_.listen();
    port_ = acceptor_.local_endpoint().port();
    accept();
    thread_ = std::thread([this] { ioc_.run(); });
  }
  ~WsTestServer() { stop(); }
  WsTestServer(const WsTestServer&) = delete;
  WsTestServer& operator=(const WsTestServer&) = delete;

  int port() const { return port_; }
  std::string url(const std::string& host = "127.0.0.1") const {
    return std::string(tls_ ? "wss://" : "ws://") + host + ":" + std::to_string(port_) + "/ws";
  }

  // false: upgrade requests are answered with 503 (and still counted).
  void set_accepting(bool on) { accepting_ = on; }

  // Sends a text message to every open connection.
  void send(const std::string& text) {
    boost::asio::post(ioc_, [this, text] {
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

  // Drops every connection at once (no closing handshake) and stops listening.
  void stop() {
    if (!thread_.joinable()) return;
    std::promise<void> done;
    boost::asio::post(ioc_, [this, &done] {
      boost::system::error_code ignored;
      acceptor_.close(ignored);
      for (auto& s : sessions_) s->abort();
      done.set_value();
    });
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

  template <class Stream>
  struct Session final : SessionBase, std::enable_shared_from_this<Session<Stream>> {
    static constexpr bool kTls = !std::is_same_v<Stream, boost::beast::tcp_stream>;
    template <class... A>
    Session(WsTestServer& s, A&&... a) : server(s), ws(std::forward<A>(a)...) {}

    void run() {
      auto self = this->shared_from_this();
      if constexpr (kTls) {
        ws.next_layer().async_handshake(boost::asio::ssl::stream_base::server,
                                        [self](const boost::system::error_code& ec) {
                                          if (!ec) self->read_request();
                                        });
      } else {
        read_request();
      }
    }

    void read_request() {
      namespace http = boost::beast::http;
      auto self = this->shared_from_this();
      http::async_read(ws.next_layer(), buffer, request,
                       [self](const boost::system::error_code& ec, std::size_t) {
                         if (ec) return;
                         ++self->server.attempts_;
                         if (!self->server.accepting_ || !boost::beast::websocket::is_upgrade(self->request)) {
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
                           if (self->server.options_.hang_up && self->outgoing.empty()) self->abort();
                         });
                       });
    }

    void refuse() {
      namespace http = boost::beast::http;
      auto self = this->shared_from_this();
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
          self->closed();
          return;
        }
        {
          std::lock_guard<std::mutex> lock(self->server.mutex_);
          self->server.received_.push_back(boost::beast::buffers_to_string(self->incoming.data()));
        }
        self->incoming.consume(self->incoming.size());
        self->read();
      });
    }

    void send(const std::string& text) override {
      if (!open) return;
      outgoing.push_back(text);
      if (outgoing.size() == 1) write_next();
    }

    void write_next() {
      auto self = this->shared_from_this();
      ws.text(true);
      ws.async_write(boost::asio::buffer(outgoing.front()),
                     [self](const boost::system::error_code& ec, std::size_t) {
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
      if (open) --server.open_;
      open = false;
    }

    void abort() override {
      closed();
      boost::system::error_code ignored;
      boost::beast::get_lowest_layer(ws).socket().close(ignored);
    }

    WsTestServer& server;
    boost::beast::websocket::stream<Stream> ws;
    boost::beast::flat_buffer buffer;
    boost::beast::flat_buffer incoming;
    boost::beast::http::request<boost::beast::http::string_body> request;
    std::deque<std::string> outgoing;
    bool open = false;
  };

  void accept() {
    acceptor_.async_accept([this](const boost::system::error_code& ec, boost::asio::ip::tcp::socket socket) {
      if (ec) return;
      std::shared_ptr<SessionBase> base;
      if (tls_) {
        auto s = std::make_shared<Session<boost::beast::ssl_stream<boost::beast::tcp_stream>>>(
            *this, std::move(socket), *tls_);
        s->run();
        base = s;
      } else {
        auto s = std::make_shared<Session<boost::beast::tcp_stream>>(*this, std::move(socket));
        s->run();
        base = s;
      }
      sessions_.push_back(base);
      accept();
    });
  }

  Options options_;
  std::optional<boost::asio::ssl::context> tls_;  // outlives the sessions held by ioc_
  boost::asio::io_context ioc_;
  boost::asio::ip::tcp::acceptor acceptor_{ioc_};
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

}  // namespace testing_support
