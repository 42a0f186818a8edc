// How successful answers reach the store, and in which order notifications, toasts, cues
// and the caller's callback come.

#include "tests/game/core/ApiActionsFixture.hpp"

#include <string>
#include <vector>

using testing_support::ApiActionsTest;
using game::ApiCallback;
using game::ApiClient;
using game::GameState;
namespace js = eng::js;
using V = std::vector<std::string>;

namespace {

// One row of the table: an action, the server's answer to it, and what must follow. The test
// resets the store, runs prepare, clears the recording, performs call against a server that
// replies with answer, then compares the recording with log and finally runs check.
struct AnswerCase {
  const char* name;
  // Runs after the demo state is loaded and before the recording is cleared, so notifications it
  // causes are not part of log. Used to raise code blue before it is suppressed.
  std::function<void(GameState&)> prepare;  // may be empty
  // Starts the action under test and must hand on the callback it is given, whose call appears in
  // the log as "callback:ok".
  std::function<void(ApiClient&, ApiCallback)> call;
  // Sent for requests other than the three follow-up reads that the handler singles out, so it
  // also serves actions that are themselves reads, such as fetching triage.
  const char* answer;                        // 200 with this body
  // The complete sequence in order; an additional, missing or swapped entry fails the case.
  V log;
  // Looks at the store after the log was compared; null when the log says enough.
  std::function<void(const GameState&)> check;
};

// Starting values such as a budget of 148500 or 180 paramedics come from the demo state. Several
// actions appear twice, with and without data in the answer, because the outcome differs. A grant
// or a maintenance without a ward is applied locally, whereas training, triage and mail change
// nothing locally after a success. Order matters most in suppressing code blue: the local change
// clears the alarm first (code_blue_changed:0), then the server's ward, still alarmed, raises it
// again (code_blue_changed:1), and the callback comes last.
const AnswerCase ANSWER_CASES[] = {
    {"collect: toast and cue, the envelope's resources first", nullptr,
     [](ApiClient& a, ApiCallback cb) { a.collect_building("b_hq_1", cb); }, R"({"resources":{"budget":150900}})",
     {"resources_changed", "toast:tr:TOAST_COLLECTED:success", "sound:collect", "callback:ok"},
     [](const GameState& s) {
       // The answer names the budget alone, and its 150900 takes the place of the demo's 148500.
       EXPECT_EQ(s.get_resource("budget"), 150900);
       // A resource that the answer left out reads as 0.
       EXPECT_EQ(s.get_resource("medicine"), 0) << "resources are replaced, not merged";
     }},
    {"admit: the answer's ward as a partial snapshot", nullptr,
     [](ApiClient& a, ApiCallback cb) { a.admit_patient(cb); }, R"({"quarantine":{"hygiene":61,"patients":[]}})",
     {"quarantine_changed", "state_updated", "callback:ok"},
     [](const GameState& s) {
       // The value comes straight from the answer's partial ward.
       EXPECT_EQ(js::get_int(s.quarantine, "hygiene"), 61);
       // The answer holds no grant amount. The local claim below pays 9500 from the same demo
       // state, so 8500 is a filled-in value and not one carried over from the old ward.
       EXPECT_EQ(js::get_int(s.quarantine, "grant_amount"), 8500) << "normalised";
     }},
    {"admit without a ward: nothing more", nullptr, [](ApiClient& a, ApiCallback cb) { a.admit_patient(cb); }, "{}",
     {"callback:ok"}, [](const GameState& s) { EXPECT_EQ(js::find_array(s.quarantine, "patients")->size(), 3u); }},
    {"classify", nullptr, [](ApiClient& a, ApiCallback cb) { a.classify_patient("qp_1", 3, cb); },
     R"({"quarantine":{"hygiene":70}})", {"quarantine_changed", "state_updated", "callback:ok"}, nullptr},
    {"grant with a ward: applied, cue, no local claim", nullptr,
     [](ApiClient& a, ApiCallback cb) { a.claim_grant(cb); }, R"({"quarantine":{"grantReady":false}})",
     {"quarantine_changed", "state_updated", "sound:collect", "callback:ok"},
     [](const GameState& s) { EXPECT_EQ(s.get_resource("budget"), 148500); }},
    {"grant without a ward: claimed locally", nullptr, [](ApiClient& a, ApiCallback cb) { a.claim_grant(cb); }, "{}",
     {"resources_changed", "quarantine_changed", "sound:collect", "callback:ok"},
     [](const GameState& s) { EXPECT_EQ(s.get_resource("budget"), 148500 + 9500); }},
    {"maintain with a ward", nullptr, [](ApiClient& a, ApiCallback cb) { a.maintain_quarantine("sanitize", cb); },
     R"({"quarantine":{"hygiene":90}})", {"quarantine_changed", "state_updated", "callback:ok"},
     [](const GameState& s) { EXPECT_EQ(js::get_int(s.quarantine, "hygiene"), 90); }},
    {"maintain without a ward: maintained locally", nullptr,
     [](ApiClient& a, ApiCallback cb) { a.maintain_quarantine("sanitize", cb); }, "{}",
     {"quarantine_changed", "callback:ok"},
     [](const GameState& s) { EXPECT_EQ(js::get_int(s.quarantine, "hygiene"), 99); }},
    {"trigger code blue", nullptr,
     [](ApiClient& a, ApiCallback cb) { a.trigger_code_blue("Sızıntı", cb); }, "{}",
     {"code_blue_changed:1", "quarantine_changed", "sound:code_blue_alarm", "callback:ok"},
     [](const GameState& s) { EXPECT_EQ(js::get_text(s.quarantine, "codeBlueReason"), "Sızıntı"); }},
    {"suppress code blue, the server's ward still alarmed", [](GameState& s) { s.set_code_blue(true); },
     [](ApiClient& a, ApiCallback cb) { a.suppress_code_blue("hero_chief", cb); },
     R"({"quarantine":{"codeBlueActive":true}})",
     {"code_blue_changed:0", "quarantine_changed", "sound:victory", "toast:tr:TOAST_CODE_BLUE_SUPPRESSED:success",
      "quarantine_changed", "code_blue_changed:1", "state_updated", "callback:ok"},
     [](const GameState& s) { EXPECT_TRUE(s.code_blue_active); }},
    {"fetch triage", nullptr, [](ApiClient& a, ApiCallback cb) { a.fetch_triage(cb); },
     R"({"triageCases":[{"id":"tc_9","status":"resolved","title":"Köprü"}]})",
     {"triage_changed", "state_updated", "callback:ok"},
     [](const GameState& s) {
       // The answer's list replaces the demo cases. The assertion is fatal because the first
       // element is read next; it leaves only this check, and the loop goes on with the following
       // case.
       ASSERT_EQ(s.triage_cases.get_array().size(), 1u);
       // The server sends a status text, while the store offers a flag derived from it.
       EXPECT_TRUE(js::get_flag(s.triage_cases.get_array()[0], "resolved"));
     }},
    {"resolve without cases: no local reward after a success", nullptr,
     [](ApiClient& a, ApiCallback cb) { a.resolve_triage("tc_1", "c1", cb); }, R"({"success":true})",
     {"callback:ok"}, [](const GameState& s) { EXPECT_EQ(s.get_resource("budget"), 148500); }},
    {"draw with heroes and counters: the whole answer as a snapshot", nullptr,
     [](ApiClient& a, ApiCallback cb) { a.pull_gacha(1, true, cb); },
     R"({"results":[{"heroId":"hero_cbrn"}],"gacha":{"pityCounter":23},"heroes":[{"id":"hero_cbrn","level":1}]})",
     {"sound:gacha_reveal", "heroes_changed:23", "state_updated", "callback:ok"},
     [](const GameState& s) {
       // The counter arrives nested under "gacha" and is stored by itself. The same 23 is carried
       // by the heroes_changed entry in the log, so it was already in place when the heroes were
       // announced.
       EXPECT_EQ(s.gacha_pity, 23);
       // The answer's heroes are taken as the whole list, not added to the demo's.
       EXPECT_EQ(s.heroes.get_array().size(), 1u);
     }},
    {"draw with results only", nullptr, [](ApiClient& a, ApiCallback cb) { a.pull_gacha(1, true, cb); },
     R"({"results":[]})", {"sound:gacha_reveal", "callback:ok"},
     [](const GameState& s) { EXPECT_EQ(s.gacha_pity, 22); }},
    {"train: the answer's units", nullptr, [](ApiClient& a, ApiCallback cb) { a.train_units("t1_paramedic", 5, cb); },
     R"({"units":{"counts":{"t1_paramedic":300},"hospitalCapacity":700}})", {"units_changed", "callback:ok"},
     [](const GameState& s) {
       // The answer's key "t1_paramedic" is stored as "paramedic". Its count replaces the demo's
       // 180; the 5 units ordered are not added on top.
       EXPECT_EQ(js::get_int(s.units, "paramedic"), 300);
       // The server's camel case name becomes the store's snake case one, beside the unit counts.
       EXPECT_EQ(js::get_int(s.units, "hospital_capacity"), 700);
     }},
    {"train without units: no local training after a success", nullptr,
     [](ApiClient& a, ApiCallback cb) { a.train_units("paramedic", 5, cb); }, "{}", {"callback:ok"},
     [](const GameState& s) { EXPECT_EQ(js::get_int(s.units, "paramedic"), 180); }},
    {"heal", nullptr, [](ApiClient& a, ApiCallback cb) { a.heal_wounded(eng::JsonObject{{"paramedic", 16}}, cb); },
     R"({"units":{"counts":{"paramedic":196},"wounded":{"paramedic":0}}})", {"units_changed", "callback:ok"},
     [](const GameState& s) { EXPECT_EQ(js::get_int(s.wounded, "paramedic"), 0); }},
    {"speed up units", nullptr, [](ApiClient& a, ApiCallback cb) { a.speedup_units("tr_1", "training", "speedup_5m", cb); },
     R"({"units":{"counts":{"paramedic":205}}})", {"units_changed", "callback:ok"}, nullptr},
    {"research: the answer's research as a partial snapshot", nullptr,
     [](ApiClient& a, ApiCallback cb) { a.start_research("clin_icu_1", cb); },
     R"({"research":{"items":[{"id":"clin_icu_1","level":2}]}})", {"research_changed", "state_updated", "callback:ok"},
     [](const GameState& s) { EXPECT_EQ(js::get_int(*js::find(s.research, "levels"), "clin_icu_1"), 2); }},
    {"march: siren and toast first, then the answer's units", nullptr,
     [](ApiClient& a, ApiCallback cb) { a.dispatch_march(testing_support::parse(R"({"targetId":"boss_pandemic"})"), cb); },
     R"({"units":{"counts":{"paramedic":140}}})",
     {"sound:siren_short", "toast:tr:TOAST_MARCH_SENT:success", "units_changed", "callback:ok"},
     [](const GameState& s) { EXPECT_EQ(s.marches.get_array().size(), 1u) << "no local march after a success"; }},
    {"alliances", nullptr, [](ApiClient& a, ApiCallback cb) { a.fetch_alliances(cb); },
     R"({"alliances":[{"id":"a_x","tag":"XX"}]})", {"alliance_updated", "callback:ok"},
     [](const GameState& s) {
       // The demo list has three alliances, as the next case shows, so one entry means it was
       // replaced.
       EXPECT_EQ(s.alliance_list.get_array().size(), 1u);
       // The list of alliances is separate from the player's own, which a fetch must not touch.
       EXPECT_EQ(js::get_text(s.alliance, "id"), "a_demo_1") << "announced with the current alliance";
     }},
    {"alliances without a list", nullptr, [](ApiClient& a, ApiCallback cb) { a.fetch_alliances(cb); }, "{}",
     {"callback:ok"}, [](const GameState& s) { EXPECT_EQ(s.alliance_list.get_array().size(), 3u); }},
    {"members: announced whatever came", nullptr, [](ApiClient& a, ApiCallback cb) { a.fetch_alliance_members(cb); },
     "{}", {"alliance_updated", "callback:ok"},
     [](const GameState& s) { EXPECT_EQ(s.alliance_members.get_array().size(), 4u); }},
    {"members with both", nullptr, [](ApiClient& a, ApiCallback cb) { a.fetch_alliance_members(cb); },
     R"({"alliance":{"id":"a_new"},"members":[{"id":"p1"}]})", {"alliance_updated", "callback:ok"},
     [](const GameState& s) {
       // When the answer carries an alliance beside the members, both are taken over, yet the log
       // has a single alliance_updated.
       EXPECT_EQ(js::get_text(s.alliance, "id"), "a_new");
       // Down from the demo's four members, which the case above keeps when no list arrives.
       EXPECT_EQ(s.alliance_members.get_array().size(), 1u);
     }},
    {"create alliance", nullptr, [](ApiClient& a, ApiCallback cb) { a.create_alliance("Yeni", "YNI", "", cb); },
     R"({"alliance":{"id":"a_yni","tag":"YNI"}})", {"alliance_updated", "callback:ok"},
     [](const GameState& s) { EXPECT_EQ(js::get_text(s.alliance, "tag"), "YNI"); }},
    {"join alliance", nullptr, [](ApiClient& a, ApiCallback cb) { a.join_alliance("a_ege_1", cb); },
     R"({"alliance":{"id":"a_ege_1"}})", {"alliance_updated", "callback:ok"}, nullptr},
    {"leave alliance: empty, the player's tag stays", nullptr,
     [](ApiClient& a, ApiCallback cb) { a.leave_alliance(cb); }, "{}", {"alliance_updated", "callback:ok"},
     [](const GameState& s) {
       // The alliance becomes an empty object, so get_object() still works on it.
       EXPECT_TRUE(s.alliance.get_object().empty());
       // The tag is a field of the player, stored apart from the alliance, and leaving does not
       // clear it.
       EXPECT_EQ(js::get_text(s.player, "alliance_tag"), "TR112");
     }},
    {"help", nullptr, [](ApiClient& a, ApiCallback cb) { a.send_alliance_help("assist", {}, cb); }, "{}",
     {"toast:tr:TOAST_HELP_SENT:success", "sound:collect", "callback:ok"}, nullptr},
    {"chat history", nullptr, [](ApiClient& a, ApiCallback cb) { a.fetch_chat("alliance", cb); },
     R"({"messages":[{"id":"m1"},{"id":"m2"}]})", {"chat_message_received:m2", "callback:ok"},
     [](const GameState& s) { EXPECT_EQ(js::find_array(s.chat_messages, "alliance")->size(), 2u); }},
    {"chat sent over REST: the server's message is filed", nullptr,
     [](ApiClient& a, ApiCallback cb) { a.send_chat("global", "Selam", cb); },
     R"({"message":{"id":"srv_1","channel":"global","text":"Selam"}})", {"chat_message_received:srv_1", "callback:ok"},
     [](const GameState& s) { EXPECT_EQ(js::find_array(s.chat_messages, "global")->size(), 3u); }},
    {"shop: replaced without a notification", nullptr, [](ApiClient& a, ApiCallback cb) { a.fetch_shop(cb); },
     R"({"items":[{"id":"shop_x"}]})", {"callback:ok"},
     [](const GameState& s) { EXPECT_EQ(s.shop_items.get_array().size(), 1u); }},
    {"buying: the envelope folds resources and bag", nullptr,
     [](ApiClient& a, ApiCallback cb) { a.buy_shop_item("shop_speedup_5m", 1, cb); },
     R"({"resources":{"zodazev":2820},"bag":[{"itemId":"speedup_5m","quantity":13}],"powerScore":65000.7})",
     {"resources_changed", "callback:ok"},
     [](const GameState& s) {
       // The bag is replaced by the answer's single item. Only resources_changed is announced, so
       // neither the bag nor the power has an entry of its own in the log.
       EXPECT_EQ(s.bag.get_array().size(), 1u);
       // The answer's powerScore of 65000.7 reads as 65000: the fraction is cut, as rounding would
       // give 65001.
       EXPECT_EQ(js::get_int(s.player, "power"), 65000);
     }},
    {"rankings of one type", nullptr, [](ApiClient& a, ApiCallback cb) { a.fetch_leaderboards("players", cb); },
     R"({"entries":[{"rank":1,"id":"p_x"}]})", {"leaderboard_updated", "callback:ok"},
     [](const GameState& s) {
       // The answer does not say which ranking it holds; its entries are filed under the type
       // passed to the call.
       EXPECT_EQ(js::find_array(s.leaderboards, "players")->size(), 1u);
       // The other ranking keeps its three demo entries, so fetching one type leaves the rest
       // alone.
       EXPECT_EQ(js::find_array(s.leaderboards, "alliances")->size(), 3u);
     }},
    {"mail claim: no local claim after a success", nullptr,
     [](ApiClient& a, ApiCallback cb) { a.claim_mail("mail_1", cb); }, "{}", {"callback:ok"},
     [](const GameState& s) { EXPECT_EQ(s.get_resource("budget"), 148500) << "no local claim after a success"; }},
};

}  // namespace

// Runs the whole table in one test. The store, server and recorder are shared by the cases, so
// each one sets them up again and waits for its requests to end before the next begins.
TEST_F(ApiActionsTest, SuccessfulAnswersFoldIntoTheStoreBeforeTheCallback) {
  for (const auto& c : ANSWER_CASES) {
    SCOPED_TRACE(c.name);
    // Puts the store back to the same starting point, so a case does not depend on those before
    // it.
    state.load_offline_demo_state();
    // Has to follow the load, which would overwrite what it prepares.
    if (c.prepare) c.prepare(state);
    // Comes after both steps above, so that the log holds nothing but what the action itself
    // causes.
    rec.clear();
    const std::string path_body = c.answer;
    // The body is captured by value: the handler answers requests outside the test's own flow and
    // must not refer to a local of this iteration.
    server.set_handler([path_body](const httplib::Request& req, httplib::Response& res) {
      // Follow-ups (state, world map, mail) get an empty answer; the action gets the case's.
      const bool follow_up = req.method == "GET" && (req.path == "/api/v1/state" || req.path == "/api/v1/world/map" ||
                                                     req.path == "/api/v1/mail");
      // Follow-ups succeed as well, so no error path can add entries to the log.
      res.status = 200;
      // An empty object gives a follow-up nothing to apply. With the case's body instead, a
      // refresh of the state could fold the same resources or ward in a second time and lengthen
      // the log.
      res.set_content(follow_up ? "{}" : path_body, "application/json");
    });
    // The helper supplies the callback that the case passes on, and returns the result delivered
    // to it.
    const auto result = run([&](ApiCallback cb) { c.call(*api, cb); });
    // Success means both the flag and an empty error text.
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.error.empty());
    // Compares whole vectors, which fixes the order between notifications, toasts, sounds and the
    // callback and not merely their presence.
    EXPECT_EQ(log(), c.log);
    // The store is read only after the callback has come, when the answer must already be folded
    // in.
    if (c.check) c.check(state);
    // Let follow-ups finish so they cannot land in the next case.
    EXPECT_TRUE(testing_support::pump_until([this] { http.poll(); }, [this] { return http.active_count() == 0; }));
  }
}
