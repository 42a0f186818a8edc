#pragma once
// An HTTP(S) server on 127.0.0.1 for one test: it records every request and answers
// through a handler the test sets (by default 200 with "{}").

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

struct RecordedRequest {
  std::string method;
  std::string target;  // path and query exactly as sent
  std::string body;
  httplib::Headers headers;

  bool has_header(const std::string& name) const { return headers.count(name) > 0; }
  std::string header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
  }
};

class HttpTestServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  HttpTestServer() : server_(std::make_unique<httplib::Server>()) { begin(); }
  // TLS with the given certificate and key files.
  HttpTestServer(const std::filesystem::path& cert, const std::filesystem::path& key)
      : server_(std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str())) {
    begin();
  }
  ~HttpTestServer() { stop(); }
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  void set_handler(Handler h) {
    std::lock_guard<std::mutex> lock(mutex_);
    handler_ = std::move(h);
  }
  // Shorthand: every request gets this status and JSON body.
  void answer(int status, std::string body) {
    set_handler([status, body](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      if (!body.empty()) res.set_content(body, "application/json");
    });
  }

  int port() const { return port_; }
  std::string base_url(const std::string& scheme = "http") const {
    return scheme + "://127.0.0.1:" + std::to_string(port_);
  }
  std::vector<RecordedRequest> requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }
  std::size_t request_count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.size();
  }

  void stop() {
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
  }

 private:
  void begin() {
    auto route = [this](const httplib::Request& req, httplib::Response& res) {
      Handler h;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back({req.method, req.target, req.body, req.headers});
        h = handler_;
      }
      if (h) {
        h(req, res);
      } else {
        res.status = 200;
        res.set_content("{}", "application/json");
      }
    };
    server_->Get(".*", route);
    server_->Post(".*", route);
    server_->Put(".*", route);
    server_->Delete(".*", route);
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  std::unique_ptr<httplib::Server> server_;
  mutable std::mutex mutex_;
  Handler handler_;
  std::vector<RecordedRequest> requests_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace testing_support
