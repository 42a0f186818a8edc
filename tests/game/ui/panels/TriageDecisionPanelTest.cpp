// The triage panel driven as a tree: the decision's request, the local roll and its
// stamp, the server's outcome replacing it, a refusal and an unaffordable price changing
// nothing, and cases and options of every shape.

#include "engine/ui/Button.hpp"
#include "engine/ui/PanelContainer.hpp"
#include "game/ui/panels/TriageDecisionPanel.hpp"
#include "tests/game/ui/panels/PanelRig.hpp"

#include <gtest/gtest.h>

namespace {

using testing_support::PanelRig;
using V = std::vector<std::string>;
using testing_support::json;
namespace js = eng::js;

// One open case with the given options, as the store holds it.
eng::Json one_case(std::string_view options) {
  // The options arrive as JSON text, brackets included, and are joined in as they are, so a test
  // can pass a list of its own making. The active status and the false flag keep the case open.
  return json(std::string(R"([{"id":"k1","title":"Kaza","severity":3,"status":"active","resolved":false,"options":)") +
               std::string(options) + "}]");
}

}  // namespace

TEST(TriageDecisionPanel, EachDecisionSendsItsCaseAndOption) {
  for (const char* option : {"tc_1_c1", "tc_1_c3", "tc_2_c2"}) {
    SCOPED_TRACE(option);
    PanelRig rig;
    ASSERT_TRUE(rig.open("triage"));
    ASSERT_TRUE(rig.press(std::string("decide_") + option));
    ASSERT_TRUE(rig.await_requests(1));
    const std::string id(option);
    // Cuts the option name into its two ids: tc_1_c3 gives tc_1 from the first four characters and
    // c3 from the sixth on.
    EXPECT_EQ(rig.calls(), V{R"(POST /triage/choose {"caseId":")" + id.substr(0, 4) + R"(","choiceId":")" +
                             id.substr(5) + R"("})"});
  }
}

TEST(TriageDecisionPanel, ChancesReadAsFractionsOrPercentagesAndColourTheOption) {
  struct Case {
    const char* option;
    std::int64_t percent;
    eng::Color colour;
  };
  using S = game::UiStyle;
  // From 80 up the option is green, from 65 to 79 gold, below that red. A chance of 1.0 is a
  // fraction and means 100 %, while 74 is already a percentage. A real 0 stays 0; a missing or
  // non-numeric chance reads as 75.
  const Case cases[] = {
      {R"({"success_chance":0.8})", 80, S::ACCENT_GREEN}, {R"({"success_chance":0.79})", 79, S::ACCENT_GOLD},
      {R"({"success_chance":0.65})", 65, S::ACCENT_GOLD},  {R"({"success_chance":0.64})", 64, S::ACCENT_RED},
      {R"({"success_chance":1.0})", 100, S::ACCENT_GREEN}, {R"({"successRate":74})", 74, S::ACCENT_GOLD},
      {R"({"success_chance":0})", 0, S::ACCENT_RED},       {R"({})", 75, S::ACCENT_GOLD},
      {R"({"success_chance":"most"})", 75, S::ACCENT_GOLD},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    EXPECT_EQ(game::TriageDecisionPanel::percent_of(json(c.option)), c.percent);
    PanelRig rig({.with_api = false});
    eng::Json option = json(c.option);
    // The id gives the controls their names, chance_k1_o and option_k1_o.
    option.as_object()["id"] = "o";
    rig.state.triage_cases = one_case(eng::dump_json(eng::JsonArray{option}));
    ASSERT_TRUE(rig.open("triage"));
    EXPECT_EQ(rig.text_of("chance_k1_o"), std::to_string(c.percent) + "%");
    EXPECT_EQ(rig.border("option_k1_o").r, c.colour.r);
  }
}

TEST(TriageDecisionPanel, TheLocalRollDecidesAtOnceAndStampsTheOutcome) {
  // A chance of 0 always fails, of 100 % always succeeds, whatever the roll.
  for (int seed = 0; seed < 12; ++seed) {
    PanelRig rig({.with_api = false});
    rig.random.seed(static_cast<std::uint64_t>(seed));
    rig.state.triage_cases = one_case(R"([{"id":"sure","label":"Helikopter","success_chance":1.0,
                                           "reward_preview":"₺ +4K"},
                                          {"id":"never","label":"Bekle","success_chance":0}])");
    ASSERT_TRUE(rig.open("triage"));
    EXPECT_FALSE(rig.find("outcome_stamp"));
    // Odd seeds take the certain option and even ones the hopeless one, so each outcome is met
    // under six different seeds.
    ASSERT_TRUE(rig.press(seed % 2 ? "decide_k1_sure" : "decide_k1_never"));
    ASSERT_TRUE(rig.find("outcome_stamp"));
    if (seed % 2) {
      EXPECT_EQ(rig.text_of("outcome_title"), "✓ BAŞARILI MÜDAHALE!");
      // A success is summed up with the option's own reward preview, a failure with a standard
      // text for a partial reward, and its toast is a warning.
      EXPECT_EQ(rig.text_of("outcome_summary"), "Helikopter — ₺ +4K");
      EXPECT_EQ(rig.take_log(), (V{"sound:victory", "toast:Helikopter — ₺ +4K:success"}));
    } else {
      EXPECT_EQ(rig.text_of("outcome_title"), "✕ KOMPLİKASYON OLUŞTU");
      EXPECT_EQ(rig.text_of("outcome_summary"), "Bekle — Kısmi başarı & düşük ödül");
      EXPECT_EQ(rig.take_log(), (V{"sound:error", "toast:Bekle — Kısmi başarı & düşük ödül:warning"}));
    }
    // A store case stays open until the store says otherwise.
    EXPECT_FALSE(rig.button("decide_k1_sure")->disabled());
  }
}

// The stamp starts larger than its final size and shrinks about its pivot; 0.35 s later it must be
// back at a scale of 1.
TEST(TriageDecisionPanel, TheStampSettlesFromALargerSizeAtEveryRedraw) {
  PanelRig rig({.with_api = false});
  ASSERT_TRUE(rig.open("triage"));
  ASSERT_TRUE(rig.press("decide_tc_1_c1"));
  auto* stamp = rig.find("outcome_stamp");
  EXPECT_GT(stamp->scale().x, 1.05f);
  EXPECT_EQ(stamp->pivot(), eng::Vec2(200, 40));
  rig.frame(0.35);
  EXPECT_FLOAT_EQ(stamp->scale().x, 1.0f);
}

TEST(TriageDecisionPanel, TheServersOutcomeReplacesTheLocalOne) {
  PanelRig rig;
  // The server reports a failure although the local chance is 1.0, so a success still shown at the
  // end could only be the local roll left standing.
  rig.server.answer(200, R"({"success":false,"outcomeText":"Vaka kötüleşti: hastalar sevk edildi.",
      "triageCases":[{"id":"k1","title":"Kaza","severity":3,"status":"resolved","choices":[{"id":"sure"}]}]})");
  rig.state.triage_cases = one_case(R"([{"id":"sure","label":"Helikopter","success_chance":1.0,
                                         "reward_preview":"₺ +4K"}])");
  ASSERT_TRUE(rig.open("triage"));
  ASSERT_TRUE(rig.press("decide_k1_sure"));
  EXPECT_EQ(rig.text_of("outcome_title"), "✓ BAŞARILI MÜDAHALE!") << "the local roll, at once";
  ASSERT_TRUE(rig.await_requests(1));
  EXPECT_EQ(rig.text_of("outcome_title"), "✕ KOMPLİKASYON OLUŞTU");
  EXPECT_EQ(rig.text_of("outcome_summary"), "Vaka kötüleşti: hastalar sevk edildi.");
  // The order is fixed as a whole: the local roll's sound and toast come at the press, the store
  // then announces its new cases and state, and the server's outcome comes last. The store is thus
  // already up to date when that outcome is shown.
  EXPECT_EQ(rig.take_log(), (V{"sound:victory", "toast:Helikopter — ₺ +4K:success", "triage_changed", "state_updated",
                               "sound:error", "toast:Vaka kötüleşti: hastalar sevk edildi.:warning"}));
  // The store's answer resolved the case.
  EXPECT_TRUE(rig.button("decide_k1_sure")->disabled());
  EXPECT_EQ(rig.border("case_k1"), game::UiStyle::BORDER_SUBTLE);
  EXPECT_TRUE(rig.find("resolved_k1"));
}

// The store's case is closed here, unlike in a rig without an api, where a store case stays open
// after the local roll. The other case, tc_1, is not touched.
TEST(TriageDecisionPanel, OfflineTheLocalRollStandsAndTheStoresCaseIsResolved) {
  PanelRig rig;
  rig.config.offline_mode = true;
  ASSERT_TRUE(rig.open("triage"));
  ASSERT_TRUE(rig.press("decide_tc_2_c1"));
  EXPECT_TRUE(rig.find("outcome_stamp"));
  EXPECT_TRUE(rig.button("decide_tc_2_c1")->disabled()) << "the local stand-in resolved the store's case";
  EXPECT_FALSE(rig.button("decide_tc_1_c1")->disabled());
}

TEST(TriageDecisionPanel, ARefusalOrAnUnaffordablePriceChangesNothing) {
  {
    PanelRig rig;
    rig.server.answer(409, R"({"error":{"message":"No open triage case tc_1"}})");
    ASSERT_TRUE(rig.open("triage"));
    // Cases and balance are kept as text before the decision; after the refusal both must be equal
    // to this, with nothing resolved and nothing paid.
    const std::string before = eng::dump_json(rig.state.triage_cases) + eng::dump_json(rig.state.resources);
    ASSERT_TRUE(rig.press("decide_tc_1_c2"));
    ASSERT_TRUE(rig.await_requests(1));
    EXPECT_FALSE(rig.find("outcome_stamp")) << "the server's word takes the local stamp away";
    EXPECT_EQ(rig.toasts().back(), "No open triage case tc_1:error");
    EXPECT_EQ(eng::dump_json(rig.state.triage_cases) + eng::dump_json(rig.state.resources), before);
  }
  {
    PanelRig rig;
    // The first option costs 120 energy, so 100 leaves 20 missing. An unaffordable price stops the
    // decision before the roll, so no stamp is seen and no request goes out.
    rig.state.resources.as_object()["energy"] = 100;
    ASSERT_TRUE(rig.open("triage"));
    EXPECT_EQ(rig.text_of("price"), "Bedel: ⚡ 120");
    ASSERT_TRUE(rig.press("decide_tc_1_c1"));
    rig.await_requests(0);
    EXPECT_TRUE(rig.calls().empty());
    EXPECT_FALSE(rig.find("outcome_stamp"));
    EXPECT_EQ(rig.toasts(), V{"Yetersiz kaynak: ⚡ 20:error"});
  }
}

// An empty store makes the panel draw cases of its own, and no store record can say that one is
// decided. All three options close with the chosen one; tc_2 stays open.
TEST(TriageDecisionPanel, ADemonstrationCaseClosesAfterItsDecision) {
  PanelRig rig({.with_api = false});
  rig.state.triage_cases = eng::JsonArray{};
  ASSERT_TRUE(rig.open("triage"));
  EXPECT_EQ(rig.text_of("case_title"), "Otoyolda Sisli Zincirleme Kaza");
  ASSERT_TRUE(rig.press("decide_tc_1_c2"));
  for (const char* option : {"decide_tc_1_c1", "decide_tc_1_c2", "decide_tc_1_c3"}) {
    EXPECT_TRUE(rig.button(option)->disabled()) << option;
  }
  EXPECT_FALSE(rig.button("decide_tc_2_c1")->disabled());
  EXPECT_EQ(rig.border("case_tc_1"), game::UiStyle::BORDER_SUBTLE);
}

// Malformed entries must not keep their neighbours from being drawn: the bare 7 stands between two
// cases, and case c after it still appears.
TEST(TriageDecisionPanel, CasesAndOptionsOfEveryShape) {
  PanelRig rig({.with_api = false});
  rig.state.triage_cases = json(R"([
      {"id":"a","severity":0,"status":"resolved","choices":[{"id":"x","label":"Sevk et","riskNote":"Orta"}]},
      {"id":"b","severity":6,"title":{"tr":"?"},"options":[{"id":"y"}],"choices":[{"id":"never"}]},
      7,
      {"id":"c","resolved":"yes","options":"none"}])");
  ASSERT_TRUE(rig.open("triage"));
  // Choices stand in for options; a resolved status without the flag resolves.
  EXPECT_TRUE(rig.button("decide_a_x")->disabled());
  EXPECT_EQ(rig.border("case_a"), game::UiStyle::BORDER_SUBTLE);
  // Severity is held within 1 to 4: 0 shows as S1 here and 6 as S4 below.
  EXPECT_EQ(static_cast<const eng::ui::Label*>(rig.find("case_a")->find_named("severity")->find("text"))->text(),
            "⚡ S1");
  EXPECT_EQ(static_cast<const eng::ui::Label*>(rig.find("option_a_x")->find_named("risk"))->text(), "Risk: Orta");
  // Severity 6 shows S4 in red; a title of the wrong kind reads as the default.
  EXPECT_EQ(static_cast<const eng::ui::Label*>(rig.find("case_b")->find_named("severity")->find("text"))->text(),
            "⚡ S4");
  EXPECT_EQ(rig.border("case_b"), game::UiStyle::ACCENT_RED);
  EXPECT_EQ(static_cast<const eng::ui::Label*>(rig.find("case_b")->find_named("case_title"))->text(), "Medical Case");
  // Options win over choices; an option with nothing shows its defaults and no risk line.
  EXPECT_FALSE(rig.find("option_b_never"));
  EXPECT_EQ(static_cast<const eng::ui::Label*>(rig.find("option_b_y")->find_named("label"))->text(), "Option");
  EXPECT_EQ(static_cast<const eng::ui::Label*>(rig.find("option_b_y")->find_named("reward"))->text(),
            "Ödül: ₺ +2.5K • ✚ +500");
  EXPECT_FALSE(rig.find("option_b_y")->find_named("risk"));
  // The same 75 that percent_of gives for an option without a chance.
  EXPECT_EQ(rig.text_of("chance_b_y"), "75%");
  // A flag of the wrong kind falls back to the status (active); options that are no list show none.
  EXPECT_EQ(rig.border("case_c"), game::UiStyle::ACCENT_GOLD);
  // The options are the text "none" here, so the card is drawn with no option label in it.
  EXPECT_FALSE(rig.find("case_c")->find_named("label"));
}
