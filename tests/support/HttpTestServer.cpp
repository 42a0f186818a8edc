/*
 * Answers and records requests on a background thread. Both constructors end in begin(), which
 * sends GET, POST, PUT and DELETE through one route, binds a free port and starts listening. The
 * test and the server threads share the handler and the request log under one mutex.
 */
#include "tests/support/HttpTestServer.hpp"

#include <chrono>

namespace testing_support {

// A missing header and an empty one both give an empty string; has_header() tells them apart.
std::string RecordedRequest::header(const std::string& name) const {
  auto it = headers.find(name);
  return it == headers.end() ? std::string() : it->second;
}

HttpTestServer::HttpTestServer() : server_(std::make_unique<httplib::Server>()) { begin(); }

HttpTestServer::HttpTestServer(const std::filesystem::path& cert, const std::filesystem::path& key)
    : server_(std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str())) {
  begin();
}

HttpTestServer::~HttpTestServer() { stop(); }

void HttpTestServer::set_handler(Handler h) {
  std::lock_guard<std::mutex> lock(mutex_);
  handler_ = std::move(h);
}

void HttpTestServer::answer(int status, std::string body) {
  set_handler([status, body](const httplib::Request&, httplib::Response& res) {
    res.status = status;
    if (!body.empty()) res.set_content(body, "application/json");
  });
}

std::string HttpTestServer::base_url(const std::string& scheme) const {
  return scheme + "://127.0.0.1:" + std::to_string(port_);
}

std::vector<RecordedRequest> HttpTestServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

std::size_t HttpTestServer::request_count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_.size();
}

void HttpTestServer::stop() {
  // The thread is no longer joinable after the first stop, so the destructor may follow a test's
  // own stop().
  if (!thread_.joinable()) return;
  server_->stop();
  thread_.join();
}

void HttpTestServer::begin() {
  auto route = [this](const httplib::Request& req, httplib::Response& res) {
    Handler h;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Recording comes before answering, so a client that has its answer finds the request in the
      // log. The handler is copied and then called unlocked, so it may itself call requests() or
      // set_handler().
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
  // Binding here, before the thread starts, means port_ is set once and never changes while the
  // server runs.
  port_ = server_->bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace testing_support
