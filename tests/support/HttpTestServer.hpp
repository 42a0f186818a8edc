#pragma once
// An HTTP(S) server on 127.0.0.1 for one test: it records every request and answers
// through a handler the test sets (by default 200 with "{}").

#include <httplib.h>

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
  std::string header(const std::string& name) const;
};

class HttpTestServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  HttpTestServer();
  // TLS with the given certificate and key files.
  HttpTestServer(const std::filesystem::path& cert, const std::filesystem::path& key);
  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  void set_handler(Handler h);
  // Shorthand: every request gets this status and JSON body.
  void answer(int status, std::string body);

  int port() const { return port_; }
  std::string base_url(const std::string& scheme = "http") const;
  std::vector<RecordedRequest> requests() const;
  std::size_t request_count() const;

  void stop();

 private:
  void begin();

  std::unique_ptr<httplib::Server> server_;
  mutable std::mutex mutex_;
  Handler handler_;
  std::vector<RecordedRequest> requests_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace testing_support
