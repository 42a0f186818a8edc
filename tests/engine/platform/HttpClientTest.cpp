/*
 * Runs the HTTP client against local servers and checks what goes over the wire, how each ending
 * is reported and what a download leaves on disk. A request is started with send or download,
 * which return 0 when nothing was started; after that, poll has to be called repeatedly, because
 * callbacks run inside it. The helpers wrap this start-and-pump cycle and return the response, or
 * nothing if none came in time. Outcome and status are separate: an error status is still an
 * answer, while timeouts, refused connections and oversized bodies have their own outcomes.
 */
#include "engine/platform/HttpClient.hpp"
#include "tests/support/HttpTestServer.hpp"
#include "tests/support/NetTestTools.hpp"
#include "tests/support/TempDir.hpp"
#include "tests/support/TestCertificates.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;
using testing_support::HttpTestServer;
using testing_support::pump_until;
using testing_support::TempDir;

namespace {

// Sends one request and polls until its callback ran.
std::optional<eng::HttpResponse> run(eng::HttpClient& http, eng::HttpRequest req, double seconds = 5.0) {
  std::optional<eng::HttpResponse> got;
  const auto id = http.send(std::move(req), [&](const eng::HttpResponse& r) { got = r; });
  // An id of 0 means the request was not started and no callback will come, so pumping would just
  // use up the whole waiting time.
  if (id == 0) return std::nullopt;
  pump_until([&] { http.poll(); }, [&] { return got.has_value(); }, seconds);
  return got;
}

std::string read_all(const fs::path& p) {
  // Binary mode keeps the bytes as they are. A file that cannot be opened yields an empty string,
  // which then fails the comparison with the expected content.
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

int leftover_parts(const fs::path& dir) {
  int n = 0;
  // The comparison adds 1 for a ".part" file and 0 for others. The folder is not searched
  // recursively, so this sees leftovers placed next to the target.
  for (const auto& e : fs::directory_iterator(dir)) n += e.path().extension() == ".part";
  return n;
}

}  // namespace

TEST(HttpClient, SendsMethodTargetHeadersAndBodyAsGiven) {
  HttpTestServer server;
  server.set_handler([](const httplib::Request& req, httplib::Response& res) {
    // 201 differs from the server's usual 200, so a matching status must have come from this
    // handler. 204 carries no body by definition, hence no content for DELETE.
    res.status = req.method == "DELETE" ? 204 : 201;
    if (res.status != 204) res.set_content("echo:" + req.body, "text/plain");
  });
  struct Case {
    eng::HttpMethod method;
    const char* verb;
    std::string body;
    long status;
  };
  const Case cases[] = {
      {eng::HttpMethod::Get, "GET", "", 201},
      {eng::HttpMethod::Post, "POST", "{\"a\":1}", 201},
      {eng::HttpMethod::Post, "POST", "", 201},
      {eng::HttpMethod::Put, "PUT", "{\"b\":[1,2]}", 201},
      {eng::HttpMethod::Delete, "DELETE", "", 204},
  };
  eng::HttpClient http;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verb);
    // The server is shared by the cases and its count keeps growing, so each case compares with
    // the count just before it.
    const std::size_t before = server.request_count();
    eng::HttpRequest req;
    req.method = c.method;
    // The escaped slash must reach the server as %2F. Decoding it on the way would turn one path
    // segment into two.
    req.url = server.base_url() + "/api/v1/x%2Fy?q=1&r=two";
    req.headers = {{"Content-Type", "application/json"}, {"X-Extra", "v 1"}};
    req.body = c.body;
    auto r = run(http, req);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->answered());
    EXPECT_EQ(r->status, c.status);
    EXPECT_EQ(r->body, c.status == 204 ? "" : "echo:" + c.body);
    ASSERT_EQ(server.request_count(), before + 1);
    const auto rec = server.requests().back();
    EXPECT_EQ(rec.method, c.verb);
    EXPECT_EQ(rec.target, "/api/v1/x%2Fy?q=1&r=two");
    EXPECT_EQ(rec.body, c.body);
    EXPECT_EQ(rec.header("Content-Type"), "application/json");
    EXPECT_EQ(rec.header("X-Extra"), "v 1");
    // With "Expect: 100-continue" a client holds the body back until the server gives an interim
    // answer, which can delay a request.
    EXPECT_FALSE(rec.has_header("Expect"));
  }
}

TEST(HttpClient, RequestsRunSideBySideAndCallBackOnlyInsidePoll) {
  HttpTestServer server;
  server.set_handler([](const httplib::Request& req, httplib::Response& res) {
    // The slow request is sent first and takes 400 ms longer. If requests ran one after another,
    // its answer would come first.
    if (req.path == "/slow") std::this_thread::sleep_for(std::chrono::milliseconds(400));
    res.set_content(req.path, "text/plain");
  });
  eng::HttpClient http;
  std::vector<std::string> order;
  auto record = [&](const eng::HttpResponse& r) { order.push_back(r.body); };
  ASSERT_NE(http.send({.url = server.base_url() + "/slow"}, record), 0u);
  ASSERT_NE(http.send({.url = server.base_url() + "/fast"}, record), 0u);
  // Both requests count as active from send on, before the first poll.
  EXPECT_EQ(http.active_count(), 2u);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(order.empty());  // nothing is delivered without poll()
  ASSERT_TRUE(pump_until([&] { http.poll(); }, [&] { return order.size() == 2; }));
  // The callbacks ran in order of completion, not in order of sending.
  EXPECT_EQ(order, (std::vector<std::string>{"/fast", "/slow"}));
  EXPECT_EQ(http.active_count(), 0u);
}

TEST(HttpClient, ACallbackMayStartTheNextRequest) {
  HttpTestServer server;
  eng::HttpClient http;
  int done = 0;
  ASSERT_NE(http.send({.url = server.base_url() + "/first"},
                      [&](const eng::HttpResponse&) {
                        ++done;
                        // This send happens while poll is still running the first callback, so the
                        // client must accept new requests in the middle of its own delivery. The
                        // count reaches 2 only if the nested request completes too.
                        http.send({.url = server.base_url() + "/second"},
                                  [&](const eng::HttpResponse&) { ++done; });
                      }),
            0u);
  ASSERT_TRUE(pump_until([&] { http.poll(); }, [&] { return done == 2; }));
  EXPECT_EQ(server.requests().back().target, "/second");
}

TEST(HttpClient, NoAnswerIsToldApartFromAnErrorStatus) {
  testing_support::LoopbackSocket silent(true);
  HttpTestServer server;
  server.answer(503, "");
  eng::HttpClient http;

  // This port gives no answer, so the short limit is what ends the request. It is well below the 5
  // seconds that run waits, so the client's own timeout is reported before the helper gives up.
  auto timed_out = run(http, {.url = "http://127.0.0.1:" + std::to_string(silent.port()) + "/x",
                              .timeout_sec = 0.3});
  ASSERT_TRUE(timed_out);
  EXPECT_EQ(timed_out->outcome, eng::HttpOutcome::TimedOut);
  // Without an answer the status stays 0, which is no valid HTTP status and cannot be mistaken for
  // one.
  EXPECT_EQ(timed_out->status, 0);

  auto refused = run(http, {.url = "http://127.0.0.1:" + std::to_string(testing_support::closed_port()) + "/"});
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->outcome, eng::HttpOutcome::Failed);
  EXPECT_FALSE(refused->error.empty());

  auto refusal = run(http, {.url = server.base_url() + "/"});
  ASSERT_TRUE(refusal);
  // A 503 is a complete answer: answered() holds and ok() does not. Callers can thus tell a server
  // that declines from one that cannot be reached.
  EXPECT_TRUE(refusal->answered());
  EXPECT_FALSE(refusal->ok());
  EXPECT_EQ(refusal->status, 503);
}

TEST(HttpClient, RefusesToStartWhatItMustNotSend) {
  eng::HttpClient http;
  const std::vector<eng::HttpRequest> bad = {
      {.url = "ftp://127.0.0.1/file"},
      {.url = "file:///etc/hostname"},
      {.url = "not an address"},
      {.url = ""},
      {.url = "http://127.0.0.1:1/", .headers = {{"Authorization", "Bearer a\r\nX-Injected: 1"}}},
      {.url = "http://127.0.0.1:1/", .headers = {{"Bad Name", "v"}}},
  };
  for (const auto& req : bad) {
    bool called = false;
    // Refusal is reported through the returned 0 alone. The callback stays silent even after a
    // poll, so a caller must check the id or it would wait for nothing.
    EXPECT_EQ(http.send(req, [&](const eng::HttpResponse&) { called = true; }), 0u) << req.url;
    http.poll();
    EXPECT_FALSE(called);
  }
  EXPECT_EQ(http.active_count(), 0u);
}

TEST(HttpClient, FollowsHttpRedirectsButNoOtherScheme) {
  HttpTestServer server;
  server.set_handler([](const httplib::Request& req, httplib::Response& res) {
    if (req.path == "/to-file") {
      // The scheme is checked again for the redirect target. Otherwise a server could make the
      // client read a local file and hand it over as the response body.
      res.set_redirect("file:///etc/hostname");
    } else if (req.path == "/to-http") {
      res.set_redirect("/landed");
    } else {
      res.set_content("landed", "text/plain");
    }
  });
  eng::HttpClient http;
  auto ok = run(http, {.url = server.base_url() + "/to-http"});
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->status, 200);
  EXPECT_EQ(ok->body, "landed");

  auto file = run(http, {.url = server.base_url() + "/to-file"});
  ASSERT_TRUE(file);
  EXPECT_EQ(file->outcome, eng::HttpOutcome::Failed);
  EXPECT_EQ(file->body, "");
}

TEST(HttpClient, AnswersAboveTheCapAreCutOff) {
  HttpTestServer server;
  server.set_handler([](const httplib::Request& req, httplib::Response& res) {
    // The limit is inclusive: 1000 bytes under a cap of 1000 arrive whole, while 5000 bytes end as
    // TooLarge.
    res.set_content(std::string(req.path == "/big" ? 5000 : 1000, 'x'), "text/plain");
  });
  eng::HttpClient http;
  auto small = run(http, {.url = server.base_url() + "/small", .max_response_bytes = 1000});
  ASSERT_TRUE(small);
  EXPECT_EQ(small->status, 200);
  EXPECT_EQ(small->body.size(), 1000u);
  auto big = run(http, {.url = server.base_url() + "/big", .max_response_bytes = 1000});
  ASSERT_TRUE(big);
  EXPECT_EQ(big->outcome, eng::HttpOutcome::TooLarge);
  // Nothing of the oversized answer is handed out, so a caller cannot take a truncated body for a
  // complete one.
  EXPECT_TRUE(big->body.empty());
}

TEST(HttpClient, AResponderAnswersEveryRequestInTheNextPollInsteadOfTheNetwork) {
  eng::HttpClient http;
  std::vector<std::string> asked;
  // The responder stands in for the network: it gets the request and its return value becomes the
  // response. The log of URL and body shows later which requests reached it.
  http.answer_with([&](const eng::HttpRequest& r) {
    asked.push_back(r.url + " " + r.body);
    eng::HttpResponse answer;
    answer.outcome = eng::HttpOutcome::Answered;
    answer.status = 201;
    answer.body = "{}";
    return answer;
  });
  std::vector<long> statuses;
  const auto id = http.send({.method = eng::HttpMethod::Post, .url = "http://127.0.0.1:1/x", .body = "b"},
                            [&](const eng::HttpResponse& r) {
                              statuses.push_back(r.status);
                              // A follow-up waits for the next poll.
                              http.send({.url = "http://127.0.0.1:1/y"}, [&](const eng::HttpResponse& f) {
                                statuses.push_back(f.status);
                              });
                            });
  EXPECT_NE(id, 0u);
  // The answer is ready at once but still waits for poll, so callers see the same timing as with a
  // real server: no callback from inside send.
  EXPECT_TRUE(statuses.empty());
  EXPECT_EQ(http.active_count(), 1u);
  http.poll();
  // A single poll delivers one status even though the callback queued another request. Answering
  // that in the same poll could loop without end if each callback sent a new one.
  EXPECT_EQ(statuses, std::vector<long>{201});
  http.poll();
  EXPECT_EQ(statuses, (std::vector<long>{201, 201}));
  // The second entry ends in a space because the follow-up has no body.
  EXPECT_EQ(asked, (std::vector<std::string>{"http://127.0.0.1:1/x b", "http://127.0.0.1:1/y "}));
  // With a responder installed a download does not start, so no file is created for it.
  EXPECT_EQ(http.download({.url = "http://127.0.0.1:1/p", .target = "/tmp/never.pck"}, {}, {}), 0u);
}

TEST(HttpClient, CertificatesAreVerified) {
  TempDir dir;
  // The test acts as its own authority and signs both certificates, so they differ in the host
  // name they were issued for.
  testing_support::TestCertificates pki(dir.path());
  const auto good = pki.issue("localhost");
  const auto other = pki.issue("elsewhere.invalid");
  HttpTestServer right(good.cert, good.key);
  HttpTestServer wrong_name(other.cert, other.key);
  // The address uses the name localhost, which is what the certificate's name is checked against.
  auto url = [](const HttpTestServer& s) { return "https://localhost:" + std::to_string(s.port()) + "/"; };
  eng::HttpClient http;

  auto trusted = run(http, {.url = url(right), .ca_file = pki.ca_path().string()});
  ASSERT_TRUE(trusted);
  EXPECT_EQ(trusted->status, 200);

  // Same server, but without ca_file the client has no reason to trust the test's authority, so
  // the handshake must fail.
  auto unknown_ca = run(http, {.url = url(right)});
  ASSERT_TRUE(unknown_ca);
  EXPECT_EQ(unknown_ca->outcome, eng::HttpOutcome::Failed);

  // The chain is valid here and only the name is wrong, which shows that trusting the authority is
  // not enough.
  auto mismatch = run(http, {.url = url(wrong_name), .ca_file = pki.ca_path().string()});
  ASSERT_TRUE(mismatch);
  EXPECT_EQ(mismatch->outcome, eng::HttpOutcome::Failed);
}

// ---- downloads ------------------------------------------------------------------------

class HttpDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    payload_ = std::string(300'000, '\0');
    // The low byte of i * 7 repeats after 256 bytes and takes every value, zero included. Text
    // handling or a block put at a wrong offset not divisible by 256 would change the result.
    for (std::size_t i = 0; i < payload_.size(); ++i) payload_[i] = static_cast<char>(i * 7);
    server_.set_handler([this](const httplib::Request& req, httplib::Response& res) {
      if (req.path == "/sized") {
        res.set_content(payload_, "application/octet-stream");
      } else if (req.path == "/chunked") {
        res.set_chunked_content_provider("application/octet-stream",
                                         [this](size_t offset, httplib::DataSink& sink) {
                                           // The 300000 bytes go out as four pieces of 65536 and
                                           // one of 37856; the next call finds nothing left and
                                           // ends the stream. No total length is announced this
                                           // way.
                                           const size_t n = std::min<size_t>(65536, payload_.size() - offset);
                                           if (n == 0) {
                                             sink.done();
                                           } else {
                                             sink.write(payload_.data() + offset, n);
                                           }
                                           return true;
                                         });
      } else if (req.path == "/stall") {
        res.set_chunked_content_provider("application/octet-stream",
                                         [](size_t offset, httplib::DataSink& sink) {
                                           // Three bytes are sent and then no more. The offset
                                           // stays at 3, so later calls just sleep until the
                                           // client has gone and is_writable turns false, which
                                           // ends the response.
                                           if (offset == 0) {
                                             sink.write("abc", 3);
                                           } else {
                                             std::this_thread::sleep_for(std::chrono::milliseconds(50));
                                           }
                                           return sink.is_writable();
                                         });
      } else {
        res.status = 404;
        res.set_content("missing", "text/plain");
      }
    });
    target_ = dir_ / "patch.pck";
    std::ofstream(target_) << "old pack";
  }

  struct Result {
    std::optional<eng::HttpResponse> response;
    std::vector<eng::HttpProgress> progress;
  };

  // Starts one download into target_ and pumps until its final callback, collecting the progress
  // reports on the way. The default cap is 1 GiB, far above the payload, so it matters only where
  // a test lowers it.
  Result fetch(const std::string& path, double timeout = 5.0, std::uint64_t cap = 1u << 30) {
    Result out;
    eng::HttpDownload req{.url = server_.base_url() + path, .target = target_, .timeout_sec = timeout,
                          .max_bytes = cap};
    const auto id = http_.download(
        req, [&](const eng::HttpProgress& p) { out.progress.push_back(p); },
        [&](const eng::HttpResponse& r) { out.response = r; });
    EXPECT_NE(id, 0u);
    pump_until([&] { http_.poll(); }, [&] { return out.response.has_value(); });
    return out;
  }

  // Members are destroyed in reverse order: first the client, then the server, whose handler reads
  // payload_, then the payload, and the folder last. Reordering them could leave a running handler
  // with a destroyed payload.
  TempDir dir_;
  fs::path target_;
  std::string payload_;
  HttpTestServer server_;
  eng::HttpClient http_;
};

TEST_F(HttpDownloadTest, ACompleteAnswerReplacesTheTargetWithKnownOrUnknownLength) {
  struct Case {
    const char* path;
    bool length_known;
  };
  for (const Case c : {Case{"/sized", true}, Case{"/chunked", false}}) {
    SCOPED_TRACE(c.path);
    // The old content is put back for each case; otherwise the file from the first case would
    // satisfy the check in the second.
    std::ofstream(target_) << "old pack";
    auto got = fetch(c.path);
    ASSERT_TRUE(got.response);
    EXPECT_TRUE(got.response->ok());
    EXPECT_EQ(got.response->bytes, payload_.size());
    // The data went to the target file, so the response carries just the byte count.
    EXPECT_TRUE(got.response->body.empty());
    EXPECT_EQ(read_all(target_), payload_);
    EXPECT_EQ(leftover_parts(dir_.path()), 0);
    ASSERT_FALSE(got.progress.empty());
    EXPECT_EQ(got.progress.back().received, payload_.size());
    std::uint64_t last = 0;
    for (const auto& p : got.progress) {
      EXPECT_GE(p.received, last);
      last = p.received;
      if (p.received > 0) {
        // A total of -1 means the length is unknown. Reports with nothing received are left out,
        // as they may come before the length is known.
        EXPECT_EQ(p.total, c.length_known ? static_cast<std::int64_t>(payload_.size()) : -1);
      }
    }
  }
}

TEST_F(HttpDownloadTest, AFailedDownloadLeavesTheTargetAsItWas) {
  struct Case {
    const char* path;
    double timeout;
    std::uint64_t cap;
    eng::HttpOutcome outcome;
  };
  const Case cases[] = {
      {"/missing", 5.0, 1u << 30, eng::HttpOutcome::Answered},
      {"/stall", 0.3, 1u << 30, eng::HttpOutcome::TimedOut},
      {"/sized", 5.0, 1000, eng::HttpOutcome::TooLarge},
      {"/chunked", 5.0, 1000, eng::HttpOutcome::TooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto got = fetch(c.path, c.timeout, c.cap);
    ASSERT_TRUE(got.response);
    EXPECT_FALSE(got.response->ok());
    EXPECT_EQ(got.response->outcome, c.outcome);
    // The target is not rewritten between cases, so it must survive all four failures in a row.
    EXPECT_EQ(read_all(target_), "old pack");
    EXPECT_EQ(leftover_parts(dir_.path()), 0);
  }
}

TEST_F(HttpDownloadTest, AnUnwritableTargetCannotStart) {
  eng::HttpDownload req{.url = server_.base_url() + "/sized", .target = dir_ / "no_such_dir" / "p.pck"};
  // The missing folder is noticed before anything is sent: download returns 0 and no request stays
  // active.
  EXPECT_EQ(http_.download(req, nullptr, [](const eng::HttpResponse&) {}), 0u);
  EXPECT_EQ(http_.active_count(), 0u);
}
