#pragma once
// HTTP(S) requests on libcurl's multi interface. Transfers run side by side and advance
// only inside poll(), which the frame loop calls once per frame; every callback runs
// there, on the calling thread. Only http and https are spoken (redirects included),
// certificates are always verified, and answers are capped in size.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

enum class HttpMethod { Get, Post, Put, Delete };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url{};
  HttpHeaders headers{};
  std::string body{};                     // sent for POST, PUT and DELETE
  double timeout_sec = 30.0;              // whole request, connection included
  std::size_t max_response_bytes = 16u * 1024u * 1024u;
  long max_redirects = 5;                 // 0: redirects are not followed
  std::string ca_file{};                  // extra trust anchors (PEM); empty: system store
};

struct HttpDownload {
  std::string url{};
  std::filesystem::path target{};         // replaced only when the download succeeded
  HttpHeaders headers{};
  double timeout_sec = 25.0;
  std::uint64_t max_bytes = 512ull * 1024ull * 1024ull;
  long max_redirects = 5;
  std::string ca_file{};
};

enum class HttpOutcome {
  Answered,   // an HTTP status arrived (any status)
  Failed,     // no answer: refused, name or TLS failure, protocol not allowed, ...
  TimedOut,
  TooLarge,   // the answer went past its size cap
  FileError,  // a download could not be written or moved into place
};

struct HttpResponse {
  HttpOutcome outcome = HttpOutcome::Failed;
  long status = 0;            // 0 unless answered
  std::string body;           // requests only; downloads go to their file
  std::uint64_t bytes = 0;    // bytes of the answer body received
  std::string error;          // short reason when not answered
  bool answered() const { return outcome == HttpOutcome::Answered; }
  bool ok() const { return answered() && status >= 200 && status <= 299; }
};

struct HttpProgress {
  std::uint64_t received = 0;
  std::int64_t total = -1;    // -1 when the server gave no length
};

using HttpCallback = std::function<void(const HttpResponse&)>;
using HttpResponder = std::function<HttpResponse(const HttpRequest&)>;
using HttpProgressCallback = std::function<void(const HttpProgress&)>;

class HttpClient {
 public:
  using Id = std::uint64_t;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a request. Returns 0 when it cannot be started (bad or non-http address,
  // header with line breaks, library failure); the callback is then never called.
  Id send(HttpRequest request, HttpCallback done);

  // Streams the answer into a temporary file beside `target`, which replaces `target`
  // only for a complete 2xx answer; otherwise the temporary file is removed and `target`
  // is left as it was. `progress` runs once per poll while the transfer is under way and
  // once more, with the final count, right before `done`.
  Id download(HttpDownload request, HttpProgressCallback progress, HttpCallback done);

  // Advances every transfer without blocking and runs the callbacks of those that ended.
  void poll();

  // From now on every request is answered by `responder` inside the next poll() instead
  // of the network, and downloads do not start: for fuzzing the code that reads answers.
  void answer_with(HttpResponder responder) { responder_ = std::move(responder); }

  std::size_t active_count() const { return transfers_.size() + answered_locally_.size(); }

 private:
  struct Transfer;

  Id start(std::unique_ptr<Transfer> transfer);
  void finish(Transfer& t, int curl_code);

  void* multi_ = nullptr;
  bool global_ready_ = false;
  Id next_id_ = 1;
  std::map<Id, std::unique_ptr<Transfer>> transfers_;
  HttpResponder responder_;
  std::vector<std::pair<HttpRequest, HttpCallback>> answered_locally_;
};

}  // namespace eng
