/*
 * Runs a real ApiClient against an HTTP server on the loopback address and checks what goes over
 * the wire, what reaches the callbacks and what is left in memory and on disk. The fixture wires
 * clock, random source, files, config, game state and WebSocket client into one Services object,
 * which the client and the tests share. Answers arrive only while the HTTP client is polled, so a
 * test sends a request, pumps until a stored result appears, and then inspects it. The client is
 * built on first use; a test that changes the session file drops the client first or writes before
 * using it. Plain tests of path-segment encoding sit near the end, followed by one that sends such
 * segments through the client.
 */
#include "game/core/ApiClient.hpp"

#include "engine/core/Clock.hpp"
#include "engine/core/PercentEncoding.hpp"
#include "engine/i18n/Translations.hpp"
#include "engine/platform/CredentialStore.hpp"
#include "engine/platform/UserFiles.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameState.hpp"
#include "game/core/Services.hpp"
#include "game/core/WsClient.hpp"
#include "tests/support/HttpTestServer.hpp"
#include "tests/support/NetTestTools.hpp"
#include "tests/support/StuckKeyringBus.hpp"
#include "tests/support/TempDir.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <regex>

using game::ApiClient;
using testing_support::HttpTestServer;
using testing_support::pump_until;
namespace js = eng::js;

namespace {

// Text that does not parse becomes a default-constructed Json instead of stopping the test, so a
// broken session file or request body shows up as a failed comparison in the caller.
eng::Json parse(std::string_view text) {
  auto v = eng::parse_json(text);
  return v ? std::move(*v) : eng::Json();
}

// Holds copies of the three callback arguments. The callback gets its answer and error by
// reference, so a test that looks at them after the pump loop needs its own copies.
struct Result {
  bool ok = false;
  eng::Json answer;
  std::string error;
};

// The services a REST client needs, around a real server on the loopback address.
class ApiClientTest : public ::testing::Test {
 protected:
  // Fills the service pointers before any test body can call api(). Translations and credentials
  // are not set here; the tests that need them plug in their own.
  void SetUp() override {
    config_.set_api_base_url(server_.base_url());
    services_.clock = &clock_;
    services_.random = &random_;
    services_.files = &files_;
    services_.config = &config_;
    services_.state = &state_;
    services_.ws = &ws_;
  }

  // Writes the session file behind the client's back, in the same two-key form the client saves. A
  // client that already exists has to be dropped with api_.reset() for the new content to be
  // picked up by the next api() call.
  void write_session(const std::string& token, const std::string& device = "dev_1_2") {
    files_.write_text(game::SESSION_PATH,
                      eng::dump_json(eng::JsonObject{{"token", token}, {"device_id", device}}));
  }

  ApiClient& api() {
    // Built on first use so that a test can still write the session file or plug in a service
    // beforehand. The 0.4 second timeout keeps the test with a silent server short.
    if (!api_) api_ = std::make_unique<ApiClient>(services_, &http_, game::ApiSettings{.timeout_sec = 0.4});
    return *api_;
  }

  // A callback that stores its values, and the means to wait for it.
  game::ApiCallback keep(std::optional<Result>& slot) {
    // The slot is captured by reference and must outlive the request. A filled slot at this point
    // means the client reported one request twice, which fails the test.
    return [&slot](bool ok, const eng::Json& answer, const std::string& error) {
      EXPECT_FALSE(slot.has_value()) << "called twice";
      slot = Result{ok, answer, error};
    };
  }
  bool wait(const std::optional<Result>& slot) {
    // Polling the HTTP client is what moves requests forward and delivers callbacks; just sleeping
    // here would never fill the slot.
    return pump_until([&] { http_.poll(); }, [&] { return slot.has_value(); });
  }
  Result call(eng::HttpMethod method, const std::string& path, eng::Json body = nullptr, bool auth = true) {
    std::optional<Result> got;
    api().request(method, path, std::move(body), auth, keep(got));
    EXPECT_TRUE(wait(got)) << path;
    // After a timeout the slot is empty; the default Result, with ok false, lets the test go on to
    // its own checks instead of reading an empty optional.
    return got.value_or(Result{});
  }

  // Members are built in this order and destroyed in reverse, so the directory must come before
  // the file store that takes its path.
  testing_support::TempDir dir_;
  eng::UserFiles files_{dir_.path()};
  // The fraction matters: the device id test expects this time in hundredths of a second,
  // 170000000025.
  eng::ManualClock clock_{1'700'000'000.25};
  eng::Random random_{42};
  game::GameConfig config_{nullptr, nullptr};
  game::GameState state_{clock_};
  HttpTestServer server_;
  eng::HttpClient http_;
  game::Services services_;
  // Built while the pointers in services_ are still unset; SetUp fills them later and also stores
  // the address of this object there, so the two refer to each other.
  game::WsClient ws_{services_};
  // Declared last so that it is destroyed first, while the HTTP client and the services it was
  // given still exist.
  std::unique_ptr<ApiClient> api_;
};

TEST_F(ApiClientTest, RequestLineHeadersAndBodyFollowTheEnvelope) {
  write_session("tok-1");
  struct Case {
    eng::HttpMethod method;
    const char* verb;
    std::string path;
    eng::Json body;
    bool auth;
    std::string target;
    std::string sent_body;
  };
  // The rows pin the details of the envelope: a path without a leading slash still gets one after
  // /api/v1, a query string passes through untouched, a null body sends nothing, and an empty
  // object sends {}. The login body is compared as text, so its keys must keep the order in which
  // they were added.
  const Case cases[] = {
      {eng::HttpMethod::Get, "GET", "/state", nullptr, true, "/api/v1/state", ""},
      {eng::HttpMethod::Get, "GET", "health", nullptr, false, "/api/v1/health", ""},
      {eng::HttpMethod::Get, "GET", "/world/map?cx=20&cy=20&radius=25", nullptr, true,
       "/api/v1/world/map?cx=20&cy=20&radius=25", ""},
      {eng::HttpMethod::Post, "POST", "/buildings/b_hq_1/upgrade", eng::JsonObject{}, true,
       "/api/v1/buildings/b_hq_1/upgrade", "{}"},
      {eng::HttpMethod::Post, "POST", "/auth/login", eng::JsonObject{{"username", "ayse"}, {"password", "p w"}},
       false, "/api/v1/auth/login", "{\"username\":\"ayse\",\"password\":\"p w\"}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const Result r = call(c.method, c.path, c.body, c.auth);
    EXPECT_TRUE(r.ok);
    const auto rec = server_.requests().back();
    EXPECT_EQ(rec.method, c.verb);
    EXPECT_EQ(rec.target, c.target);
    EXPECT_EQ(rec.body, c.sent_body);
    EXPECT_EQ(rec.header("Content-Type"), "application/json");
    // A token is stored for all the rows, so a missing header in the auth=false rows shows that
    // the flag decides, not the lack of a session.
    EXPECT_EQ(rec.has_header("Authorization"), c.auth);
    if (c.auth) {
      EXPECT_EQ(rec.header("Authorization"), "Bearer tok-1");
    }
  }
}

TEST_F(ApiClientTest, ARequestThatNeedsAuthenticationGoesWithoutTokenWhenThereIsNone) {
  // No session file exists here. The request still asks for authentication by default, and the
  // client sends it bare instead of refusing it.
  EXPECT_FALSE(api().has_session());
  call(eng::HttpMethod::Get, "/auth/me");
  EXPECT_FALSE(server_.requests().back().has_header("Authorization"));
}

TEST_F(ApiClientTest, AnswersAreDecodedIntoSuccessOrTheRightErrorText) {
  struct Case {
    int status;
    std::string body;
    bool ok;
    std::string answer;  // JSON the callback gets
    std::string error;
  };
  // The status alone decides success: with a 2xx status, a body that is empty, malformed or not an
  // object still succeeds and is handed over as {}. For an error status, the text comes from
  // error.message when that is a string with visible characters; otherwise it is "HTTP" and the
  // status. The decoded error object reaches the callback either way.
  const Case cases[] = {
      {200, R"({"a":1,"b":[true]})", true, R"({"a":1,"b":[true]})", ""},
      {201, "", true, "{}", ""},
      {204, "", true, "{}", ""},
      {200, "[1,2,3]", true, "{}", ""},
      {200, "not json {", true, "{}", ""},
      {200, "\"text\"", true, "{}", ""},
      {401, "", false, "{}", "HTTP 401"},
      {400, R"({"error":{"message":"Name taken","code":7}})", false, R"({"error":{"message":"Name taken","code":7}})",
       "Name taken"},
      {409, R"({"error":"conflict"})", false, R"({"error":"conflict"})", "HTTP 409"},
      {500, R"({"error":{"code":5}})", false, R"({"error":{"code":5}})", "HTTP 500"},
      {404, "<html>missing</html>", false, "{}", "HTTP 404"},
      // a message that says nothing still leaves the status
      {400, R"({"error":{"message":""}})", false, R"({"error":{"message":""}})", "HTTP 400"},
      {422, R"({"error":{"message":null}})", false, R"({"error":{"message":null}})", "HTTP 422"},
      {409, R"({"error":{"message":" \n "}})", false, R"({"error":{"message":" \n "}})", "HTTP 409"},
  };
  std::vector<std::pair<std::string, std::string>> failures;
  eng::Connection on_fail = api().request_failed.connect(
      [&](const std::string& endpoint, const std::string& error) { failures.emplace_back(endpoint, error); });
  int status_changes = 0;
  eng::Connection on_status = api().connection_status_changed.connect([&](bool) { ++status_changes; });
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
    server_.set_handler([&c](const httplib::Request&, httplib::Response& res) {
      res.status = c.status;
      // Leaves the response without content for the empty rows, so the client meets a truly empty
      // body.
      if (!c.body.empty()) res.set_content(c.body, "application/json");
    });
    // The listener stays connected for the whole loop, so the list is emptied to count only this
    // row's signals.
    failures.clear();
    const Result r = call(eng::HttpMethod::Post, "/quests/q1/claim?x=1", eng::JsonObject{});
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.answer, parse(c.answer));
    EXPECT_EQ(r.error, c.error);
    // Even a 500 or an unreadable body counts as contact with the server.
    EXPECT_TRUE(api().is_online());
    if (c.ok) {
      EXPECT_TRUE(failures.empty());
    } else {
      ASSERT_EQ(failures.size(), 1u);
      // The signal carries the path as the caller passed it, query included, without the /api/v1
      // prefix.
      EXPECT_EQ(failures[0], std::make_pair(std::string("/quests/q1/claim?x=1"), c.error));
    }
  }
  EXPECT_EQ(status_changes, 0);  // online from the start, answered every time
}

TEST_F(ApiClientTest, NoAnswerMeansServerUnreachableAndOffline) {
  // Stands for a server that gives no reply, so that case ends through the client's timeout, while
  // the closed port covers a connection that cannot be made. Both must look the same to the
  // caller.
  testing_support::LoopbackSocket silent(true);
  const std::string silent_url = "http://127.0.0.1:" + std::to_string(silent.port());
  const std::string closed_url = "http://127.0.0.1:" + std::to_string(testing_support::closed_port());
  std::vector<bool> status_changes;
  eng::Connection on_status = api().connection_status_changed.connect([&](bool on) { status_changes.push_back(on); });
  std::vector<std::string> failures;
  eng::Connection on_fail = api().request_failed.connect(
      [&](const std::string& endpoint, const std::string& error) { failures.push_back(endpoint + " " + error); });

  for (const std::string& base : {closed_url, silent_url}) {
    SCOPED_TRACE(base);
    config_.set_api_base_url(base);
    const Result r = call(eng::HttpMethod::Get, "/state");
    EXPECT_FALSE(r.ok);
    // A failed request still hands over an empty object, not null, so a callback can look up keys
    // without checking the type first.
    EXPECT_EQ(r.answer, eng::Json(eng::JsonObject{}));
    EXPECT_EQ(r.error, "Server unreachable");
    EXPECT_FALSE(api().is_online());
  }
  EXPECT_EQ(failures, (std::vector<std::string>{"/state Server unreachable", "/state Server unreachable"}));

  config_.set_api_base_url(server_.base_url());
  server_.answer(503, "");
  EXPECT_FALSE(call(eng::HttpMethod::Get, "/state").ok);
  EXPECT_TRUE(api().is_online());  // an error status is still an answer
  // The signal fires on changes only: the first failure gives false, the second finds the client
  // already offline and adds nothing, and the 503 brings it back with true.
  EXPECT_EQ(status_changes, (std::vector<bool>{false, true}));
}

TEST_F(ApiClientTest, ARequestThatCannotStartFailsAtOnceWithoutRequestFailed) {
  // Sets the field directly, where other tests go through set_api_base_url. The ftp scheme is one
  // that the HTTP client cannot start a request for.
  config_.api_base_url = "ftp://127.0.0.1:1";
  int failures = 0;
  eng::Connection on_fail = api().request_failed.connect([&](const std::string&, const std::string&) { ++failures; });
  std::optional<Result> got;
  api().request(eng::HttpMethod::Get, "/state", nullptr, true, keep(got));
  // There was no pumping since the call, so a filled slot proves that the callback ran inside
  // request().
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->ok);
  EXPECT_EQ(got->answer, eng::Json(eng::JsonObject{}));
  EXPECT_EQ(got->error, "Request init failed");
  EXPECT_FALSE(api().is_online());
  // A request that never started is reported through its callback and the online flag alone,
  // unlike one that got no answer, which also raises request_failed.
  EXPECT_EQ(failures, 0);
}

TEST_F(ApiClientTest, OfflineModeAnswersBeforeReturningAndSendsNothing) {
  config_.offline_mode = true;
  int notes = 0;
  eng::Connection a = api().request_failed.connect([&](const std::string&, const std::string&) { ++notes; });
  eng::Connection b = api().connection_status_changed.connect([&](bool) { ++notes; });
  std::optional<Result> got;
  api().request(eng::HttpMethod::Post, "/buildings/build", eng::JsonObject{}, true, keep(got));
  ASSERT_TRUE(got);  // already called
  EXPECT_FALSE(got->ok);
  // The marker object sets this case apart from a real failure, whose answer is an empty object.
  EXPECT_EQ(got->answer, parse(R"({"offline":true})"));
  EXPECT_EQ(got->error, "offline");
  // Gives a request sent by mistake time to reach the server before the count is read; checking at
  // once could pass too early.
  testing_support::pump_for([&] { http_.poll(); }, 0.1);
  EXPECT_EQ(server_.request_count(), 0u);
  EXPECT_EQ(notes, 0);
  // Offline mode is a setting, not an observation about the server, so it leaves the online flag
  // as it was.
  EXPECT_TRUE(api().is_online());
}

TEST_F(ApiClientTest, SharedKeysOfASuccessReachTheStoreBeforeTheCallback) {
  // Both requests get the same body and only the status differs, so any difference in the store
  // comes from success or failure.
  server_.set_handler([](const httplib::Request& req, httplib::Response& res) {
    res.status = req.path == "/api/v1/refused" ? 400 : 200;
    res.set_content(R"({"resources":{"budget":5,"zodazev":2.5},"bag":[{"itemId":"speedup_5m","quantity":3}],)"
                    R"("powerScore":1234.9})",
                    "application/json");
  });
  std::vector<std::string> log;
  // The listener logs into the same list as the callbacks, which makes the order of folding and
  // callback visible.
  eng::Connection on_res = state_.resources_changed.connect([&](const eng::Json& r) {
    log.push_back("resources_changed " + js::number_text(js::get_real(r, "zodazev")));
  });
  // Copies taken before the refused request, to show later that its body changed nothing.
  const eng::Json bag_before = state_.bag;
  const eng::Json resources_before = state_.resources;

  api().request(eng::HttpMethod::Post, "/refused", eng::JsonObject{}, true,
                [&](bool, const eng::Json&, const std::string&) { log.push_back("callback refused"); });
  ASSERT_TRUE(pump_until([&] { http_.poll(); }, [&] { return log.size() == 1; }));
  EXPECT_EQ(state_.resources, resources_before);  // an error answer folds nothing
  EXPECT_EQ(state_.bag, bag_before);

  api().request(eng::HttpMethod::Post, "/shop/buy", eng::JsonObject{}, true,
                [&](bool ok, const eng::Json&, const std::string&) {
                  log.push_back(std::string("callback ") + (ok ? "ok" : "failed"));
                  EXPECT_EQ(js::get_int(state_.player, "power"), 1234);  // already folded
                });
  // Three entries are the refused callback, the resource signal and the second callback; waiting
  // for the count makes the order check below complete.
  ASSERT_TRUE(pump_until([&] { http_.poll(); }, [&] { return log.size() == 3; }));
  EXPECT_EQ(log, (std::vector<std::string>{"callback refused", R"(resources_changed 2.5)",
                                           "callback ok"}));
  EXPECT_EQ(state_.resources, parse(R"({"budget":5,"zodazev":2.5})"));
  EXPECT_EQ(state_.bag, parse(R"([{"itemId":"speedup_5m","quantity":3}])"));
  // The server's 1234.9 is cut down to 1234, not rounded to 1235, and the same whole number is
  // stored under both keys.
  EXPECT_EQ(state_.player.at("powerScore"), eng::Json(1234));
  EXPECT_EQ(state_.player.at("power"), eng::Json(1234));
}

TEST_F(ApiClientTest, FetchStateAppliesTheSnapshotBeforeTheCallback) {
  server_.answer(200, R"({"resources":{"budget":77},"player":{"displayName":"Deniz"},"unreadMailCount":4})");
  std::vector<std::string> log;
  eng::Connection on_state = state_.state_updated.connect([&] { log.push_back("state_updated"); });
  std::optional<Result> got;
  // Uses its own callback instead of keep(), because the order of the log entries matters as well
  // as the result.
  api().fetch_state([&](bool ok, const eng::Json& answer, const std::string& error) {
    log.push_back("callback");
    got = Result{ok, answer, error};
  });
  ASSERT_TRUE(wait(got));
  EXPECT_EQ(log, (std::vector<std::string>{"state_updated", "callback"}));
  // The server sends displayName, while the store keeps it under display_name.
  EXPECT_EQ(js::get_text(state_.player, "display_name"), "Deniz");
  EXPECT_EQ(state_.unread_mail_count, 4);
  EXPECT_EQ(server_.requests().back().target, "/api/v1/state");
}

// ---- sign-in ---------------------------------------------------------------------------

TEST_F(ApiClientTest, EverySignInSendsItsBodyAndOnSuccessStoresAndUsesTheToken) {
  // The sign-in methods have different parameters, so each row wraps its call in a function and
  // the loop body can check them all alike.
  struct Case {
    const char* name;
    std::function<void(ApiClient&, game::ApiCallback)> run;
    std::string target;
    std::string body;
  };
  // The unnamed rows pass an empty display name, and the expected bodies then lack the displayName
  // key altogether instead of carrying an empty string.
  const Case cases[] = {
      {"guest", [](ApiClient& a, game::ApiCallback cb) { a.guest_login("", std::move(cb)); }, "/api/v1/auth/guest",
       R"({"deviceId":"dev_9_9"})"},
      {"guest named", [](ApiClient& a, game::ApiCallback cb) { a.guest_login("Dr. Ayşe", std::move(cb)); },
       "/api/v1/auth/guest", R"({"deviceId":"dev_9_9","displayName":"Dr. Ayşe"})"},
      {"register", [](ApiClient& a, game::ApiCallback cb) { a.register_account("ayse", "s3cret", "", std::move(cb)); },
       "/api/v1/auth/register", R"({"username":"ayse","password":"s3cret"})"},
      {"register named",
       [](ApiClient& a, game::ApiCallback cb) { a.register_account("ayse", "s3cret", "Ayşe", std::move(cb)); },
       "/api/v1/auth/register", R"({"username":"ayse","password":"s3cret","displayName":"Ayşe"})"},
      {"login", [](ApiClient& a, game::ApiCallback cb) { a.login("ayse", "s3cret", std::move(cb)); },
       "/api/v1/auth/login", R"({"username":"ayse","password":"s3cret"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string token = std::string("T-") + c.name;
    server_.set_handler([&](const httplib::Request& req, httplib::Response& res) {
      if (req.path == "/api/v1/state") {
        // An unusual amount that only the state answer contains, so its arrival in the store marks
        // the end of the fetch that follows a sign-in.
        res.set_content(R"({"resources":{"budget":31337}})", "application/json");
      } else {
        res.set_content(R"({"token":")" + token + R"(","player":{"displayName":"Ayşe","id":"p7"},"extra":1})",
                        "application/json");
      }
    });
    // An empty token with a known device id gives a client that is signed out but has a
    // predictable deviceId to send.
    write_session("", "dev_9_9");
    api_.reset();
    config_.offline_mode = true;  // a sign-in attempt clears it before it sends
    // Clears the amount left by the previous row; otherwise the wait for 31337 below would be
    // satisfied before this row's state fetch had finished.
    state_.resources = eng::JsonObject{};
    std::vector<std::string> log;
    eng::Connections subs;
    subs += state_.state_updated.connect([&] { log.push_back("state_updated"); });
    subs += api().auth_completed.connect(
        [&](bool ok, const std::string& m) { log.push_back("auth_completed " + std::to_string(ok) + " " + m); });
    std::optional<Result> got;
    c.run(api(), [&](bool ok, const eng::Json& answer, const std::string& error) {
      log.push_back("callback");
      // Checked inside the callback to prove that the channel is started before the caller hears
      // of the success.
      EXPECT_EQ(ws_.connection_state(), eng::WebSocketClient::State::Connecting);  // channel asked to open
      got = Result{ok, answer, error};
    });
    ASSERT_TRUE(wait(got));
    EXPECT_TRUE(got->ok);
    EXPECT_EQ(got->error, "");
    EXPECT_EQ(js::get_int(got->answer, "extra"), 1);
    EXPECT_FALSE(config_.offline_mode);
    EXPECT_EQ(api().get_token(), token);
    EXPECT_EQ(js::get_text(state_.player, "display_name"), "Ayşe");
    ASSERT_GE(log.size(), 3u);
    // Only the first three entries are compared, because the state fetch that follows adds another
    // state_updated, which may or may not have come in by now.
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 3),
              (std::vector<std::string>{"state_updated", "auth_completed 1 OK", "callback"}));

    ASSERT_TRUE(pump_until([&] { http_.poll(); }, [&] { return state_.get_resource("budget") == 31337; }));
    const auto reqs = server_.requests();
    ASSERT_GE(reqs.size(), 2u);
    // The server keeps the requests of earlier rows too, so this row's pair is taken from the end:
    // sign-in second to last, state fetch last.
    const auto& auth_req = reqs[reqs.size() - 2];
    const auto& state_req = reqs.back();
    EXPECT_EQ(auth_req.target, c.target);
    // Compared as parsed JSON, unlike the envelope test, which compares the exact text.
    EXPECT_EQ(parse(auth_req.body), parse(c.body));
    EXPECT_FALSE(auth_req.has_header("Authorization"));
    EXPECT_EQ(state_req.target, "/api/v1/state");
    EXPECT_EQ(state_req.header("Authorization"), "Bearer " + token);

    // The token must also be on disk beside the unchanged device id, so that a later run can pick
    // up the session.
    auto saved = parse(files_.read_text(game::SESSION_PATH).value_or(""));
    EXPECT_EQ(js::get_text(saved, "token"), token);
    EXPECT_EQ(js::get_text(saved, "device_id"), "dev_9_9");
  }
}

TEST_F(ApiClientTest, AFailedSignInGoesOfflineKeepsTheOldTokenAndSendsNothingUntilTheNextAttempt) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    std::string error;
  };
  // The last row has status 200 but no token. That counts as a failed sign-in with the client's
  // own message, although the server's answer is still passed on.
  const Case cases[] = {
      {"refused with message", 401, R"({"error":{"message":"Wrong password"}})", "Wrong password"},
      {"refused without body", 403, "", "HTTP 403"},
      {"success without token", 200, R"({"player":{"displayName":"X"}})", std::string(game::BAD_SIGN_IN_ANSWER_TEXT)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_session("old-token");
    api_.reset();
    server_.answer(c.status, c.body);
    std::vector<std::string> log;
    eng::Connection sub = api().auth_completed.connect(
        [&](bool ok, const std::string& m) { log.push_back("auth_completed " + std::to_string(ok) + " " + m); });
    std::optional<Result> got;
    api().login("ayse", "wrong", [&](bool ok, const eng::Json& answer, const std::string& error) {
      log.push_back("callback");
      got = Result{ok, answer, error};
    });
    ASSERT_TRUE(wait(got));
    EXPECT_FALSE(got->ok);
    EXPECT_EQ(got->error, c.error);
    // The answer reaches the callback even on failure; an empty body becomes an empty object here
    // as well.
    EXPECT_EQ(got->answer, c.body.empty() ? eng::Json(eng::JsonObject{}) : parse(c.body));
    EXPECT_EQ(log, (std::vector<std::string>{"auth_completed 0 " + c.error, "callback"}));
    // A failed sign-in switches offline mode on, and this is what blocks the fetch below. The old
    // token stays in memory, so the block does not come from a lost session.
    EXPECT_TRUE(config_.offline_mode);
    EXPECT_EQ(api().get_token(), "old-token");
    EXPECT_EQ(ws_.connection_state(), eng::WebSocketClient::State::Closed);

    const std::size_t sent = server_.request_count();
    std::optional<Result> blocked;
    api().fetch_state(keep(blocked));
    // Filled without pumping, since offline mode answers inside the call.
    ASSERT_TRUE(blocked);
    EXPECT_EQ(blocked->error, "offline");
    testing_support::pump_for([&] { http_.poll(); }, 0.05);
    EXPECT_EQ(server_.request_count(), sent);

    std::optional<Result> retry;
    api().guest_login("", keep(retry));  // the next attempt goes out again
    ASSERT_TRUE(wait(retry));
    // Exactly one more request: the attempt lifts offline mode and goes out, but the server still
    // gives the same failing answer, so no state fetch follows.
    EXPECT_EQ(server_.request_count(), sent + 1);
    EXPECT_EQ(server_.requests().back().target, "/api/v1/auth/guest");
  }
}

TEST_F(ApiClientTest, AnUnusableTokenIsAFailedSignInThatKeepsTheSessionAndSendsNothing) {
  eng::Translations table;
  table.set_entry("BOOT_AUTH_BAD_ANSWER", "tr", "Yanıt kullanılamadı");
  // With a table in place, the message for an unusable answer comes from this entry. The previous
  // test has no table and gets the built-in text.
  services_.translations = &table;
  // Each entry is raw JSON pasted into the answer as the token value. They cover wrong types, the
  // empty string, a string one byte over the limit, and control characters: CR and LF, tab, NUL
  // and DEL. The escapes stay as written in the source and turn into real characters only when the
  // client parses the answer.
  const std::string tokens[] = {
      "null", "\"\"", "17", "true", R"({"t":"x"})", R"(["x"])",
      "\"" + std::string(game::MAX_TOKEN_BYTES + 1, 'a') + "\"",
      R"("abc\r\nX-Injected: 1")", R"("tab\there")", R"("nul\u0000")", R"("del\u007f")",
  };
  for (const std::string& token : tokens) {
    // Shortens the trace, because one of the tokens is longer than MAX_TOKEN_BYTES.
    SCOPED_TRACE(token.substr(0, 40));
    write_session("old-token");
    api_.reset();
    const std::string file_before = files_.read_text(game::SESSION_PATH).value_or("");
    const std::size_t sent_before = server_.request_count();
    server_.answer(200, R"({"token":)" + token + R"(,"player":{"displayName":"Mallory"}})");
    std::vector<std::string> completed;
    eng::Connection sub =
        api().auth_completed.connect([&](bool ok, const std::string& m) { completed.push_back(std::to_string(ok) + m); });
    std::optional<Result> got;
    api().guest_login("", keep(got));
    ASSERT_TRUE(wait(got));
    EXPECT_FALSE(got->ok);
    EXPECT_EQ(got->error, "Yanıt kullanılamadı");
    EXPECT_EQ(completed, std::vector<std::string>{"0Yanıt kullanılamadı"});
    EXPECT_EQ(api().get_token(), "old-token");
    EXPECT_EQ(files_.read_text(game::SESSION_PATH).value_or(""), file_before);
    // The answer carries player data along with the bad token; none of it may enter the store when
    // the sign-in is refused.
    EXPECT_NE(js::get_text(state_.player, "display_name"), "Mallory");
    // The server did answer, so the failure concerns the sign-in and not the connection.
    EXPECT_TRUE(api().is_online());
    EXPECT_EQ(ws_.connection_state(), eng::WebSocketClient::State::Closed);
    testing_support::pump_for([&] { http_.poll(); }, 0.05);
    EXPECT_EQ(server_.request_count(), sent_before + 1);  // the sign-in only: no state fetch
  }
}

TEST_F(ApiClientTest, AStoredTokenThatCouldNeverBeSentIsNoSession) {
  // The limits on a token from the server also hold for one read from disk: a line break or one
  // byte too many makes it count as absent, and requests go out without the header.
  for (const std::string& token : {std::string("a\nb"), std::string(game::MAX_TOKEN_BYTES + 1, 'x')}) {
    write_session(token);
    api_.reset();
    EXPECT_FALSE(api().has_session());
    call(eng::HttpMethod::Get, "/state");
    EXPECT_FALSE(server_.requests().back().has_header("Authorization"));
  }
}

TEST_F(ApiClientTest, AnAnswerOverTheSizeCapIsItsOwnFailureAndTheClientStaysOnline) {
  // Built directly instead of through api() to set a 1024-byte cap. Later api() calls return this
  // client, since the pointer is no longer empty.
  api_ = std::make_unique<ApiClient>(services_, &http_, game::ApiSettings{.timeout_sec = 2, .max_answer_bytes = 1024});
  // The padding alone is 4096 bytes, four times the cap. The body also holds a well-formed token,
  // so the sign-in below shows that nothing is taken from an answer that is too large.
  server_.answer(200, R"({"token":"t","pad":")" + std::string(4096, 'x') + R"("})");
  std::vector<bool> status_changes;
  eng::Connection on_status = api().connection_status_changed.connect([&](bool on) { status_changes.push_back(on); });
  std::vector<std::string> failures;
  eng::Connection on_fail = api().request_failed.connect(
      [&](const std::string& endpoint, const std::string& error) { failures.push_back(endpoint + " " + error); });
  const Result r = call(eng::HttpMethod::Get, "/state");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, game::ANSWER_TOO_LARGE_TEXT);
  EXPECT_TRUE(api().is_online());
  EXPECT_EQ(failures, std::vector<std::string>{"/state answer too large"});

  std::optional<Result> signed_in;
  api().login("ayse", "secret1", keep(signed_in));
  ASSERT_TRUE(wait(signed_in));
  EXPECT_EQ(signed_in->error, game::ANSWER_TOO_LARGE_TEXT);
  EXPECT_FALSE(api().has_session());
  EXPECT_TRUE(api().is_online());
  // Neither request changed the online flag, so the signal never fired.
  EXPECT_TRUE(status_changes.empty());
}

TEST_F(ApiClientTest, ASignInThatCannotReachTheServerReportsServerUnreachable) {
  // Set before the client's first request. Unlike a refusal by the server, this failure must leave
  // both offline mode on and the online flag off.
  config_.set_api_base_url("http://127.0.0.1:" + std::to_string(testing_support::closed_port()));
  std::string completed;
  eng::Connection sub = api().auth_completed.connect([&](bool, const std::string& m) { completed = m; });
  std::optional<Result> got;
  api().guest_login("", keep(got));
  ASSERT_TRUE(wait(got));
  EXPECT_EQ(got->error, "Server unreachable");
  EXPECT_EQ(completed, "Server unreachable");
  EXPECT_TRUE(config_.offline_mode);
  EXPECT_FALSE(api().is_online());
}

TEST_F(ApiClientTest, TwoSignInsInFlightBothCompleteAndTheLaterAnswerWins) {
  server_.set_handler([](const httplib::Request& req, httplib::Response& res) {
    // Delays the login answer so that the request sent first is answered last. The 150 ms stay
    // well below the client's 0.4 second timeout.
    if (req.path == "/api/v1/auth/login") std::this_thread::sleep_for(std::chrono::milliseconds(150));
    res.set_content(req.path == "/api/v1/auth/login" ? R"({"token":"slow"})" : R"({"token":"fast"})",
                    "application/json");
  });
  int done = 0;
  // Adds ok as 0 or 1, so reaching 2 needs both sign-ins to succeed, not merely to finish.
  auto count = [&](bool ok, const eng::Json&, const std::string&) { done += ok; };
  api().login("a", "b", count);
  api().guest_login("", count);
  ASSERT_TRUE(pump_until([&] { http_.poll(); }, [&] { return done == 2; }));
  // The guest answer stores "fast" first, then the delayed login answer replaces it: the order of
  // arrival counts, not the order of sending.
  EXPECT_EQ(api().get_token(), "slow");
}

// ---- session ---------------------------------------------------------------------------

TEST_F(ApiClientTest, AFirstRunMakesADeviceIdThatLaterRunsKeep) {
  ASSERT_FALSE(files_.exists(game::SESSION_PATH));
  const std::string id = api().get_device_id();
  // The middle part is the fixture clock in hundredths of a second: 1700000000.25 times 100 is
  // 170000000025. The last part is a random number of up to five digits.
  EXPECT_TRUE(std::regex_match(id, std::regex("dev_170000000025_[0-9]{1,5}"))) << id;
  EXPECT_LT(std::stoi(id.substr(id.rfind('_') + 1)), 99'999);
  EXPECT_FALSE(api().has_session());
  struct stat st {};
  ASSERT_EQ(::stat(files_.full_path(game::SESSION_PATH).c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also holds. 0600 means read and write for the
  // owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  api_.reset();
  // An id made anew at this time would start with dev_170000010025, so an equal id must have come
  // from the file.
  clock_.advance(100);
  EXPECT_EQ(api().get_device_id(), id);
}

TEST_F(ApiClientTest, UnreadableSessionFilesReadAsEmpty) {
  for (const char* text : {"", "not json", "[1,2]", R"({"token":17,"device_id":"d1"})"}) {
    SCOPED_TRACE(text);
    files_.write_text(game::SESSION_PATH, text);
    api_.reset();
    // Marks the one row that is a readable object. Its numeric token is accepted as the text "17",
    // although the same number in a sign-in answer is refused.
    const bool numeric_token = std::string_view(text).find("17") != std::string_view::npos;
    EXPECT_EQ(api().get_token(), numeric_token ? "17" : "");
    EXPECT_EQ(api().has_session(), numeric_token);
    // rfind with position 0 tests for a prefix. Unreadable files lead to a newly made id, while
    // the readable one keeps d1.
    EXPECT_EQ(api().get_device_id().rfind(numeric_token ? "d1" : "dev_", 0), 0u);
  }
}

TEST_F(ApiClientTest, LogoutForgetsTheTokenKeepsTheDeviceAndClosesTheChannel) {
  write_session("tok-9", "dev_5_5");
  ASSERT_TRUE(api().has_session());
  // Starts the channel by hand, so that the Closed state checked afterwards is the work of
  // logout().
  ws_.connect_with_token("tok-9");
  api().logout();
  EXPECT_FALSE(api().has_session());
  EXPECT_EQ(api().get_device_id(), "dev_5_5");
  EXPECT_EQ(ws_.connection_state(), eng::WebSocketClient::State::Closed);
  auto saved = parse(files_.read_text(game::SESSION_PATH).value_or(""));
  // The whole object is compared: the token key stays with an empty value and the device id
  // survives.
  EXPECT_EQ(saved, parse(R"({"token":"","device_id":"dev_5_5"})"));
  // A new client reads the file again, which shows that the logout outlasts the process and not
  // just this object.
  api_.reset();
  EXPECT_FALSE(api().has_session());
}

TEST_F(ApiClientTest, TheTokenStaysOutOfOutputErrorsAndNotificationsAndTheFileIsOwnerOnly) {
  const std::string token = "SECRET-7f3a9c";
  server_.set_handler([&](const httplib::Request& req, httplib::Response& res) {
    if (req.path == "/api/v1/auth/guest") {
      res.set_content(R"({"token":")" + token + R"("})", "application/json");
    } else {
      // The requests after the sign-in fail on purpose, so that error texts and request_failed
      // signals are produced and can be searched for the token.
      res.status = 500;
    }
  });
  std::vector<std::string> texts;
  eng::Connections subs;
  subs += api().request_failed.connect([&](const std::string& e, const std::string& m) {
    texts.push_back(e);
    texts.push_back(m);
  });
  subs += api().auth_completed.connect([&](bool, const std::string& m) { texts.push_back(m); });
  subs += state_.toast_requested.connect([&](const std::string& t, const std::string& k) {
    texts.push_back(t);
    texts.push_back(k);
  });
  auto collect = [&](bool, const eng::Json&, const std::string& error) { texts.push_back(error); };
  // Capturing starts before the first request and ends after the last, so it covers the sign-in,
  // the state fetch and fetch_me.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int done = 0;
  api().guest_login("", [&](bool ok, const eng::Json& a, const std::string& e) {
    collect(ok, a, e);
    ++done;
  });
  // The second request is the state fetch that follows the sign-in. Waiting for it ensures that
  // the captured output covers it.
  ASSERT_TRUE(pump_until([&] { http_.poll(); }, [&] { return done == 1 && server_.request_count() == 2; }));
  api().fetch_me([&](bool ok, const eng::Json& a, const std::string& e) {
    collect(ok, a, e);
    ++done;
  });
  ASSERT_TRUE(pump_until([&] { http_.poll(); }, [&] { return done == 2; }));
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(out, "");
  EXPECT_EQ(err, "");
  // Without a stored token the searches below would pass for no reason, so the test stops here if
  // the sign-in did not take hold.
  ASSERT_EQ(api().get_token(), token);
  // Guards against an empty list, over which the loop would prove nothing.
  EXPECT_GE(texts.size(), 4u);
  for (const std::string& t : texts) EXPECT_EQ(t.find(token), std::string::npos) << t;
  EXPECT_EQ(server_.requests().back().header("Authorization"), "Bearer " + token);
  struct stat st {};
  ASSERT_EQ(::stat(files_.full_path(game::SESSION_PATH).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A keyring that never answers holds up nothing: the client starts, signs in and sends
// requests; the session lives in the owner-only file until the keyring confirms it.
TEST_F(ApiClientTest, AStuckKeyringHoldsUpNeitherTheStartNorASignIn) {
  testing_support::StuckKeyringBus bus;
  if (!bus.ok()) GTEST_SKIP() << "no dbus-daemon on this machine";
  ASSERT_TRUE(bus.start_stuck_keyring());
  eng::CredentialStore keyring("org.quorvane.test");
  // Must be set in the services before the first api() call, because the client starts looking up
  // the session when it is built.
  services_.credentials = &keyring;
  std::vector<bool> loaded;
  ASSERT_FALSE(api().has_session());
  EXPECT_TRUE(api().session_pending());
  eng::Connection sub = api().session_loaded.connect([&](bool found) { loaded.push_back(found); });
  // Both objects deliver their results only when polled, so each wait in this test has to drive
  // the two together.
  auto step = [&] {
    http_.poll();
    keyring.poll();
  };
  // Waits until the bus really holds a call, so that the sign-in below takes place while the
  // keyring lookup is still open.
  ASSERT_TRUE(pump_until(step, [&] { return bus.calls_held() > 0; }));

  server_.answer(200, R"({"token":"tok-new"})");
  std::optional<Result> signed_in;
  api().guest_login("", keep(signed_in));
  ASSERT_TRUE(pump_until(step, [&] { return signed_in.has_value(); }));
  EXPECT_TRUE(signed_in->ok);
  EXPECT_EQ(api().get_token(), "tok-new");
  EXPECT_EQ(js::get_text(parse(files_.read_text(game::SESSION_PATH).value_or("")), "token"), "tok-new");
  // The sign-in does not count as the end of the lookup: session_loaded has not fired and the
  // session is still pending.
  EXPECT_TRUE(loaded.empty());
  EXPECT_TRUE(api().session_pending());

  // The keyring goes away: its late "nothing found" does not undo the new session.
  bus.stop_stuck_keyring();
  // Allows far more time than the other waits, because the open keyring calls first have to fail.
  ASSERT_TRUE(pump_until(step, [&] { return keyring.pending() == 0; }, 60));
  // Reports true once, although the keyring found nothing: by now the client has a session from
  // the sign-in.
  EXPECT_EQ(loaded, std::vector<bool>{true});
  EXPECT_FALSE(api().session_pending());
  EXPECT_EQ(api().get_token(), "tok-new");
  EXPECT_EQ(js::get_text(parse(files_.read_text(game::SESSION_PATH).value_or("")), "token"), "tok-new");
  // The keyring is local to this test while the services live on in the fixture, so the pointer is
  // cleared before it dangles.
  services_.credentials = nullptr;
}

TEST_F(ApiClientTest, WithoutAKeyringTheTokenStaysInTheOwnerOnlyFile) {
  // A store created with false as its second argument, so the session is known at once and nothing
  // is pending.
  eng::CredentialStore none("org.quorvane.test", false);
  services_.credentials = &none;
  write_session("tok-file");
  EXPECT_TRUE(api().has_session());
  EXPECT_FALSE(api().session_pending());
  none.poll();
  api().logout();
  // Lets the store finish any work the logout gave it before the file is checked.
  none.poll();
  EXPECT_EQ(parse(files_.read_text(game::SESSION_PATH).value_or("")), parse(R"({"token":"","device_id":"dev_1_2"})"));
  services_.credentials = nullptr;
}

// ---- ids in paths ----------------------------------------------------------------------

TEST(PathSegment, OrdinaryIdsStayAndEverythingElseBecomesOneSegment) {
  struct Case {
    std::string id;
    std::string segment;
  };
  // Letters, digits, underscore, hyphen, dot and tilde stay. A percent sign is encoded too, so %2e
  // becomes %252e and cannot decode to a dot. An id that is just "." or ".." gets its dots
  // encoded, since URL handling would treat it as a step in the path. "ş" is two UTF-8 bytes,
  // hence %C5%9F. The NUL row gives its length, because a plain literal would end at the NUL.
  const Case cases[] = {
      {"b_hq_1", "b_hq_1"},
      {"hero_chief", "hero_chief"},
      {"r-2.v~3", "r-2.v~3"},
      {"../auth/login", "..%2Fauth%2Flogin"},
      {"a/b", "a%2Fb"},
      {"x?y=1", "x%3Fy%3D1"},
      {"%2e%2e", "%252e%252e"},
      {"..", "%2E%2E"},
      {".", "%2E"},
      {"a b#c&d", "a%20b%23c%26d"},
      {"şehir", "%C5%9Fehir"},
      {std::string("nul\0x", 5), "nul%00x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eng::path_segment(c.id), c.segment) << c.id;
  }
  // The dot rule belongs to path_segment alone; percent_encode leaves "..", as dots need no
  // escaping in general.
  EXPECT_EQ(eng::percent_encode(".."), "..");
  EXPECT_EQ(eng::percent_encode("tok en/+="), "tok%20en%2F%2B%3D");
}

TEST_F(ApiClientTest, HostileIdsReachOnlyTheIntendedEndpoint) {
  // The expected target is built with path_segment as well, so this checks that the client sends
  // the segment unchanged, neither decoding it nor encoding it a second time. The exact encodings
  // are pinned by the table above.
  for (const std::string id : {"../auth/login", "a/b", "x?y=1", "%2e%2e", "..", "b_hq_1"}) {
    SCOPED_TRACE(id);
    call(eng::HttpMethod::Post, "/buildings/" + eng::path_segment(id) + "/collect", eng::JsonObject{});
    const std::string target = server_.requests().back().target;
    EXPECT_EQ(target, "/api/v1/buildings/" + eng::path_segment(id) + "/collect");
    // The id x?y=1 would otherwise cut the path short and turn the rest, /collect included, into a
    // query.
    EXPECT_EQ(target.find('?'), std::string::npos);
    EXPECT_EQ(std::count(target.begin(), target.end(), '/'), 5);  // api, v1, buildings, id, collect
  }
}

}  // namespace
