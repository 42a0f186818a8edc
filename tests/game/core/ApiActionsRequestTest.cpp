// What each game action puts on the wire: method, path and query, body, headers, and the
// follow-up request a success sends (state refresh, world map, mail).

#include "tests/game/core/ApiActionsFixture.hpp"

#include <string>

using testing_support::ApiActionsTest;
using game::ApiCallback;
using game::ApiClient;

namespace {

// One action and the exact traffic it must cause on success. Null in the last two fields is an
// expectation of its own: no body, or no second request.
struct WireCase {
  const char* name;
  std::function<void(ApiClient&, ApiCallback)> call;
  const char* method;
  const char* target;      // after the base address
  const char* body;        // JSON; nullptr: no body at all
  const char* follow_up;   // the request a success sends next; nullptr: none
};

// The three refresh requests that can follow a success. They are compared as plain strings, so the
// order and the number format of the query parameters count as well.
constexpr const char* STATE = "/api/v1/state";
constexpr const char* WORLD = "/api/v1/world/map?cx=20&cy=20&radius=25";
constexpr const char* MAIL = "/api/v1/mail";
// Serves as both the input and the expected body for dispatch_march and join_rally, which shows
// that they pass the payload on unchanged. create_rally has its own expected body because its
// first argument replaces targetId.
constexpr const char* MARCH = R"({"type":"pve","targetId":"inc_outbreak_1","heroIds":["hero_chief"],"units":{"paramedic":40}})";

eng::Json march_payload() { return testing_support::parse(MARCH); }

const WireCase WIRE_CASES[] = {
    // buildings and rooms
    {"build_building", [](ApiClient& a, ApiCallback cb) { a.build_building("helipad", 3, -2, 1, cb); }, "POST",
     "/api/v1/buildings/build", R"({"type":"helipad","gridX":3,"gridZ":-2,"rotation":1})", STATE},
    {"move_building", [](ApiClient& a, ApiCallback cb) { a.move_building("b_hq_1", 1, 2, 0, cb); }, "POST",
     "/api/v1/buildings/b_hq_1/move", R"({"gridX":1,"gridZ":2,"rotation":0})", nullptr},
    {"upgrade_building", [](ApiClient& a, ApiCallback cb) { a.upgrade_building("b_hq_1", cb); }, "POST",
     "/api/v1/buildings/b_hq_1/upgrade", "{}", STATE},
    {"collect_building", [](ApiClient& a, ApiCallback cb) { a.collect_building("b_hq_1", cb); }, "POST",
     "/api/v1/buildings/b_hq_1/collect", "{}", STATE},
    {"speedup_building", [](ApiClient& a, ApiCallback cb) { a.speedup_building("b_er_1", "speedup_5m", false, cb); },
     "POST", "/api/v1/buildings/b_er_1/speedup", R"({"itemId":"speedup_5m","useZodazev":false})", STATE},
    {"place_room", [](ApiClient& a, ApiCallback cb) { a.place_room("icu", 4, 3, 0, 1, cb); }, "POST",
     "/api/v1/rooms/build", R"({"type":"icu","floor":1,"gridX":4,"gridZ":3,"rotation":0})", STATE},
    {"move_room", [](ApiClient& a, ApiCallback cb) { a.move_room("r_icu_1", 1, 1, 1, 2, cb); }, "POST",
     "/api/v1/rooms/r_icu_1/move", R"({"gridX":1,"gridZ":1,"rotation":1,"floor":2})", STATE},
    {"upgrade_room", [](ApiClient& a, ApiCallback cb) { a.upgrade_room("r_icu_1", cb); }, "POST",
     "/api/v1/rooms/r_icu_1/upgrade", "{}", STATE},
    {"speedup_room", [](ApiClient& a, ApiCallback cb) { a.speedup_room("r_icu_1", "speedup_15m", true, cb); },
     "POST", "/api/v1/rooms/r_icu_1/speedup", R"({"itemId":"speedup_15m","useZodazev":true})", nullptr},
    // quarantine, code blue and triage
    {"admit_patient", [](ApiClient& a, ApiCallback cb) { a.admit_patient(cb); }, "POST", "/api/v1/quarantine/admit",
     "{}", nullptr},
    {"classify_patient", [](ApiClient& a, ApiCallback cb) { a.classify_patient("qp_1", 3, cb); }, "POST",
     "/api/v1/quarantine/classify", R"({"patientId":"qp_1","riskTier":3})", nullptr},
    {"claim_grant", [](ApiClient& a, ApiCallback cb) { a.claim_grant(cb); }, "POST", "/api/v1/quarantine/claim-grant",
     "{}", nullptr},
    {"maintain_quarantine", [](ApiClient& a, ApiCallback cb) { a.maintain_quarantine("power_boost", cb); }, "POST",
     "/api/v1/quarantine/maintain", R"({"action":"power_boost"})", nullptr},
    {"trigger_code_blue", [](ApiClient& a, ApiCallback cb) { a.trigger_code_blue("Containment breach in Isolation Ward", cb); },
     "POST", "/api/v1/quarantine/code-blue/trigger", R"({"reason":"Containment breach in Isolation Ward"})", nullptr},
    {"suppress_code_blue", [](ApiClient& a, ApiCallback cb) { a.suppress_code_blue("hero_chief", cb); }, "POST",
     "/api/v1/quarantine/code-blue/suppress", R"({"heroId":"hero_chief"})", nullptr},
    {"fetch_triage", [](ApiClient& a, ApiCallback cb) { a.fetch_triage(cb); }, "GET", "/api/v1/triage/cases", nullptr,
     nullptr},
    {"resolve_triage", [](ApiClient& a, ApiCallback cb) { a.resolve_triage("tc_1", "c2", cb); }, "POST",
     "/api/v1/triage/choose", R"({"caseId":"tc_1","choiceId":"c2"})", nullptr},
    // heroes, units and research
    {"upgrade_hero", [](ApiClient& a, ApiCallback cb) { a.upgrade_hero("hero_chief", "star", cb); }, "POST",
     "/api/v1/heroes/hero_chief/upgrade", R"({"mode":"star"})", STATE},
    {"pull_gacha", [](ApiClient& a, ApiCallback cb) { a.pull_gacha(10, true, cb); }, "POST", "/api/v1/gacha/pull",
     R"({"count":10,"useTickets":true})", nullptr},
    {"train_units", [](ApiClient& a, ApiCallback cb) { a.train_units("t1_paramedic", 20, cb); }, "POST",
     "/api/v1/units/train", R"({"unitType":"t1_paramedic","quantity":20})", nullptr},
    {"heal_wounded", [](ApiClient& a, ApiCallback cb) { a.heal_wounded(testing_support::parse(R"({"paramedic":16})"), cb); },
     "POST", "/api/v1/units/heal", R"({"units":{"paramedic":16}})", nullptr},
    {"speedup_units", [](ApiClient& a, ApiCallback cb) { a.speedup_units("tr_1", "training", "speedup_5m", cb); },
     "POST", "/api/v1/units/speedup", R"({"queueId":"tr_1","queueType":"training","itemId":"speedup_5m"})", nullptr},
    {"start_research", [](ApiClient& a, ApiCallback cb) { a.start_research("clin_icu_1", cb); }, "POST",
     "/api/v1/research/start", R"({"researchId":"clin_icu_1"})", nullptr},
    {"speedup_research", [](ApiClient& a, ApiCallback cb) { a.speedup_research("clin_icu_1", "speedup_5m", cb); },
     "POST", "/api/v1/research/speedup", R"({"researchId":"clin_icu_1","itemId":"speedup_5m"})", nullptr},
    // world map and marches
    {"fetch_world_map", [](ApiClient& a, ApiCallback cb) { a.fetch_world_map(20.9, -3.7, 25.0, cb); }, "GET",
     "/api/v1/world/map?cx=20&cy=-3&radius=25", nullptr, nullptr},
    {"scout_node", [](ApiClient& a, ApiCallback cb) { a.scout_node("boss_pandemic", cb); }, "POST",
     "/api/v1/world/scout", R"({"targetId":"boss_pandemic"})", nullptr},
    {"dispatch_march", [](ApiClient& a, ApiCallback cb) { a.dispatch_march(march_payload(), cb); }, "POST",
     "/api/v1/world/march", MARCH, WORLD},
    {"create_rally", [](ApiClient& a, ApiCallback cb) { a.create_rally("boss_earthquake", march_payload(), cb); },
     "POST", "/api/v1/world/rally/create",
     R"({"type":"pve","targetId":"boss_earthquake","heroIds":["hero_chief"],"units":{"paramedic":40}})", WORLD},
    {"join_rally", [](ApiClient& a, ApiCallback cb) { a.join_rally("rally_1", march_payload(), cb); }, "POST",
     "/api/v1/world/rally/rally_1/join", MARCH, WORLD},
    // alliance
    {"fetch_alliances", [](ApiClient& a, ApiCallback cb) { a.fetch_alliances(cb); }, "GET", "/api/v1/alliances",
     nullptr, nullptr},
    {"fetch_alliance_members", [](ApiClient& a, ApiCallback cb) { a.fetch_alliance_members(cb); }, "GET",
     "/api/v1/alliances/members", nullptr, nullptr},
    {"create_alliance", [](ApiClient& a, ApiCallback cb) { a.create_alliance("Ege Acil", "EGE", "Kıyı ağı", cb); },
     "POST", "/api/v1/alliances/create", R"({"name":"Ege Acil","tag":"EGE","description":"Kıyı ağı"})", nullptr},
    {"join_alliance", [](ApiClient& a, ApiCallback cb) { a.join_alliance("a_ege_1", cb); }, "POST",
     "/api/v1/alliances/a_ege_1/join", "{}", nullptr},
    {"leave_alliance", [](ApiClient& a, ApiCallback cb) { a.leave_alliance(cb); }, "POST", "/api/v1/alliances/leave",
     "{}", nullptr},
    {"send_alliance_help", [](ApiClient& a, ApiCallback cb) { a.send_alliance_help("assist", {}, cb); }, "POST",
     "/api/v1/alliances/help", R"({"mode":"assist"})", nullptr},
    {"send_alliance_help timer", [](ApiClient& a, ApiCallback cb) { a.send_alliance_help("assist", "t_b_er_1", cb); },
     "POST", "/api/v1/alliances/help", R"({"mode":"assist","timerId":"t_b_er_1"})", nullptr},
    {"donate_alliance", [](ApiClient& a, ApiCallback cb) { a.donate_alliance("budget", 500, cb); }, "POST",
     "/api/v1/alliances/donate", R"({"resource":"budget","amount":500})", nullptr},
    // chat, mail, quests, shop and rankings
    {"fetch_chat", [](ApiClient& a, ApiCallback cb) { a.fetch_chat("alliance", cb); }, "GET",
     "/api/v1/chat/alliance?limit=50", nullptr, nullptr},
    {"send_chat", [](ApiClient& a, ApiCallback cb) { a.send_chat("global", "Merhaba", cb); }, "POST",
     "/api/v1/chat/global", R"({"text":"Merhaba"})", nullptr},
    {"fetch_mail", [](ApiClient& a, ApiCallback cb) { a.fetch_mail(cb); }, "GET", "/api/v1/mail", nullptr, nullptr},
    {"claim_mail", [](ApiClient& a, ApiCallback cb) { a.claim_mail("mail_1", cb); }, "POST",
     "/api/v1/mail/mail_1/claim", "{}", MAIL},
    {"claim_all_mail", [](ApiClient& a, ApiCallback cb) { a.claim_all_mail(cb); }, "POST", "/api/v1/mail/claim-all",
     "{}", MAIL},
    {"claim_quest", [](ApiClient& a, ApiCallback cb) { a.claim_quest("q_ch_1", cb); }, "POST",
     "/api/v1/quests/q_ch_1/claim", "{}", STATE},
    {"fetch_shop", [](ApiClient& a, ApiCallback cb) { a.fetch_shop(cb); }, "GET", "/api/v1/shop", nullptr, nullptr},
    {"buy_shop_item", [](ApiClient& a, ApiCallback cb) { a.buy_shop_item("shop_speedup_5m", 2, cb); }, "POST",
     "/api/v1/shop/buy", R"({"shopItemId":"shop_speedup_5m","quantity":2})", nullptr},
    {"use_bag_item", [](ApiClient& a, ApiCallback cb) { a.use_bag_item("speedup_5m", 1, cb); }, "POST",
     "/api/v1/bag/use", R"({"itemId":"speedup_5m","quantity":1})", nullptr},
    {"fetch_leaderboards", [](ApiClient& a, ApiCallback cb) { a.fetch_leaderboards("alliances", cb); }, "GET",
     "/api/v1/leaderboards?type=alliances&limit=50", nullptr, nullptr},
};

}  // namespace

// Runs the rows in order against one server and finds each row's requests by position in the
// server's running list. A stray extra request from one row would shift all later positions, so it
// shows up as a mismatch soon after.
TEST_F(ApiActionsTest, EveryActionSendsItsRequestAndItsFollowUp) {
  // Requests accounted for so far, which is also the index of the next row's own request.
  // build_building starts at 0 and has a follow-up, so it uses 0 and 1; move_building is then
  // found at index 2 and, having none, moves the count to 3.
  std::size_t seen = 0;
  for (const auto& c : WIRE_CASES) {
    SCOPED_TRACE(c.name);
    // No answer is configured, so the server's default reply has to count as a success for the
    // follow-ups to be sent.
    const auto result = run([&](ApiCallback cb) { c.call(*api, cb); });
    EXPECT_TRUE(result.ok) << result.error;
    const std::size_t expected = seen + 1 + (c.follow_up ? 1 : 0);
    // run() returns as soon as the callback has been called, when the follow-up may still be on
    // its way, so polling continues until it has arrived.
    await_requests(expected);
    const auto requests = server.requests();
    ASSERT_GE(requests.size(), expected);
    const auto& r = requests[seen];
    EXPECT_EQ(r.method, c.method);
    EXPECT_EQ(r.target, c.target);
    if (c.body) {
      // Both sides are parsed first, so differences in spacing do not matter.
      EXPECT_EQ(testing_support::parse(r.body), testing_support::parse(c.body)) << r.body;
    } else {
      // An empty object would fail here: a null body in the table means that nothing at all is
      // sent.
      EXPECT_TRUE(r.body.empty()) << r.body;
    }
    EXPECT_EQ(r.header("Authorization"), std::string("Bearer ") + testing_support::TOKEN);
    // Expected on every request, including GETs that carry no body.
    EXPECT_EQ(r.header("Content-Type"), "application/json");
    if (c.follow_up) {
      // The position proves the order too: the refresh goes out after the action, never before it.
      EXPECT_EQ(requests[seen + 1].method, "GET");
      EXPECT_EQ(requests[seen + 1].target, c.follow_up);
    }
    seen = expected;
  }
  // Nothing else went out: no follow-up where none belongs.
  testing_support::pump_for([this] { http.poll(); }, 0.05);
  // Each row only waits for a minimum number of requests. This exact total, taken after another 50
  // ms of polling, is what catches an unexpected refresh from the last rows.
  EXPECT_EQ(server.request_count(), seen);
}

// Ids that reach a path are one encoded segment of the intended endpoint, whatever they hold.
TEST_F(ApiActionsTest, HostileIdsStayOneSegmentOfTheIntendedEndpoint) {
  // An id as the caller passes it, and the one path segment it must become.
  struct IdCase {
    const char* id;
    const char* segment;
  };
  // Slashes, question marks and equals signs are percent-encoded so that they cannot split the
  // path or open a query. An existing percent sign is encoded too: "%2e%2e" becomes "%252e%252e",
  // which decodes once to the original text and not to "..". Dots are left alone inside longer
  // ids, but "." and ".." on their own are encoded because URL handling would treat them as path
  // steps. Ordinary ids pass through unchanged.
  const IdCase ids[] = {
      {"../auth/login", "..%2Fauth%2Flogin"},
      {"a/b", "a%2Fb"},
      {"x?y=1", "x%3Fy%3D1"},
      {"%2e%2e", "%252e%252e"},
      {"..", "%2E%2E"},
      {".", "%2E"},
      {"b_hq_1", "b_hq_1"},
      {"hero_chief", "hero_chief"},
  };
  // An action that puts an id into its path, with the fixed text expected on either side of the
  // encoded id.
  struct Endpoint {
    std::function<void(ApiClient&, const std::string&, ApiCallback)> call;
    const char* before;
    const char* after;
  };
  // The expected target is the prefix, the encoded segment and the suffix joined together:
  // collecting "a/b" must request /api/v1/buildings/a%2Fb/collect. For fetch_chat the suffix is a
  // query, so the row also shows that an id with a question mark cannot replace the real limit.
  const Endpoint endpoints[] = {
      {[](ApiClient& a, const std::string& id, ApiCallback cb) { a.collect_building(id, cb); }, "/api/v1/buildings/",
       "/collect"},
      {[](ApiClient& a, const std::string& id, ApiCallback cb) { a.speedup_room(id, "speedup_5m", false, cb); },
       "/api/v1/rooms/", "/speedup"},
      {[](ApiClient& a, const std::string& id, ApiCallback cb) { a.upgrade_hero(id, "level", cb); },
       "/api/v1/heroes/", "/upgrade"},
      {[](ApiClient& a, const std::string& id, ApiCallback cb) { a.join_rally(id, eng::JsonObject{}, cb); },
       "/api/v1/world/rally/", "/join"},
      {[](ApiClient& a, const std::string& id, ApiCallback cb) { a.join_alliance(id, cb); }, "/api/v1/alliances/",
       "/join"},
      {[](ApiClient& a, const std::string& id, ApiCallback cb) { a.claim_mail(id, cb); }, "/api/v1/mail/", "/claim"},
      {[](ApiClient& a, const std::string& id, ApiCallback cb) { a.claim_quest(id, cb); }, "/api/v1/quests/",
       "/claim"},
      {[](ApiClient& a, const std::string& id, ApiCallback cb) { a.fetch_chat(id, cb); }, "/api/v1/chat/",
       "?limit=50"},
  };
  server.answer(404, "");  // no follow-ups: every request below is one of the table's
  std::size_t seen = 0;
  for (const auto& e : endpoints) {
    // Each endpoint is tried with each id, 8 by 8, because every action builds its own path and
    // one of them could miss the encoding.
    for (const auto& c : ids) {
      SCOPED_TRACE(std::string(e.before) + " " + c.id);
      run([&](ApiCallback cb) { e.call(*api, c.id, cb); });
      // The count goes up before the wait, so the request just made is at index seen - 1.
      await_requests(++seen);
      EXPECT_EQ(server.requests()[seen - 1].target, std::string(e.before) + c.segment + e.after);
    }
  }
}

// The value is meant to stay inside the type parameter. "&" becomes %26 and "=" becomes %3D, so
// the server sees one odd type and the client's own limit of 50, not a second limit of 5000.
TEST_F(ApiActionsTest, AQueryValueCannotAddParameters) {
  // The reply does not matter here, only the target that was requested.
  server.answer(404, "");
  run([&](ApiCallback cb) { api->fetch_leaderboards("players&limit=5000", cb); });
  await_requests(1);
  EXPECT_EQ(server.requests()[0].target, "/api/v1/leaderboards?type=players%26limit%3D5000&limit=50");
}
