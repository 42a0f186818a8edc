// Failed actions: which of them play locally instead (and only those), what the caller
// hears, and the order of the local result's notifications.

#include "game/core/WsClient.hpp"
#include "tests/game/core/ApiActionsFixture.hpp"
#include "tests/support/WsTestServer.hpp"

#include <string>
#include <vector>

using testing_support::ApiActionsTest;
using game::ApiCallback;
using game::ApiClient;
namespace js = eng::js;
using V = std::vector<std::string>;

namespace {

// One row per client action, with the arguments bound inside the lambda so that a single loop can
// drive actions of different signatures. A row states the whole expectation about the store: the
// loop compares for equality, so a false row fails when something starts to play locally, just as
// a true row fails when nothing does.
struct FailCase {
  // Shown in failure traces, and also compared with "pull_gacha" in the test body to pick out the
  // one action with a different outcome, so renaming that row breaks its expectations.
  const char* name;
  std::function<void(ApiClient&, ApiCallback)> call;
  bool changes_store;  // without a verdict, a local stand-in (or the local code blue change) runs
};

// Parsed on each call, inside a running test, so that a broken literal is reported by the
// expectation in parse() under the name of the current row.
eng::Json march() { return testing_support::parse(R"({"type":"pve","targetId":"inc_outbreak_1"})"); }

// An action without a row here is not covered by the three failure modes. A true row needs
// arguments that local play accepts on the freshly loaded demonstration store, since the check
// wants a visible difference: collect_building on b_hq_1, for example, adds 2400 to the budget.
// suppress_code_blue is marked false although it does act locally once an alarm is running, as
// CodeBlueWithoutAServerStillRaisesTheAlarm shows; on the fresh store it leaves no difference.
const FailCase FAIL_CASES[] = {
    {"build_building", [](ApiClient& a, ApiCallback cb) { a.build_building("helipad", 3, 3, 0, cb); }, true},
    {"move_building", [](ApiClient& a, ApiCallback cb) { a.move_building("b_hq_1", 1, 1, 0, cb); }, false},
    {"upgrade_building", [](ApiClient& a, ApiCallback cb) { a.upgrade_building("b_hq_1", cb); }, true},
    {"collect_building", [](ApiClient& a, ApiCallback cb) { a.collect_building("b_hq_1", cb); }, true},
    {"speedup_building", [](ApiClient& a, ApiCallback cb) { a.speedup_building("b_er_1", "speedup_5m", false, cb); },
     false},
    {"place_room", [](ApiClient& a, ApiCallback cb) { a.place_room("icu", 6, 6, 0, 1, cb); }, true},
    {"move_room", [](ApiClient& a, ApiCallback cb) { a.move_room("r_icu_1", 6, 6, 0, 1, cb); }, false},
    {"upgrade_room", [](ApiClient& a, ApiCallback cb) { a.upgrade_room("r_icu_1", cb); }, false},
    {"speedup_room", [](ApiClient& a, ApiCallback cb) { a.speedup_room("r_icu_1", "speedup_5m", false, cb); }, false},
    {"admit_patient", [](ApiClient& a, ApiCallback cb) { a.admit_patient(cb); }, true},
    {"classify_patient", [](ApiClient& a, ApiCallback cb) { a.classify_patient("qp_1", 3, cb); }, false},
    {"claim_grant", [](ApiClient& a, ApiCallback cb) { a.claim_grant(cb); }, true},
    {"maintain_quarantine", [](ApiClient& a, ApiCallback cb) { a.maintain_quarantine("sanitize", cb); }, true},
    {"trigger_code_blue", [](ApiClient& a, ApiCallback cb) { a.trigger_code_blue("Sızıntı", cb); }, true},
    {"suppress_code_blue", [](ApiClient& a, ApiCallback cb) { a.suppress_code_blue("hero_chief", cb); }, false},
    {"fetch_triage", [](ApiClient& a, ApiCallback cb) { a.fetch_triage(cb); }, false},
    {"resolve_triage", [](ApiClient& a, ApiCallback cb) { a.resolve_triage("tc_1", "c1", cb); }, true},
    {"upgrade_hero", [](ApiClient& a, ApiCallback cb) { a.upgrade_hero("hero_chief", "level", cb); }, true},
    {"pull_gacha", [](ApiClient& a, ApiCallback cb) { a.pull_gacha(10, true, cb); }, true},
    {"train_units", [](ApiClient& a, ApiCallback cb) { a.train_units("t1_paramedic", 5, cb); }, true},
    {"heal_wounded", [](ApiClient& a, ApiCallback cb) { a.heal_wounded(eng::JsonObject{{"paramedic", 3}}, cb); }, true},
    {"speedup_units", [](ApiClient& a, ApiCallback cb) { a.speedup_units("tr_1", "training", "speedup_5m", cb); },
     false},
    {"start_research", [](ApiClient& a, ApiCallback cb) { a.start_research("clin_icu_1", cb); }, true},
    {"speedup_research", [](ApiClient& a, ApiCallback cb) { a.speedup_research("clin_icu_1", "speedup_5m", cb); },
     false},
    {"fetch_world_map", [](ApiClient& a, ApiCallback cb) { a.fetch_world_map(20, 20, 25, cb); }, false},
    {"scout_node", [](ApiClient& a, ApiCallback cb) { a.scout_node("boss_pandemic", cb); }, false},
    {"dispatch_march", [](ApiClient& a, ApiCallback cb) { a.dispatch_march(march(), cb); }, true},
    {"create_rally", [](ApiClient& a, ApiCallback cb) { a.create_rally("boss_pandemic", march(), cb); }, false},
    {"join_rally", [](ApiClient& a, ApiCallback cb) { a.join_rally("rally_1", march(), cb); }, false},
    {"fetch_alliances", [](ApiClient& a, ApiCallback cb) { a.fetch_alliances(cb); }, false},
    {"fetch_alliance_members", [](ApiClient& a, ApiCallback cb) { a.fetch_alliance_members(cb); }, false},
    {"create_alliance", [](ApiClient& a, ApiCallback cb) { a.create_alliance("Yeni", "YNI", "", cb); }, false},
    {"join_alliance", [](ApiClient& a, ApiCallback cb) { a.join_alliance("a_ege_1", cb); }, false},
    {"leave_alliance", [](ApiClient& a, ApiCallback cb) { a.leave_alliance(cb); }, false},
    {"send_alliance_help", [](ApiClient& a, ApiCallback cb) { a.send_alliance_help("assist", {}, cb); }, false},
    {"donate_alliance", [](ApiClient& a, ApiCallback cb) { a.donate_alliance("budget", 100, cb); }, false},
    {"fetch_chat", [](ApiClient& a, ApiCallback cb) { a.fetch_chat("global", cb); }, false},
    {"send_chat", [](ApiClient& a, ApiCallback cb) { a.send_chat("global", "Selam", cb); }, true},
    {"fetch_mail", [](ApiClient& a, ApiCallback cb) { a.fetch_mail(cb); }, false},
    {"claim_mail", [](ApiClient& a, ApiCallback cb) { a.claim_mail("mail_2", cb); }, true},
    {"claim_all_mail", [](ApiClient& a, ApiCallback cb) { a.claim_all_mail(cb); }, true},
    {"claim_quest", [](ApiClient& a, ApiCallback cb) { a.claim_quest("q_ch_1", cb); }, true},
    {"fetch_shop", [](ApiClient& a, ApiCallback cb) { a.fetch_shop(cb); }, false},
    {"buy_shop_item", [](ApiClient& a, ApiCallback cb) { a.buy_shop_item("shop_speedup_5m", 1, cb); }, false},
    {"use_bag_item", [](ApiClient& a, ApiCallback cb) { a.use_bag_item("speedup_5m", 1, cb); }, false},
    {"fetch_leaderboards", [](ApiClient& a, ApiCallback cb) { a.fetch_leaderboards("players", cb); }, false},
};

// The ways an action can fail, split by whether the server gave a verdict. OfflineFlag sends no
// request, Unreachable sends one that gets no reply, and Refused gets a 409 with a message. Only
// Refused forbids local play.
enum class Failure { OfflineFlag, Refused, Unreachable };

}  // namespace

// googletest builds a new fixture for each parameter, so the offline flag, the canned answer or
// the base address set for one failure mode cannot leak into the next.
class ApiActionsFailTest : public ApiActionsTest, public ::testing::WithParamInterface<Failure> {};

// Runs the whole table under one failure mode. For each row the store is reloaded and dumped to
// text, the action is called, and the text is compared again after the callback. With
// build_building, changes_store is true, so the texts must differ under OfflineFlag and
// Unreachable and must be equal under Refused.
TEST_P(ApiActionsFailTest, OnlyActionsWithALocalStandInChangeTheStore) {
  const Failure failure = GetParam();
  std::string expected_error;
  // The failure is set up once and has to hold for every row of the loop below. The expected error
  // has a different source in each mode: a fixed word for the flag, the message in the server's
  // JSON body for a refusal, and a fixed sentence when no reply comes.
  switch (failure) {
    case Failure::OfflineFlag:
      config.offline_mode = true;
      expected_error = "offline";
      break;
    case Failure::Refused:
      // The caller must hear the text under error.message, not the status code. The status is
      // reported only when the body has no message, as in the "HTTP 503" test further down.
      server.answer(409, R"({"error":{"message":"Yetersiz bütçe"}})");
      expected_error = "Yetersiz bütçe";
      break;
    case Failure::Unreachable:
      // Pointing the client at a port without a listener makes the connection itself fail, which
      // is a different path from a server that answers with an error.
      config.set_api_base_url("http://127.0.0.1:" + std::to_string(testing_support::closed_port()));
      expected_error = "Server unreachable";
      break;
  }
  for (const auto& c : FAIL_CASES) {
    SCOPED_TRACE(c.name);
    // Reloaded for each row because earlier rows may have played locally. Without it, resources
    // spent or rewards claimed by one row could stop a later row from changing anything.
    state.load_offline_demo_state();
    const std::string before = testing_support::store_text(state);
    // A new empty optional for each row, so that the result of the previous action cannot be
    // mistaken for this one.
    std::optional<testing_support::Result> result;
    c.call(*api, capture(result));
    if (failure == Failure::OfflineFlag) {
      // Nothing polls the HTTP client on this path, so the check passes only if the callback ran
      // inside the call itself.
      ASSERT_TRUE(result.has_value()) << "offline answers before the call returns";
    } else {
      // A network result is delivered only while http.poll() is being called. The ASSERT also
      // protects the dereferences below, which need a filled result.
      ASSERT_TRUE(testing_support::pump_until([this] { http.poll(); }, [&] { return result.has_value(); }));
    }
    // A refusal is the server's word: nothing plays locally.
    EXPECT_EQ(testing_support::store_text(state) != before, c.changes_store && failure != Failure::Refused);
    // A draw played locally is handed to the caller as a success, with ok true and "offline" as
    // the error, whatever stopped the server. Under Unreachable, pull_gacha therefore reports
    // "offline" while build_building reports "Server unreachable". A refused draw fails like the
    // other actions.
    const bool draw = std::string(c.name) == "pull_gacha" && failure != Failure::Refused;
    EXPECT_EQ(result->ok, draw) << "a failed draw alone reports success";
    EXPECT_EQ(result->error, draw ? "offline" : expected_error);
    if (failure == Failure::OfflineFlag && !draw) {
      // The draw is left out because its answer carries the drawn results instead of this marker.
      EXPECT_EQ(result->answer, testing_support::parse(R"({"offline":true})"));
    }
  }
  if (failure == Failure::OfflineFlag) {
    // Counted after the whole table, so one request from any row is enough to fail it.
    EXPECT_EQ(server.request_count(), 0u);
  }
}

// Runs the table once per failure mode, with the mode's name as the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Failures, ApiActionsFailTest,
                         ::testing::Values(Failure::OfflineFlag, Failure::Refused, Failure::Unreachable),
                         [](const auto& param_info) {
                           // googletest needs these suffixes to be unique and made of letters,
                           // digits and underscores. A new enumerator needs a case here as well as
                           // an entry in the Values list above.
                           switch (param_info.param) {
                             case Failure::OfflineFlag: return std::string("OfflineFlag");
                             case Failure::Refused: return std::string("Refused");
                             case Failure::Unreachable: return std::string("Unreachable");
                           }
                           // Not reached for the listed enumerators; it gives the lambda a return
                           // value on every path.
                           return std::string();
                         });

// The callback still reports failure although the store was credited: ok tells whether the server
// confirmed the action, not whether something happened locally. The log also fixes the order of
// store signals, toast, sound and finally the callback.
TEST_F(ApiActionsTest, AFailedCollectionCollectsLocallyOnce) {
  config.offline_mode = true;
  auto first = run([&](ApiCallback cb) { api->collect_building("b_hq_1", cb); });
  // The demonstration budget of 148500 plus the 2400 waiting in the building gives 150900.
  EXPECT_EQ(state.get_resource("budget"), 148500 + 2400);
  EXPECT_EQ(log(), (V{"resources_changed", "buildings_changed", "toast:tr:TOAST_COLLECTED:success", "sound:collect",
                      "callback:fail"}));
  rec.clear();
  run([&](ApiCallback cb) { api->collect_building("b_hq_1", cb); });
  // The first collection emptied the building, so the budget stays at 150900. A second credit
  // would make it 153300.
  EXPECT_EQ(state.get_resource("budget"), 148500 + 2400);
  EXPECT_EQ(log(), (V{"callback:fail"})) << "nothing to collect: no toast";
}

// A refusal reaches both the caller's callback and the request_failed signal, and leaves no trace
// in the store or in its notifications.
TEST_F(ApiActionsTest, ARefusedUpgradeChangesNothingAndReportsTheServersMessage) {
  server.answer(400, R"({"error":{"message":"Yetersiz bütçe"}})");
  std::vector<std::string> failed;
  // The handler writes to the vector by reference. The vector is declared before the connection,
  // so it is destroyed after it.
  eng::Connection c = api->request_failed.connect(
      [&](const std::string& endpoint, const std::string& error) { failed.push_back(endpoint + " " + error); });
  const auto result = run([&](ApiCallback cb) { api->upgrade_building("b_hq_1", cb); });
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, "Yetersiz bütçe");
  EXPECT_EQ(js::get_int(state.buildings.get_array()[0], "level"), 5);
  // The signal names the endpoint without the "/api/v1" prefix that appears on the wire.
  EXPECT_EQ(failed, (V{"/buildings/b_hq_1/upgrade Yetersiz bütçe"}));
  EXPECT_EQ(log(), (V{"callback:fail"}));
}

// Offline, claiming is answered inside the call, so capture() is used directly without polling.
TEST_F(ApiActionsTest, AGrantClaimedOfflineIsAddedOnce) {
  config.offline_mode = true;
  std::optional<testing_support::Result> result;
  api->claim_grant(capture(result));
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->ok);
  EXPECT_EQ(result->answer, testing_support::parse(R"({"offline":true})"));
  EXPECT_EQ(result->error, "offline");
  EXPECT_EQ(state.get_resource("budget"), 148500 + 9500);
  result.reset();
  api->claim_grant(capture(result));
  // The budget stays at 158000 after the second claim. Crediting the grant again would give
  // 167500.
  EXPECT_EQ(state.get_resource("budget"), 148500 + 9500);
}

// Follows the one action whose local result counts as a success, here after a failed connection
// instead of the offline flag. The error text still says "offline", which is how a caller can tell
// a local draw from one made by the server.
TEST_F(ApiActionsTest, ADrawWithoutAServerIsALocalSuccess) {
  config.set_api_base_url("http://127.0.0.1:" + std::to_string(testing_support::closed_port()));
  const auto result = run([&](ApiCallback cb) { api->pull_gacha(10, true, cb); });
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.error, "offline");
  EXPECT_EQ(js::find_array(result.answer, "results")->size(), 10u);
  // The counter in the answer must equal the one left in the store, because a caller may show
  // either of them. The heroes_changed line in the log carries the same number.
  EXPECT_EQ(js::get_int(*js::find(result.answer, "gacha"), "pityCounter"), state.gacha_pity);
  EXPECT_EQ(log(), (V{"heroes_changed:" + std::to_string(state.gacha_pity), "sound:gacha_reveal", "callback:ok"}));
}

// Marks the border between a refusal and a broken server. A 400 or 409 stops local play, but a 500
// counts as no verdict, so the march sets out locally even though a reply did arrive.
TEST_F(ApiActionsTest, AFailedMarchLeavesLocallyAfterTheSirenAndToast) {
  server.answer(500, "");
  const auto before = state.marches.get_array().size();
  const auto result = run([&](ApiCallback cb) {
    api->dispatch_march(testing_support::parse(R"({"type":"pve","targetId":"nowhere_7"})"), cb);
  });
  // The reply has an empty body, so the error is built from the status code.
  EXPECT_EQ(result.error, "HTTP 500");
  ASSERT_EQ(state.marches.get_array().size(), before + 1);
  EXPECT_EQ(js::get_text(state.marches.get_array().back(), "targetName"), "nowhere_7");
  // The payload gives only a type and a target id. The id then doubles as the display name, and
  // to_x is 20.
  EXPECT_EQ(js::get_real(state.marches.get_array().back(), "to_x"), 20);
  EXPECT_EQ(log(), (V{"sound:siren_short", "toast:tr:TOAST_MARCH_SENT:success", "marches_updated", "callback:fail"}));
  // Polling goes on for another 50 ms so that a late follow-up would have time to arrive. The
  // single request counted below is the march itself; a successful march would be followed by a
  // world map request.
  testing_support::pump_for([this] { http.poll(); }, 0.05);
  EXPECT_EQ(server.request_count(), 1u) << "no world map fetch after a failure";
}

// Walks through an alarm from trigger to suppression with no server. Both steps change the store
// and play their sound, yet both callbacks report failure because no server confirmed them. The
// store signals come before the sound in each step, so a listener that reacts to the sound already
// finds the new state.
TEST_F(ApiActionsTest, CodeBlueWithoutAServerStillRaisesTheAlarm) {
  config.offline_mode = true;
  run([&](ApiCallback cb) { api->trigger_code_blue("Containment breach in Isolation Ward", cb); });
  EXPECT_TRUE(state.code_blue_active);
  EXPECT_EQ(js::get_text(state.quarantine, "codeBlueReason"), "Containment breach in Isolation Ward");
  EXPECT_EQ(log(), (V{"code_blue_changed:1", "quarantine_changed", "sound:code_blue_alarm", "callback:fail"}));
  rec.clear();
  // Works here because the trigger above left an alarm running.
  run([&](ApiCallback cb) { api->suppress_code_blue("hero_chief", cb); });
  EXPECT_FALSE(state.code_blue_active);
  EXPECT_EQ(log(), (V{"code_blue_changed:0", "quarantine_changed", "sound:victory",
                      "toast:tr:TOAST_CODE_BLUE_SUPPRESSED:success", "callback:fail"}));
}

// Claiming everything offline plays as a series of single claims: each credited record sends its
// own resource signal, mail signal and sound, while the caller hears back once, after the last
// one.
TEST_F(ApiActionsTest, ClaimingAllMailOfflineClaimsEachRecordInOrder) {
  config.offline_mode = true;
  run([&](ApiCallback cb) { api->claim_all_mail(cb); });
  // Two rewards are added to the budget: 148500 + 15000 + 6200 = 169700. Research points go from
  // 21400 to 21800.
  EXPECT_EQ(state.get_resource("budget"), 148500 + 15000 + 6200);
  EXPECT_EQ(state.get_resource("research"), 21400 + 400);
  for (const auto& m : state.mail.get_array()) EXPECT_TRUE(js::get_flag(m, "claimed")) << m;
  EXPECT_EQ(log(), (V{"resources_changed", "mail_updated", "sound:collect", "resources_changed", "mail_updated",
                      "sound:collect", "callback:fail"}));
}

TEST_F(ApiActionsTest, ALeaveThatFailsKeepsTheAlliance) {
  server.answer(503, "");
  const eng::Json before = state.alliance;
  const auto result = run([&](ApiCallback cb) { api->leave_alliance(cb); });
  EXPECT_EQ(result.error, "HTTP 503");
  EXPECT_EQ(state.alliance, before);
  EXPECT_EQ(log(), (V{"callback:fail"}));
}

TEST_F(ApiActionsTest, ChatThatCannotBeSentIsFiledLocally) {
  config.offline_mode = true;
  // Read before the call to predict the id of the new message. It still matches afterwards because
  // the fixture runs on a manual clock that this test does not move.
  const std::int64_t t = state.now_ms();
  run([&](ApiCallback cb) { api->send_chat("alliance", "Yardım edin", cb); });
  const auto& list = *js::find_array(state.chat_messages, "alliance");
  // One message from the demonstration store plus the new one, which is appended at the end.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(js::get_text(list.back(), "id"), "local_" + std::to_string(t));
  EXPECT_EQ(js::get_text(list.back(), "text"), "Yardım edin");
  EXPECT_EQ(log(), (V{"chat_message_received:local_" + std::to_string(t), "callback:fail"}));
}

// With an open realtime connection, chat takes that route alone. Without one the same call becomes
// a POST to the chat endpoint, so the test has to wait until the socket is connected before it
// sends.
TEST_F(ApiActionsTest, ChatGoesOverTheOpenRealtimeChannelAlone) {
  testing_support::WsTestServer ws_server;
  // Set before connecting, since the client gets the server's address from the configuration and
  // not from the connect call.
  config.ws_url = ws_server.url();
  game::WsClient ws(services);
  services.ws = &ws;
  ws.connect_with_token(testing_support::TOKEN);
  // The socket makes progress only inside update(), so the loop has to keep calling it, here with
  // steps of 16 ms.
  ASSERT_TRUE(testing_support::pump_until([&] { ws.update(0.016); }, [&] { return ws.is_ws_connected(); }));

  const std::string before = testing_support::store_text(state);
  std::optional<testing_support::Result> result;
  api->send_chat("global", "Merhaba", capture(result));
  // Neither client has been updated or polled since the send, so success means that the message
  // was handed to the socket, not that the server has confirmed it. The answer is an empty object
  // for that reason.
  ASSERT_TRUE(result.has_value()) << "answered at once";
  EXPECT_TRUE(result->ok);
  EXPECT_TRUE(result->answer.get_object().empty());
  EXPECT_TRUE(result->error.empty());

  // At least one other frame goes out before the chat message, so the test waits for two and
  // inspects the last.
  ASSERT_TRUE(testing_support::pump_until([&] { ws.update(0.016); }, [&] { return ws_server.received().size() >= 2; }));
  const auto frame = testing_support::parse(ws_server.received().back());
  EXPECT_EQ(js::get_text(frame, "type"), "chat_send");
  EXPECT_EQ(js::get_text(frame, "channel"), "global");
  EXPECT_EQ(js::get_text(frame, "text"), "Merhaba");
  testing_support::pump_for([this] { http.poll(); }, 0.05);
  EXPECT_EQ(server.request_count(), 0u) << "no REST request";
  EXPECT_EQ(testing_support::store_text(state), before) << "nothing filed locally";
}

// Takes the store and the audio away from the client after it was built, so the client has to
// check for them at the time of each call. The fixture's state object still exists and can be
// dumped to show that it was left alone.
TEST_F(ApiActionsTest, WithoutAStoreFailuresAreOnlyReported) {
  config.offline_mode = true;
  services.state = nullptr;
  services.audio = nullptr;
  const std::string before = testing_support::store_text(state);
  std::optional<testing_support::Result> draw;
  api->pull_gacha(10, true, capture(draw));
  ASSERT_TRUE(draw.has_value());
  // In the other tests an offline draw succeeds; with no store to hold its outcome it becomes an
  // ordinary failure.
  EXPECT_FALSE(draw->ok) << "no local draw without a store";
  EXPECT_EQ(draw->error, "offline");
  std::optional<testing_support::Result> collect;
  api->collect_building("b_hq_1", capture(collect));
  ASSERT_TRUE(collect.has_value());
  EXPECT_FALSE(collect->ok);
  EXPECT_EQ(testing_support::store_text(state), before);
}

TEST_F(ApiActionsTest, AllianceHelpThanksOnlyWhenTheServerTookIt) {
  // The rows share one fixture and their settings pile up, so their order matters. The offline row
  // comes last because its flag stays on and would hide the rows after it.
  struct Case {
    const char* name;
    std::function<void()> prepare;
    V log;
  };
  // Shows how an error becomes a toast. A message from the server is shown as it is, and a reply
  // without one shows its status, "HTTP 409". The two conditions found by the client itself are
  // put into sentences: "Server unreachable" becomes "The server cannot be reached." and "offline"
  // becomes "You are playing offline."
  const Case cases[] = {
      {"refused", [&] { server.answer(409, R"({"error":{"message":"Yardım zaten gönderildi"}})"); },
       {"toast:Yardım zaten gönderildi:error", "sound:error", "callback:fail"}},
      {"refused without a message", [&] { server.answer(409, ""); }, {"toast:HTTP 409:error", "sound:error", "callback:fail"}},
      {"server down",
       [&] { config.set_api_base_url("http://127.0.0.1:" + std::to_string(testing_support::closed_port())); },
       {"toast:The server cannot be reached.:error", "sound:error", "callback:fail"}},
      {"offline", [&] { config.offline_mode = true; }, {"toast:You are playing offline.:error", "sound:error", "callback:fail"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    // Empties the log so that each row is compared with its own lines only.
    rec.clear();
    run([&](ApiCallback cb) { api->send_alliance_help("assist", {}, cb); });
    EXPECT_EQ(log(), c.log);
  }
}

// Covers both ways a malformed list can turn up: already in the store, and in a reply from the
// server.
TEST_F(ApiActionsTest, TheMailListIsReadAsAListWhateverItHolds) {
  config.offline_mode = true;
  // An object where a list is expected. Claiming must get through it and leave an array behind, so
  // that later readers can iterate.
  state.mail = testing_support::parse(R"({"not":"a list"})");
  run([&](ApiCallback cb) { api->claim_all_mail(cb); });
  EXPECT_TRUE(state.mail.is_array());

  config.offline_mode = false;
  // Five entries, of which 7, "x" and null are not objects and are dropped. The two records keep
  // their order, so m2 ends up at index 1.
  server.answer(200, R"({"mail":[{"id":"m1"},7,"x",null,{"id":"m2"}]})");
  run([&](ApiCallback cb) { api->fetch_mail(cb); });
  ASSERT_EQ(state.mail.get_array().size(), 2u);
  EXPECT_EQ(js::get_text(state.mail.get_array()[1], "id"), "m2");
}
