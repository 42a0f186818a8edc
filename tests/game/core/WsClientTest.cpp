/*
 * Drives the realtime client frame by frame against local WebSocket and REST servers. Incoming
 * frames pass through the client to its listeners and then into the game state, toasts, audio or a
 * REST fetch, and the tests record these effects in order. Timers advance only by the frame time
 * handed to the client, so long waits are covered quickly, while socket traffic needs real time
 * and is pumped until a condition holds. The other half of the tests follows the connection
 * itself: authentication, pings, retries with growing waits, deliberate disconnects and offline
 * mode.
 */
#include "game/core/WsClient.hpp"

#include "engine/core/Clock.hpp"
#include "engine/i18n/Translations.hpp"
#include "game/core/ApiClient.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameState.hpp"
#include "game/core/Services.hpp"
#include "tests/support/HttpTestServer.hpp"
#include "tests/support/NetTestTools.hpp"
#include "tests/support/WsTestServer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using State = eng::WebSocketClient::State;
using testing_support::pump_for;
using testing_support::pump_until;
using testing_support::WsTestServer;

namespace {

// Text that does not parse becomes a default value, so a bad frame shows up as a failed comparison
// instead of a crash.
eng::Json parse_frame(std::string_view text) {
  auto v = eng::parse_json(text);
  return v ? std::move(*v) : eng::Json();
}

std::vector<eng::Json> parsed(const std::vector<std::string>& frames) {
  std::vector<eng::Json> out;
  for (const auto& f : frames) out.push_back(parse_frame(f));
  return out;
}

// The realtime channel with the services it drives, a WebSocket server for it and a REST
// server for the re-fetches its events trigger.
class WsClientTest : public ::testing::Test {
 protected:
  // The API and realtime clients were constructed with the services before this runs, when the
  // pointers were not yet set. They must all be filled in before a test opens the channel.
  void SetUp() override {
    translations_.set_entry("HUD_CODE_BLUE_BANNER", "tr", "KOD MAVİ!");
    config_.set_api_base_url(rest_.base_url());
    config_.ws_url = server_->url();
    services_.clock = &clock_;
    services_.config = &config_;
    services_.state = &state_;
    services_.translations = &translations_;
    services_.audio = &audio_;
    services_.api = &api_;
    services_.ws = &ws_;
    subs_ += ws_.connected.connect([this] { ++connected_; });
    subs_ += ws_.disconnected.connect([this] { ++disconnected_; });
  }

  // One frame. The frame time goes to the client's timers; with 0.0 the sockets are served but no
  // ping or retry comes closer.
  void step(double dt = 0.0) {
    ws_.update(dt);
    http_.poll();
  }
  // Steps with zero frame time, so however long the wait takes, the timers stay where the test
  // left them. The limit is in real seconds.
  bool pump(const std::function<bool()>& done, double seconds = 5.0) {
    return pump_until([&] { step(); }, done, seconds);
  }
  // Also waits for the first frame to reach the server. That is the authentication, so tests that
  // call this start with one received frame.
  void open(const std::string& token = "tok") {
    ws_.connect_with_token(token);
    ASSERT_TRUE(pump([&] { return ws_.is_ws_connected() && !server_->received().empty(); }));
  }

  eng::ManualClock clock_;
  eng::Translations translations_;
  game::GameConfig config_{nullptr, nullptr};
  game::GameState state_{clock_};
  game::AudioManager audio_{nullptr};
  testing_support::HttpTestServer rest_;
  eng::HttpClient http_;  // after the server: its kept-alive connections close first
  // Held by pointer so that a test can swap in a server with other options or bring one back on
  // the same port.
  std::unique_ptr<WsTestServer> server_ = std::make_unique<WsTestServer>();
  game::Services services_;
  game::ApiClient api_{services_, &http_, game::ApiSettings{.timeout_sec = 0.5}};
  game::WsClient ws_{services_};
  // Declared after the objects it listens to, so it is destroyed before them.
  eng::Connections subs_;
  int connected_ = 0;
  int disconnected_ = 0;
};

TEST_F(WsClientTest, OpensWithTheEncodedTokenAndAuthenticatesOnce) {
  open("t ok/+=ç");
  // In the URL the space becomes %20 and the ç its two UTF-8 bytes, %C3%A7. The authentication
  // frame below carries the same token unescaped.
  EXPECT_EQ(server_->targets(), std::vector<std::string>{"/ws?token=t%20ok%2F%2B%3D%C3%A7"});
  EXPECT_EQ(parsed(server_->received()), std::vector<eng::Json>{parse_frame(R"({"type":"auth","token":"t ok/+=ç"})")});
  EXPECT_EQ(connected_, 1);
  pump_for([&] { step(0.1); }, 0.05);
  EXPECT_EQ(server_->received().size(), 1u);
  EXPECT_EQ(connected_, 1);
}

TEST_F(WsClientTest, PingsEveryTwentySecondsOfFrameTimeAndSendsEventsWithTheirType) {
  ws_.send_event("early", eng::JsonObject{});  // not connected yet: dropped
  open();
  // The extra one is the authentication frame, which open() has already waited for.
  auto sent_after_auth = [&](std::size_t n) {
    return pump([&] { return server_->received().size() == n + 1; });
  };
  // 19.5 and 0.5 make the first 20 seconds, then 10, 9.75 and 0.25 the next. These binary
  // fractions add up without rounding, so each ping falls exactly on the last step, after the
  // events sent just before it.
  step(19.5);
  // The payload's own "type" must give way to the event name: the server sees "emote", not "old".
  ws_.send_event("emote", eng::JsonObject{{"id", 3}, {"type", "old"}});
  step(0.5);
  ASSERT_TRUE(sent_after_auth(2));
  step(10.0);
  step(9.75);
  ws_.send_chat("alliance", "Yardım!");
  // A payload that is not an object adds nothing, so the frame holds only its type.
  ws_.send_event("bare", eng::Json(eng::JsonArray{1}));
  step(0.25);
  ASSERT_TRUE(sent_after_auth(5));
  const auto frames = parsed(server_->received());
  const std::vector<eng::Json> expected = {
      parse_frame(R"({"type":"auth","token":"tok"})"),
      parse_frame(R"({"type":"emote","id":3})"),
      parse_frame(R"({"type":"ping"})"),
      parse_frame(R"({"type":"chat_send","channel":"alliance","text":"Yardım!"})"),
      parse_frame(R"({"type":"bare"})"),
      parse_frame(R"({"type":"ping"})"),
  };
  EXPECT_EQ(frames, expected);
}

TEST_F(WsClientTest, EveryEventTakesEffectInArrivalOrderAfterItsNotification) {
  std::vector<std::string> log;
  subs_ += ws_.event_received.connect([&](const std::string& type, const eng::Json& data) {
    // Holds even for the frames whose data is missing or is an array: listeners can look up keys
    // without checking first.
    EXPECT_TRUE(data.is_object());
    log.push_back("event " + type);
  });
  subs_ += state_.chat_message_received.connect(
      [&](const eng::Json& m) { log.push_back("chat " + eng::js::get_text(m, "id")); });
  subs_ += state_.code_blue_changed.connect([&](bool on) { log.push_back(on ? "code_blue on" : "code_blue off"); });
  subs_ += state_.toast_requested.connect(
      [&](const std::string& text, const std::string& kind) { log.push_back("toast " + kind + " " + text); });
  subs_ += state_.resources_changed.connect([&](const eng::Json&) { log.push_back("resources"); });
  subs_ += state_.state_updated.connect([&] { log.push_back("state_updated"); });
  // The listeners are already attached and the expected log has no entry for this call, so
  // switching off what is already off must stay silent.
  state_.set_code_blue(false);
  open();

  struct Case {
    std::string frame;
    std::vector<std::string> effects;
  };
  // A repeated active code blue raises the toast again but no second change, and one without
  // "active" counts as off. Alliance help falls back to "Ally" and 30 seconds, and 45.9 seconds is
  // cut to 45. An unknown type is still announced to listeners, while text that is not JSON, or
  // JSON that is not an object, has no effect at all.
  const std::vector<Case> cases = {
      {R"({"type":"chat_message","data":{"id":"c1","channel":"alliance","text":"Merhaba"}})",
       {"event chat_message", "chat c1"}},
      {R"({"type":"code_blue","data":{"active":true,"reason":"Breach"}})",
       {"event code_blue", "code_blue on", "toast alarm KOD MAVİ!"}},
      {R"({"type":"code_blue","data":{"active":true}})", {"event code_blue", "toast alarm KOD MAVİ!"}},
      {R"({"type":"code_blue","data":{}})", {"event code_blue", "code_blue off"}},
      {R"({"type":"march_update","data":{"march":{"id":"m1"}}})", {"event march_update"}},
      {R"({"type":"march_update","data":[{"march":1}]})", {"event march_update"}},
      {R"({"type":"rally_update","data":{}})", {"event rally_update"}},
      {R"({"type":"rally_update","data":{"rally":null}})", {"event rally_update"}},
      {R"({"type":"mail_new","data":{"unreadCount":7}})", {"event mail_new"}},
      {R"({"type":"mail_new"})", {"event mail_new"}},
      {R"({"type":"alliance_help","data":{}})", {"event alliance_help", "toast success Ally helped (-30s)"}},
      {R"({"type":"alliance_help","data":{"helperName":"Deniz","secondsReduced":45.9}})",
       {"event alliance_help", "toast success Deniz helped (-45s)"}},
      {R"({"type":"state_patch","data":{"resources":{"budget":12}}})",
       {"event state_patch", "resources", "state_updated"}},
      {R"({"type":"notification","data":{"text":"Sunucu bakımda","kind":"warning"}})",
       {"event notification", "toast warning Sunucu bakımda"}},
      {R"({"type":"notification","data":{"text":"Hi"}})", {"event notification", "toast info Hi"}},
      {R"({"type":"mystery","data":{"x":1}})", {"event mystery"}},
      {"not json", {}},
      {"[1,2]", {}},
      {R"("code_blue")", {}},
      {"42", {}},
      {R"({"type":"notification","data":{"text":"end"}})", {"event notification", "toast info end"}},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    // All frames go out before the client handles any, so the joined list also checks the order
    // from one frame to the next.
    server_->send(c.frame);
    expected.insert(expected.end(), c.effects.begin(), c.effects.end());
  }
  // Frames are handled in order, so the last one's toast means that all earlier ones have been
  // dealt with.
  ASSERT_TRUE(pump([&] { return !log.empty() && log.back() == "toast info end"; }));
  EXPECT_EQ(log, expected);

  EXPECT_EQ(eng::js::get_text(state_.chat_messages.at("alliance").as_array().back(), "text"), "Merhaba");
  EXPECT_EQ(state_.unread_mail_count, 8);  // 7, then one more without a count
  EXPECT_EQ(state_.get_resource("budget"), 12);
  EXPECT_EQ(audio_.next_player(), 2);  // the alarm sounded for both active events
  EXPECT_EQ(audio_.player_cue(0), "code_blue_alarm");
  EXPECT_EQ(audio_.player_cue(1), "code_blue_alarm");

  // The REST fetches finish later than the frames that caused them, so they need their own wait.
  ASSERT_TRUE(pump([&] { return rest_.request_count() == 4; }));
  std::vector<std::string> targets;
  for (const auto& r : rest_.requests()) targets.push_back(r.method + " " + r.target);
  // The requests may reach the server in any order, so they are sorted before the comparison.
  std::sort(targets.begin(), targets.end());
  EXPECT_EQ(targets, (std::vector<std::string>{"GET /api/v1/mail", "GET /api/v1/mail",
                                               "GET /api/v1/world/map?cx=20&cy=20&radius=25",
                                               "GET /api/v1/world/map?cx=20&cy=20&radius=25"}));
}

TEST_F(WsClientTest, AnUnreadCountAtTheTopOfTheRangeIsNotWrappedByTheNextMail) {
  std::vector<std::int64_t> counts;
  open();
  // 1e300 does not fit in 64 bits and must settle at the largest value. The next mail has no count
  // and would add one, which must not wrap round to a negative number.
  server_->send(R"({"type":"mail_new","data":{"unreadCount":1e300}})");
  server_->send(R"({"type":"mail_new","data":{}})");
  server_->send(R"({"type":"notification","data":{"text":"end"}})");
  // Attaching after the sends is early enough, because frames are handled only while the client is
  // pumped. The toast comes after both mails, so the count it records is the final one.
  subs_ += state_.toast_requested.connect(
      [&](const std::string&, const std::string&) { counts.push_back(state_.unread_mail_count); });
  ASSERT_TRUE(pump([&] { return !counts.empty(); }));
  EXPECT_EQ(counts.front(), std::numeric_limits<std::int64_t>::max());
}

TEST_F(WsClientTest, ReconnectsAtOnceThenBacksOffToThirtySecondsAndResetsWhenOpen) {
  server_->set_accepting(false);
  ws_.connect_with_token("tok");
  // The first attempt fails and the first retry follows at once.
  ASSERT_TRUE(pump([&] { return server_->attempts() == 2 && ws_.connection_state() == State::Closed; }));
  int attempts = 2;
  // Each wait is 1.8 times the last, from 2.0 to 3.6 to 6.48 and so on. After 20.9952 the next
  // would be about 37.8, which the ceiling turns into 30.
  for (const double wait : {2.0, 3.6, 6.48, 11.664, 20.9952, 30.0, 30.0}) {
    SCOPED_TRACE(wait);
    // Stops 0.01 s short of the deadline; the 0.02 s that follow carry it just past.
    ws_.update(wait - 0.01);
    EXPECT_EQ(ws_.connection_state(), State::Closed);  // not yet
    ws_.update(0.02);
    EXPECT_EQ(ws_.connection_state(), State::Connecting);
    ++attempts;
    ASSERT_TRUE(pump([&] { return server_->attempts() == attempts && ws_.connection_state() == State::Closed; }));
  }
  EXPECT_EQ(connected_, 0);
  EXPECT_EQ(disconnected_, 0);  // never open, so never "lost"

  // The server accepts again: the next attempt, 30 s later, opens and authenticates.
  server_->set_accepting(true);
  ws_.update(30.0);
  ASSERT_TRUE(pump([&] { return ws_.is_ws_connected() && !server_->received().empty(); }));
  EXPECT_EQ(connected_, 1);
  // Opening alone does not reset the back-off; the connection has to last this long first. Without
  // this step the next waits would go on from 30 s.
  step(game::WS_STABLE_SEC);  // it stays up: the channel works again

  // Lost again: a retry at once, then the reset back-off of 2 s.
  const int port = server_->port();
  // Frees the port before the replacement is built, since the old server object still exists while
  // the new one is being constructed.
  server_->stop();
  ASSERT_TRUE(pump([&] { return disconnected_ == 1; }));
  // The first retry starts in the same update that reports the loss, without any frame time
  // passing.
  EXPECT_EQ(ws_.connection_state(), State::Connecting);
  ASSERT_TRUE(pump([&] { return ws_.connection_state() == State::Closed; }));
  ws_.update(1.99);
  EXPECT_EQ(ws_.connection_state(), State::Closed);

  // The server comes back on the same port and the 2 s retry finds it.
  server_ = std::make_unique<WsTestServer>(testing_support::WsTestServerOptions{.port = port});
  // 1.99 and 0.02 make 2.01 s, just past the reset wait.
  ws_.update(0.02);
  EXPECT_EQ(ws_.connection_state(), State::Connecting);
  ASSERT_TRUE(pump([&] { return ws_.is_ws_connected() && !server_->received().empty(); }));
  EXPECT_EQ(parse_frame(server_->received().front()), parse_frame(R"({"type":"auth","token":"tok"})"));
  EXPECT_EQ(connected_, 2);
}

TEST_F(WsClientTest, MessagesThatCameWithTheHangUpAreHandledBeforeTheLoss) {
  server_ = std::make_unique<WsTestServer>(testing_support::WsTestServerOptions{
      .greeting = {R"({"type":"notification","data":{"text":"bir"}})",
                   R"({"type":"chat_message","data":{"id":"c9","channel":"global","text":"iki"}})",
                   R"({"type":"notification","data":{"text":"üç"}})"},
      .hang_up = true});
  // The setup stored the first server's address, so it has to be set again after the swap.
  config_.ws_url = server_->url();
  std::vector<std::string> log;
  subs_ += ws_.connected.connect([&] { log.push_back("connected"); });
  subs_ += ws_.disconnected.connect([&] { log.push_back("disconnected"); });
  subs_ += ws_.event_received.connect([&](const std::string& type, const eng::Json&) { log.push_back(type); });
  ws_.connect_with_token("tok");
  ASSERT_TRUE(pump([&] { return disconnected_ == 1; }));
  // The close may be noticed together with the frames, yet they must be delivered first or the
  // last messages would be lost.
  EXPECT_EQ(log, (std::vector<std::string>{"connected", "notification", "chat_message", "notification",
                                           "disconnected"}));
  EXPECT_EQ(eng::js::get_text(state_.chat_messages.at("global").as_array().back(), "text"), "iki");
}

TEST_F(WsClientTest, AServerThatHangsUpAtOnceIsRedialledOnTheGrowingScheduleNotEveryFrame) {
  server_ = std::make_unique<WsTestServer>(testing_support::WsTestServerOptions{.hang_up = true});
  config_.ws_url = server_->url();
  ws_.connect_with_token("tok");
  // Each connection opens and is dropped; the first loss is retried at once, the next
  // ones wait 2.0, 3.6, 6.48 s... as if the connection had never opened.
  ASSERT_TRUE(pump([&] { return disconnected_ == 2 && ws_.connection_state() == State::Closed; }));
  // The first connection and the retry that followed it at once.
  int attempts = 2;
  for (const double wait : {2.0, 3.6, 6.48, 11.664}) {
    SCOPED_TRACE(wait);
    // Many frames pass here in real time but none in frame time, so a dial now would mean that the
    // wait is being skipped.
    pump_for([&] { step(0.0); }, 0.05);
    EXPECT_EQ(server_->attempts(), attempts) << "redialled without waiting";
    ws_.update(wait - 0.01);
    EXPECT_EQ(ws_.connection_state(), State::Closed);
    ws_.update(0.02);
    ++attempts;
    // Every dial opens and is then lost, so the losses keep pace with the attempts, unlike with a
    // server that refuses.
    ASSERT_TRUE(pump([&] { return disconnected_ == attempts && ws_.connection_state() == State::Closed; }));
  }
  EXPECT_EQ(connected_, attempts);
}

TEST_F(WsClientTest, AComebackAfterAnOutageFetchesTheStateOnce) {
  auto state_fetches = [&] {
    std::size_t n = 0;
    for (const auto& r : rest_.requests()) n += r.target == "/api/v1/state";
    return n;
  };
  open();
  // Leaves a little real time for an unwanted fetch to arrive before the count is checked.
  pump_for([&] { step(); }, 0.05);
  EXPECT_EQ(state_fetches(), 0u) << "the first connection follows a sign-in, which fetched already";

  const int port = server_->port();
  server_->stop();
  ASSERT_TRUE(pump([&] { return disconnected_ == 1; }));
  server_ = std::make_unique<WsTestServer>(testing_support::WsTestServerOptions{.port = port});
  ASSERT_TRUE(pump([&] {
    // The pump itself steps with zero time, so the condition has to move the clock for the retry
    // to come due.
    step(1.0);  // through the back-off
    return ws_.is_ws_connected();
  }));
  ASSERT_TRUE(pump([&] { return state_fetches() == 1; }));
  // Keeps pumping after the first fetch, so that a second one would be seen.
  pump_for([&] { step(); }, 0.1);
  EXPECT_EQ(state_fetches(), 1u);
  EXPECT_EQ(connected_, 2);
}

TEST_F(WsClientTest, AfterDisconnectNothingIsSentOrRetried) {
  open();
  ws_.disconnect_ws();
  EXPECT_FALSE(ws_.is_ws_connected());
  ASSERT_TRUE(pump([&] { return server_->open_connections() == 0; }));  // closed politely
  ws_.send_chat("global", "anyone?");
  ws_.send_event("emote", eng::JsonObject{});
  // 200 seconds of frame time, well past the 20 s ping and the longest retry wait of 30 s.
  for (int i = 0; i < 5; ++i) step(40.0);
  pump_for([&] { step(); }, 0.1);
  EXPECT_EQ(server_->attempts(), 1);
  EXPECT_EQ(server_->received().size(), 1u);  // the auth frame only
  EXPECT_EQ(ws_.connection_state(), State::Closed);
  // The signal reports a connection that was lost, not one closed on request.
  EXPECT_EQ(disconnected_, 0);
}

TEST_F(WsClientTest, OfflineModeHoldsTheChannelUntilItIsCleared) {
  config_.offline_mode = true;
  ws_.connect_with_token("tok");
  // Two minutes of frame time, enough for any retry to come due, must not lead to a single
  // attempt.
  for (int i = 0; i < 3; ++i) step(40.0);
  pump_for([&] { step(); }, 0.1);
  EXPECT_EQ(server_->attempts(), 0);
  EXPECT_EQ(ws_.connection_state(), State::Closed);

  config_.offline_mode = false;  // still wanted: the next frame connects
  ASSERT_TRUE(pump([&] { return ws_.is_ws_connected() && !server_->received().empty(); }));
  EXPECT_EQ(server_->attempts(), 1);
}

TEST_F(WsClientTest, WithoutATokenNoAttemptIsMade) {
  // An empty token counts as not signed in, so the client stays idle whatever time passes.
  ws_.connect_with_token("");
  for (int i = 0; i < 3; ++i) step(40.0);
  pump_for([&] { step(); }, 0.1);
  EXPECT_EQ(server_->attempts(), 0);
}

}  // namespace
