// The quarantine ward, code blue and triage on the real server.

#include "engine/core/Random.hpp"
#include "server/rules/Triage.hpp"
#include "tests/server/support/ServerHarness.hpp"

namespace testing_support {
namespace {

using ServerWard = ServerGame;

// Picks a patient who is still waiting to be classified out of a quarantine object, as found in
// the state and in replies.
eng::Json pending_patient(const eng::Json& quarantine) {
  return find_by(at(quarantine, "patients"), "status", "pending");
}

TEST_F(ServerWard, AdmissionsStopAtTheWardsBeds) {
  auto q = at(state(), "quarantine");
  EXPECT_EQ(num(q, "occupied"), 2);
  // Two beds are taken from the start, so `i` counts the occupied ones: six admissions, for 2 to
  // 7, fill all eight.
  for (int i = 2; i < 8; ++i) ASSERT_EQ(api.post("/quarantine/admit", eng::JsonObject{}, me.token).status, 200u);
  auto full = api.post("/quarantine/admit", eng::JsonObject{}, me.token);
  EXPECT_EQ(full.status, 409u);
  EXPECT_EQ(full.error(), "Every isolation bed is taken");
  auto last = api.get("/state", me.token);
  // Still 8, so the refused admission added nobody.
  EXPECT_EQ(num(at(last.body, "quarantine"), "occupied"), 8);
  // A pending patient's true risk stays hidden.
  EXPECT_FALSE(pending_patient(at(last.body, "quarantine")).get_object().contains("trueRisk"));
}

TEST_F(ServerWard, ClassifyingRewardsTheRightTierAndPunishesTooLowOnes) {
  // Gives every patient the same risk and rewards by writing to the database directly, so the
  // outcomes below can be predicted. The state is read after this, and the server works with the
  // changed rows.
  ASSERT_TRUE(sql(db, "UPDATE patients SET true_risk = 3, reward_budget = 3200, reward_medicine = 750"));
  auto q = at(state(), "quarantine");
  auto first = eng::js::get_text(at(q, "patients").get_array()[0], "id");
  auto second = eng::js::get_text(at(q, "patients").get_array()[1], "id");
  // Taken before the right call, which pays the patient's full `reward_budget` of 3200.
  auto budget = resource("budget");

  auto right = api.post("/quarantine/classify", eng::JsonObject{{"patientId", first}, {"riskTier", 3}}, me.token);
  ASSERT_EQ(right.status, 200u) << right.text;
  EXPECT_EQ(eng::js::get_text(right.body, "outcome"), "correct");
  EXPECT_EQ(num(right["resources"], "budget"), budget + 3200);
  auto treated = find_by(at(right["quarantine"], "patients"), "id", first);
  EXPECT_EQ(eng::js::get_text(treated, "status"), "treated");
  // The true risk appears once the patient is treated; while pending it is left out of the reply.
  EXPECT_EQ(num(treated, "trueRisk"), 3);
  // The same patient cannot be classified again, so the reward is paid only once.
  EXPECT_EQ(api.post("/quarantine/classify", eng::JsonObject{{"patientId", first}, {"riskTier", 3}}, me.token).status,
            409u);

  // At hygiene 45 one too-low call drops it to 25, below 40: code blue.
  ASSERT_TRUE(sql(db, "UPDATE players SET hygiene = 45"));
  // Connected before the wrong call, so that the alarm it raises is caught.
  WsTestClient ws;
  ASSERT_TRUE(ws.connect(server.port(), "?token=" + me.token));
  // Tier 1 against a true risk of 3 is too low, and costs 20 hygiene: 45 - 20 = 25.
  auto low = api.post("/quarantine/classify", eng::JsonObject{{"patientId", second}, {"riskTier", 1}}, me.token);
  ASSERT_EQ(low.status, 200u);
  EXPECT_EQ(eng::js::get_text(low.body, "outcome"), "underestimated");
  EXPECT_EQ(num(low["quarantine"], "hygiene"), 25);
  EXPECT_TRUE(eng::js::get_flag(low["quarantine"], "codeBlueActive"));
  auto alarm = ws.wait_for("code_blue");
  ASSERT_TRUE(alarm);
  EXPECT_TRUE(eng::js::get_flag(at(*alarm, "data"), "active"));
  EXPECT_EQ(eng::js::get_text(at(*alarm, "data"), "reason"), "Containment breach in Isolation Ward");
  // While the alarm lasts the ward takes nobody in, and the refusal gives that reason rather than
  // a lack of beds.
  EXPECT_EQ(api.post("/quarantine/admit", eng::JsonObject{}, me.token).error(),
            "Code blue in progress: admissions are closed");

  // Read just before the suppression, which costs 500 medicine, brings hygiene from 25 to 60 and
  // ends the alarm.
  auto medicine = resource("medicine");
  auto suppressed = api.post("/quarantine/code-blue/suppress", eng::JsonObject{{"heroId", "hero_chief"}}, me.token);
  ASSERT_EQ(suppressed.status, 200u) << suppressed.text;
  EXPECT_FALSE(eng::js::get_flag(suppressed["quarantine"], "codeBlueActive"));
  EXPECT_EQ(num(suppressed["quarantine"], "hygiene"), 60);
  EXPECT_EQ(num(suppressed["resources"], "medicine"), medicine - 500);
  // The end is pushed under the same event name as the start; only the `active` flag tells them
  // apart. With no alarm left, suppressing again is a conflict.
  auto calm = ws.wait_for("code_blue");
  ASSERT_TRUE(calm);
  EXPECT_FALSE(eng::js::get_flag(at(*calm, "data"), "active"));
  EXPECT_EQ(api.post("/quarantine/code-blue/suppress", eng::JsonObject{}, me.token).status, 409u);
}

TEST_F(ServerWard, MaintenanceGrantAndDrills) {
  // One row per upkeep action: `key` is the ward value it raises, `paid` the resource it takes and
  // `price` the cost of one run.
  struct Case {
    std::string action;
    const char* key;
    const char* paid;
    std::int64_t price;
  } cases[] = {{"sanitize", "hygiene", "medicine", 300}, {"power_boost", "energyLevel", "energy", 150}};
  // Each action runs three times: the first ends at 95, the second at exactly 100, and the third
  // is refused because the value is already full.
  for (const auto& c : cases) {
    auto before = resource(c.paid);
    auto a = api.post("/quarantine/maintain", eng::JsonObject{{"action", c.action}}, me.token);
    ASSERT_EQ(a.status, 200u) << c.action;
    EXPECT_EQ(num(a["quarantine"], c.key), 95) << c.action;
    EXPECT_EQ(num(a["resources"], c.paid), before - c.price) << c.action;
    EXPECT_EQ(num(api.post("/quarantine/maintain", eng::JsonObject{{"action", c.action}}, me.token)["quarantine"], c.key),
              100);
    EXPECT_EQ(api.post("/quarantine/maintain", eng::JsonObject{{"action", c.action}}, me.token).status, 409u);
  }
  EXPECT_EQ(api.post("/quarantine/maintain", eng::JsonObject{{"action", "pray"}}, me.token).status, 400u);

  // Read after the upkeep above, so only the grant shows in the difference.
  auto budget = resource("budget");
  auto grant = api.post("/quarantine/claim-grant", eng::JsonObject{}, me.token);
  ASSERT_EQ(grant.status, 200u) << grant.text;
  EXPECT_EQ(num(grant["resources"], "budget"), budget + 6000);  // 5000 + 1000 per wing level
  EXPECT_FALSE(eng::js::get_flag(grant["quarantine"], "grantReady"));
  EXPECT_EQ(api.post("/quarantine/claim-grant", eng::JsonObject{}, me.token).error(),
            "The ministry grant is not ready yet");
  // `advance` takes seconds, so this is four hours, after which the grant is ready again.
  advance(4 * 3600);
  EXPECT_TRUE(eng::js::get_flag(at(state(), "quarantine"), "grantReady"));

  // A player can raise the alarm by hand, and the given reason is what the ward then shows.
  auto drill = api.post("/quarantine/code-blue/trigger", eng::JsonObject{{"reason", "Tatbikat"}}, me.token);
  ASSERT_EQ(drill.status, 200u);
  EXPECT_TRUE(eng::js::get_flag(drill["quarantine"], "codeBlueActive"));
  EXPECT_EQ(eng::js::get_text(drill["quarantine"], "codeBlueReason"), "Tatbikat");
}

TEST_F(ServerWard, TriageChoicesPayTheirPriceAndRollTheirChance) {
  auto cases = api.get("/triage/cases", me.token);
  ASSERT_EQ(cases.status, 200u);
  ASSERT_EQ(cases["triageCases"].get_array().size(), 2u);
  // The case and its first choice are read from the reply rather than assumed, because cost,
  // currency and severity may differ between cases.
  auto open = cases["triageCases"].get_array()[0];
  auto id = eng::js::get_text(open, "id");
  auto severity = num(open, "severity");
  auto choice = at(open, "choices").get_array()[0];
  auto cost_type = eng::js::get_text(choice, "costType");
  auto cost = num(choice, "costAmount");
  EXPECT_FALSE(eng::js::get_text(choice, "reward_preview").empty());

  EXPECT_EQ(api.post("/triage/choose", eng::JsonObject{{"caseId", id}, {"choiceId", "c9"}}, me.token).status, 404u);
  // Both balances are taken before the choice. If the choice is paid in budget, they are the same
  // number.
  auto budget = resource("budget");
  auto paid = resource(cost_type);
  auto a = api.post("/triage/choose", eng::JsonObject{{"caseId", id}, {"choiceId", eng::js::get_text(choice, "id")}},
                    me.token);
  ASSERT_EQ(a.status, 200u) << a.text;
  // The roll is not fixed in this test, so the expected sums follow whichever result the server
  // reports.
  bool success = eng::js::get_flag(a.body, "success");
  EXPECT_FALSE(eng::js::get_text(a.body, "outcomeText").empty());
  // A success pays 1000 budget per severity. With severity 3 and a cost of 500 budget, the balance
  // ends 2500 higher on success and 500 lower on failure; if the cost is in medicine, that drops
  // by 500 and the budget gains 3000 or nothing.
  EXPECT_EQ(num(a["resources"], cost_type), paid - cost + (success && cost_type == "budget" ? 1000 * severity : 0));
  EXPECT_EQ(num(a["resources"], "budget"), budget - (cost_type == "budget" ? cost : 0) + (success ? 1000 * severity : 0));
  EXPECT_EQ(eng::js::get_text(find_by(a["triageCases"], "id", id), "status"), "resolved");
  // A resolved case can no longer be chosen on.
  EXPECT_EQ(api.post("/triage/choose", eng::JsonObject{{"caseId", id}, {"choiceId", "c1"}}, me.token).status, 404u);

  // The resolved case is replaced after the pause.
  advance(600);
  auto refreshed = api.get("/triage/cases", me.token);
  // Only active cases are counted, so a resolved one that is still listed does not matter; each
  // comparison adds 0 or 1.
  std::size_t active = 0;
  for (const auto& c : refreshed["triageCases"].get_array()) active += eng::js::get_text(c, "status") == "active";
  EXPECT_EQ(active, 2u);
}

TEST(ServerTriageRoll, SucceedsAsOftenAsTheChoiceSays) {
  // For chance 0.45 the mean is 1800 and the deviation sqrt(4000 x 0.45 x 0.55), about 31.5, which
  // gives 1800 ± 160. Chances 0 and 1 allow no spread: the roll must never or always succeed.
  struct Case {
    double chance;
    int low, high;  // successes out of 4000, about five deviations either side
  } cases[] = {{0.0, 0, 0}, {0.45, 1640, 1960}, {0.9, 3500, 3700}, {1.0, 4000, 4000}};
  for (const auto& c : cases) {
    // A fresh generator with a fixed seed for each row, so a run repeats exactly and the order of
    // the rows has no influence.
    eng::Random rng(99);
    int hits = 0;
    for (int i = 0; i < 4000; ++i) hits += srv::Triage::roll(rng, c.chance);
    EXPECT_GE(hits, c.low) << c.chance;
    EXPECT_LE(hits, c.high) << c.chance;
  }
}

}  // namespace
}  // namespace testing_support
