/*
 * Runs HTTP transfers without blocking the caller. send() and download() set up a curl easy handle
 * inside a Transfer and give it to one shared multi handle; poll() then moves the bytes, collects
 * what has ended and runs the callbacks, so nothing advances unless it is called regularly. An id
 * of 0 means that nothing was started and the callback will not run. With a responder set,
 * requests bypass curl and are answered by it during poll(), and downloads are refused.
 */
#include "engine/platform/HttpClient.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace eng {

namespace {

constexpr const char* kAllowedProtocols = "http,https";

// A line break inside a value would end the header and begin another, and a null byte would cut
// the text short when it is passed on as a C string.
bool clean_header_text(std::string_view s) {
  return std::none_of(s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

// Accepts visible ASCII except the colon, which separates the name from the value; spaces, control
// characters and bytes above 126 are refused.
bool valid_header_name(std::string_view s) {
  if (s.empty()) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u > 32 && u < 127 && c != ':';
  });
}

// Only absolute http and https addresses are started at all.
bool allowed_url(const std::string& url) {
  CURLU* u = curl_url();
  if (!u) return false;
  bool ok = false;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && scheme) {
      const std::string_view s(scheme);
      ok = s == "http" || s == "https";
      curl_free(scheme);
    }
  }
  curl_url_cleanup(u);
  return ok;
}

// curl reads 0 as "no time-out", so zero, negative and NaN inputs become 1 ms; the negated test is
// what catches NaN. Fractions round up: 0.0004 s gives 1 ms and 2.5 s gives 2500. The cap is one
// day, which also fits a 32-bit long.
long timeout_ms(double seconds) {
  if (!(seconds > 0.0)) return 1;
  return static_cast<long>(std::min(std::ceil(seconds * 1000.0), 86'400'000.0));
}

}  // namespace

// Everything one transfer owns. curl holds raw pointers to this object, its error buffer and its
// header list, so it must stay at one address while the handle lives; it is kept in a unique_ptr
// and cannot be copied.
struct HttpClient::Transfer {
  Id id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpCallback done;
  // request answers
  std::string body;
  std::size_t max_body = 0;
  bool too_large = false;
  // downloads
  bool is_download = false;
  HttpProgressCallback progress;
  std::FILE* file = nullptr;
  std::filesystem::path target;
  std::filesystem::path part;
  std::uint64_t max_file = 0;
  std::uint64_t received = 0;
  bool write_failed = false;
  char errbuf[CURL_ERROR_SIZE] = {};

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  // The easy handle goes before the header list it refers to, and the file is closed before it is
  // removed. `part` is still set unless the download reached its target, so abandoned and failed
  // downloads leave no partial file.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
    close_file();
    if (!part.empty()) {
      std::error_code ec;
      std::filesystem::remove(part, ec);
    }
  }

  void close_file() {
    // fclose writes out what stdio still buffers, so a full disk may show up only here. Clearing
    // the pointer makes a second call harmless.
    if (file && std::fclose(file) != 0) write_failed = true;
    file = nullptr;
  }

  // Returning less than `n` makes curl abort with a generic write error; the flags set here let
  // finish() tell the causes apart. A limit may be filled exactly: with max_body 10 and 8 bytes
  // held, 2 more are kept, but 3 abort the transfer and none of them is stored.
  static size_t on_data(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->is_download) {
      if (t->received + n > t->max_file) {
        t->too_large = true;
        return 0;
      }
      if (std::fwrite(data, 1, n, t->file) != n) {
        t->write_failed = true;
        return 0;
      }
    } else {
      if (t->body.size() + n > t->max_body) {
        t->too_large = true;
        return 0;
      }
      t->body.append(data, n);
    }
    t->received += n;
    return n;
  }

  // Options shared by requests and downloads; false when the request must not start.
  bool prepare(const std::string& url, const HttpHeaders& extra, double timeout_sec,
               long max_redirects, const std::string& ca_file) {
    if (!allowed_url(url)) return false;
    easy = curl_easy_init();
    if (!easy) return false;
    for (const auto& [name, value] : extra) {
      if (!valid_header_name(name) || !clean_header_text(value)) return false;
      // "Name;" is curl's way to send a header with an empty value.
      const std::string line = value.empty() ? name + ";" : name + ": " + value;
      // curl_slist_append returns null on failure and leaves the old list intact, so `headers` is
      // overwritten only on success and the destructor can still free it.
      curl_slist* grown = curl_slist_append(headers, line.c_str());
      if (!grown) return false;
      headers = grown;
    }
    // A large body must not wait for "100 Continue".
    if (curl_slist* grown = curl_slist_append(headers, "Expect:")) headers = grown;
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols) == CURLE_OK;
    // allowed_url() sees only the first address, so redirect targets need the same restriction
    // here.
    ok = ok && curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, max_redirects > 0 ? 1L : 0L) == CURLE_OK;
    // curl takes -1 as "no limit"; clamping makes a negative count mean no redirects instead.
    ok = ok && curl_easy_setopt(easy, CURLOPT_MAXREDIRS, std::max(0L, max_redirects)) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    if (!ca_file.empty()) ok = ok && curl_easy_setopt(easy, CURLOPT_CAINFO, ca_file.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout_ms(timeout_sec)) == CURLE_OK;
    // Keeps curl from using signals for its time-outs, which would affect the whole process.
    ok = ok && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::on_data) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEDATA, this) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errbuf) == CURLE_OK;
    // Lets poll() get from a finished easy handle back to its Transfer.
    ok = ok && curl_easy_setopt(easy, CURLOPT_PRIVATE, this) == CURLE_OK;
    return ok;
  }

  bool set_method(HttpMethod method, const std::string& payload) {
    if (method == HttpMethod::Get) return curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L) == CURLE_OK;
    // The size must be set before COPYPOSTFIELDS, which copies that many bytes; in the other order
    // curl would measure the text itself and stop at a null byte.
    bool ok = curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                               static_cast<curl_off_t>(payload.size())) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, payload.c_str()) == CURLE_OK;
    if (method == HttpMethod::Put) {
      // Setting post fields has already made this a POST with a body; CUSTOMREQUEST replaces only
      // the verb.
      ok = ok && curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT") == CURLE_OK;
    } else if (method == HttpMethod::Delete) {
      ok = ok && curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE") == CURLE_OK;
    }
    return ok;
  }

  HttpProgress current_progress() const {
    HttpProgress p;
    p.received = received;
    curl_off_t length = -1;
    // curl reports -1 when the server announced no length; `total` then keeps its default.
    if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0) {
      p.total = static_cast<std::int64_t>(length);
    }
    return p;
  }
};

HttpClient::HttpClient() {
  global_ready_ = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (global_ready_) multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
  // Easy handles must leave the multi handle before they are freed. Transfers still under way end
  // here without their callbacks being run.
  for (auto& [id, t] : transfers_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
  transfers_.clear();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
  if (global_ready_) curl_global_cleanup();
}

HttpClient::Id HttpClient::send(HttpRequest request, HttpCallback done) {
  if (responder_) {
    // No address or header is checked on this path; the request is held until poll() passes it to
    // the responder.
    answered_locally_.emplace_back(std::move(request), std::move(done));
    return next_id_++;
  }
  if (!multi_) return 0;
  auto t = std::make_unique<Transfer>();
  t->done = std::move(done);
  t->max_body = request.max_response_bytes;
  if (!t->prepare(request.url, request.headers, request.timeout_sec, request.max_redirects,
                  request.ca_file) ||
      !t->set_method(request.method, request.body)) {
    return 0;
  }
  return start(std::move(t));
}

HttpClient::Id HttpClient::download(HttpDownload request, HttpProgressCallback progress,
                                    HttpCallback done) {
  if (responder_ || !multi_ || request.target.empty() || !request.target.has_filename()) return 0;
  auto t = std::make_unique<Transfer>();
  t->is_download = true;
  t->done = std::move(done);
  t->progress = std::move(progress);
  t->target = request.target;
  t->max_file = request.max_bytes;
  if (!t->prepare(request.url, request.headers, request.timeout_sec, request.max_redirects,
                  request.ca_file) ||
      !t->set_method(HttpMethod::Get, {})) {
    return 0;
  }
  // Refuses an announced length above the cap before any byte is written.
  curl_easy_setopt(t->easy, CURLOPT_MAXFILESIZE_LARGE,
                   static_cast<curl_off_t>(std::min<std::uint64_t>(request.max_bytes, INT64_MAX)));
  // The data goes to a temporary name beside the target, so the final rename stays within one file
  // system. For "data.zip" and next id 7 this is "data.zip.7.part"; the id keeps simultaneous
  // downloads to the same target apart.
  std::string part_name = request.target.filename().string();
  part_name += '.';
  part_name += std::to_string(next_id_);
  part_name += ".part";
  t->part = request.target.parent_path() / part_name;
  t->file = std::fopen(t->part.c_str(), "wb");
  if (!t->file) {
    // Nothing was created, so the destructor must not try to remove it.
    t->part.clear();
    return 0;
  }
  return start(std::move(t));
}

HttpClient::Id HttpClient::start(std::unique_ptr<Transfer> t) {
  // Adding the handle transfers nothing yet; that waits for poll(), so the caller has the id
  // before a callback can use it. On failure the Transfer is destroyed on return, along with its
  // partial file.
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), t->easy) != CURLM_OK) return 0;
  const Id id = next_id_++;
  t->id = id;
  transfers_.emplace(id, std::move(t));
  return id;
}

void HttpClient::poll() {
  // Callbacks may send again; those wait for the next poll.
  auto local = std::move(answered_locally_);
  answered_locally_.clear();
  for (auto& [request, done] : local) {
    const HttpResponse response = responder_(request);
    if (done) done(response);
  }
  if (!multi_ || transfers_.empty()) return;
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);

  std::vector<std::pair<std::unique_ptr<Transfer>, int>> ended;
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* raw = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
    // The result is copied out first, because removing the handle invalidates `msg`.
    const int code = static_cast<int>(msg->data.result);
    curl_multi_remove_handle(multi, msg->easy_handle);
    if (auto it = transfers_.find(raw ? raw->id : 0); it != transfers_.end()) {
      // Ended transfers leave the map before callbacks run, but live until poll() returns:
      // finish() still queries their handles.
      ended.emplace_back(std::move(it->second), code);
      transfers_.erase(it);
    }
  }

  // Callbacks may start new transfers, so walk a list of ids rather than the map.
  std::vector<Id> downloads;
  for (const auto& [id, t] : transfers_) {
    if (t->is_download && t->progress) downloads.push_back(id);
  }
  for (Id id : downloads) {
    // Looked up again for each id, since an earlier callback may have changed the map.
    auto it = transfers_.find(id);
    if (it != transfers_.end()) it->second->progress(it->second->current_progress());
  }
  for (auto& [t, code] : ended) {
    // The final count, so that even a transfer that ended within one poll reports it.
    if (t->is_download && t->progress) t->progress(t->current_progress());
    finish(*t, code);
  }
}

void HttpClient::finish(Transfer& t, int curl_code) {
  HttpResponse r;
  r.bytes = t.received;
  const auto code = static_cast<CURLcode>(curl_code);
  // CURLE_OK means that an HTTP answer arrived, whatever its status; a 404 is Answered too.
  if (code == CURLE_OK) {
    r.outcome = HttpOutcome::Answered;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
  } else if (t.too_large || code == CURLE_FILESIZE_EXCEEDED) {
    r.outcome = HttpOutcome::TooLarge;
    r.error = "answer too large";
  } else if (t.write_failed) {
    r.outcome = HttpOutcome::FileError;
    r.error = "cannot write the download";
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    r.outcome = HttpOutcome::TimedOut;
    r.error = "timed out";
  } else {
    r.outcome = HttpOutcome::Failed;
    r.error = t.errbuf[0] ? std::string(t.errbuf) : std::string(curl_easy_strerror(code));
  }

  if (t.is_download) {
    // Closing comes before the rename, so a failed final flush is noticed while the target is
    // still untouched.
    t.close_file();
    if (r.ok() && t.write_failed) {
      r.outcome = HttpOutcome::FileError;
      r.error = "cannot write the download";
    }
    if (r.ok()) {
      std::error_code ec;
      std::filesystem::rename(t.part, t.target, ec);
      if (ec) {
        r.outcome = HttpOutcome::FileError;
        r.error = "cannot move the download into place";
      } else {
        // The file now belongs to the target path, so the destructor has nothing left to remove.
        t.part.clear();
      }
    }
  } else {
    // Handed over whatever the outcome, so a failed request may carry the part of the body that
    // arrived.
    r.body = std::move(t.body);
  }
  if (t.done) t.done(r);
}

}  // namespace eng
