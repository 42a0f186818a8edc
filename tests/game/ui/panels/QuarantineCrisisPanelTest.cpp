// The ward panel driven as a tree: each action's request, code blue on and off in the
// store, the HUD and the panel (and back when the server refuses), and the values shown
// from wards of every shape, the panel's own demonstration ward included.

#include "engine/ui/Button.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "game/ui/hud/HudCodeBlueBanner.hpp"
#include "game/ui/panels/QuarantineCrisisPanel.hpp"
#include "tests/game/ui/panels/PanelRig.hpp"

#include <gtest/gtest.h>

namespace {

using testing_support::PanelRig;
using V = std::vector<std::string>;
using testing_support::json;

// Goes from the named row to its inner "bar" and reads the background of that control's "fill"
// box. Neither lookup is checked, so the panel must be open and the row present.
eng::Color fill_of(const PanelRig& rig, std::string_view bar) {
  return rig.find(bar)->find("bar")->theme_box("fill").background;
}

// Patient cards from top to bottom, as "<name> <tier badge>".
V patients(const PanelRig& rig) {
  // Walks the body's direct children in tree order, which the callers compare as the order on
  // screen.
  V out;
  for (const auto& child : rig.panel()->body()->children()) {
    // A card is named by its patient's id, as "patient_p1". Other children of the body, such as
    // headings and buttons, are passed over.
    if (child->name().rfind("patient_", 0) != 0 || child->name() == "patients_head") continue;
    const auto* name = dynamic_cast<const eng::ui::Label*>(child->find_named("name"));
    // The tier is a badge, so its label sits one level deeper, under "text", while the name is a
    // label itself.
    const auto* tier = dynamic_cast<const eng::ui::Label*>(child->find_named("tier")->find("text"));
    out.push_back(name->text() + " " + tier->text());
  }
  return out;
}

}  // namespace

// Runs one press per case and compares the whole list of requests and of toasts, so an extra
// request or a second toast fails as well as a missing one.
TEST(QuarantineCrisisPanel, EveryActionSendsItsRequest) {
  struct Case {
    const char* press;
    bool code_blue_on;  // before the press
    const char* call;
    const char* toast;  // the panel's own; the client adds its own for a suppression
  };
  // `call` has the form PanelRig::calls() gives: method, path without the "/api/v1" prefix, then
  // the body. An action without arguments still sends an empty object, hence the "{}".
  const Case cases[] = {
      {"trigger_code_blue", false, R"(POST /quarantine/code-blue/trigger {"reason":"Containment breach in Isolation Ward"})",
       "KOD MAVİ KRİZİ! Müdahale Ekibi Gönder:alarm"},
      {"suppress_code_blue", true, R"(POST /quarantine/code-blue/suppress {"heroId":"hero_chief"})",
       "Kod Mavi kontrol altına alındı!:success"},
      {"maintain_sanitize", false, R"(POST /quarantine/maintain {"action":"sanitize"})",
       "Karantina bakımı tamamlandı!:success"},
      {"maintain_power", false, R"(POST /quarantine/maintain {"action":"power_boost"})",
       "Karantina bakımı tamamlandı!:success"},
      {"claim_grant", false, "POST /quarantine/claim-grant {}", "Kaynaklar toplandı!:success"},
      {"admit_patient", false, "POST /quarantine/admit {}", "Yeni hasta kabul edildi!:info"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.press);
    // A fresh rig for each case keeps the totals apart: await_requests(1) and calls() then speak
    // of this press alone.
    PanelRig rig;
    // Set before opening, because the panel offers the suppress button while code blue is on and
    // the trigger button while it is off.
    rig.state.set_code_blue(c.code_blue_on);
    ASSERT_TRUE(rig.open("quarantine"));
    // Empties the log, so that the toasts compared below date from the press.
    rig.take_log();
    ASSERT_TRUE(rig.press(c.press));
    ASSERT_TRUE(rig.await_requests(1));
    EXPECT_EQ(rig.calls(), V{c.call});
    EXPECT_EQ(rig.toasts(), V{c.toast});
  }
}

// Follows one rig through both changes and checks the store, the HUD's banner and the panel after
// each. The state is read once right after the press and again after the answer, to show that the
// answer leaves it as it is.
TEST(QuarantineCrisisPanel, TheDrillTurnsCodeBlueOnEverywhereAndSuppressingTurnsItOff) {
  PanelRig rig;
  ASSERT_TRUE(rig.open("quarantine"));
  auto* banner = rig.hud->code_blue_banner();
  EXPECT_FALSE(banner->visible());
  EXPECT_EQ(rig.border("status_card"), game::UiStyle::ACCENT_GREEN);
  EXPECT_EQ(rig.text_of("code_blue_title"), "Sistem Stabil");

  // press() runs interface frames but does not poll HTTP, so what is checked next cannot come from
  // the server's answer.
  ASSERT_TRUE(rig.press("trigger_code_blue"));
  // At once, before any answer.
  EXPECT_TRUE(rig.state.code_blue_active);
  EXPECT_TRUE(banner->visible());
  EXPECT_EQ(rig.border("status_card"), game::UiStyle::ACCENT_RED);
  EXPECT_EQ(rig.text_of("code_blue_title"), "KOD MAVİ AKTİF!");
  // The two buttons replace each other; a missing trigger here is part of the expected state.
  EXPECT_FALSE(rig.find("trigger_code_blue"));
  ASSERT_TRUE(rig.find("suppress_code_blue"));
  ASSERT_TRUE(rig.await_requests(1));
  EXPECT_TRUE(rig.state.code_blue_active) << "the server agreed";

  ASSERT_TRUE(rig.press("suppress_code_blue"));
  EXPECT_FALSE(rig.state.code_blue_active);
  EXPECT_FALSE(banner->visible());
  EXPECT_EQ(rig.border("status_card"), game::UiStyle::ACCENT_GREEN);
  EXPECT_TRUE(rig.find("trigger_code_blue"));
  // The count covers the whole life of the rig: the trigger was request 1, the suppression is
  // request 2.
  ASSERT_TRUE(rig.await_requests(2));
  EXPECT_FALSE(rig.state.code_blue_active);
}

// The panel changes code blue before the server has spoken, so a refusal must undo it. For the
// trigger case the flag goes from false to true at the press and back to false once the 409 is in.
TEST(QuarantineCrisisPanel, ARefusedDrillOrSuppressionPutsCodeBlueBackAndShowsWhy) {
  struct Case {
    const char* press;
    bool before;
    const char* message;
  };
  const Case cases[] = {{"trigger_code_blue", false, "Code blue is already on"},
                        {"suppress_code_blue", true, "Not enough medicine: 500 needed, 20 held"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.press);
    PanelRig rig;
    rig.state.set_code_blue(c.before);
    // Completes the JSON around the message, for example {"error":{"message":"Code blue is already
    // on"}}. It is set before the press, so the request meets the refusal.
    rig.server.answer(409, std::string(R"({"error":{"message":")") + c.message + "\"}}");
    ASSERT_TRUE(rig.open("quarantine"));
    rig.take_log();
    ASSERT_TRUE(rig.press(c.press));
    EXPECT_EQ(rig.state.code_blue_active, !c.before) << "at once";
    ASSERT_TRUE(rig.await_requests(1));
    EXPECT_EQ(rig.state.code_blue_active, c.before) << "the server's word";
    EXPECT_EQ(rig.hud->code_blue_banner()->visible(), c.before);
    // The panel must offer the button it had before the press, as the flag is back at its first
    // value.
    EXPECT_TRUE(rig.find(c.before ? "suppress_code_blue" : "trigger_code_blue"));
    const V toasts = rig.toasts();
    ASSERT_FALSE(toasts.empty());
    // Looks at the last toast alone, since the press may already have raised one of its own before
    // the refusal came.
    EXPECT_EQ(toasts.back(), std::string(c.message) + ":error");
  }
}

// Maintenance and the grant thank only for what the server took.
TEST(QuarantineCrisisPanel, ARefusedMaintenanceOrGrantShowsOnlyWhy) {
  // These three actions must wait for the answer before they thank. The comparison is with the
  // full list, so a success toast next to the error would fail.
  for (const char* press : {"maintain_sanitize", "maintain_power", "claim_grant"}) {
    SCOPED_TRACE(press);
    PanelRig rig;
    rig.server.answer(409, R"({"error":{"message":"Not now"}})");
    ASSERT_TRUE(rig.open("quarantine"));
    rig.take_log();
    ASSERT_TRUE(rig.press(press));
    ASSERT_TRUE(rig.await_requests(1));
    // Gives a late toast some frames to appear before the list is read.
    rig.frame(0.1);
    EXPECT_EQ(rig.toasts(), V{"Not now:error"});
  }
}

// Feeds the panel raw wards and reads back the bars' text and colour. The rows cover both sides of
// each threshold, missing values, the other key for power and values of the wrong kind.
TEST(QuarantineCrisisPanel, ValuesFromWardsOfEveryShape) {
  struct Case {
    const char* name;
    const char* ward;
    const char* hygiene;
    eng::Color hygiene_fill;
    const char* power;
    eng::Color power_fill;
  };
  using S = game::UiStyle;
  // The first two rows pin the limits: hygiene is green from 60 and red at 59, power is cyan from
  // 55 and orange at 54. Missing or wrongly typed values fall back to 80 for hygiene and 75 for
  // power, both above their limits, so those rows expect green and cyan.
  const Case cases[] = {
      {"thresholds met", R"({"hygiene":60,"energy":55})", "60%", S::ACCENT_GREEN, "55%", S::ACCENT_CYAN},
      {"thresholds missed", R"({"hygiene":59,"energy":54})", "59%", S::ACCENT_RED, "54%", S::ACCENT_ORANGE},
      {"nothing given", R"({"patients":[]})", "80%", S::ACCENT_GREEN, "75%", S::ACCENT_CYAN},
      {"the server's power key", R"({"energyLevel":79})", "80%", S::ACCENT_GREEN, "79%", S::ACCENT_CYAN},
      {"wrong kinds", R"({"hygiene":"clean","energy":[1],"grant_ready":"yes","grant_amount":{}})", "80%",
       S::ACCENT_GREEN, "75%", S::ACCENT_CYAN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PanelRig rig({.with_api = false});
    rig.state.quarantine = json(c.ward);  // as it comes, before the store fills its own defaults in
    ASSERT_TRUE(rig.open("quarantine"));
    EXPECT_EQ(static_cast<const eng::ui::Label*>(rig.find("hygiene_bar")->find_named("value"))->text(), c.hygiene);
    EXPECT_EQ(static_cast<const eng::ui::Label*>(rig.find("power_bar")->find_named("value"))->text(), c.power);
    EXPECT_EQ(fill_of(rig, "hygiene_bar"), c.hygiene_fill);
    EXPECT_EQ(fill_of(rig, "power_bar"), c.power_fill);
  }
}

// Highest tier first, with gaps filled in: a risk_tier of 7 reads as 4, a missing one as 1, and
// reportedRisk stands in when risk_tier is absent. A name that is not text becomes "Patient", and
// the entry that is no object gets no card, so five entries give four cards.
TEST(QuarantineCrisisPanel, PatientsSortByTierAndReadWhatTheyCan) {
  PanelRig rig({.with_api = false});
  rig.state.apply_snapshot(eng::JsonObject{{"quarantine", json(R"({"patients":[
      {"id":"p1","name":"Hasta #1","risk_tier":2},
      {"id":"p2","name":"Hasta #2","risk_tier":7},
      {"id":"p3","name":"Hasta #3"},
      {"id":"p4","name":{"first":"?"},"reportedRisk":4,"status":"critical"},
      "not a patient"]})")}});
  ASSERT_TRUE(rig.open("quarantine"));
  EXPECT_EQ(patients(rig), (V{"Hasta #2 RİSK 4", "Patient RİSK 4", "Hasta #1 RİSK 2", "Hasta #3 RİSK 1"}));
  // Compares the red component alone; the other components of the border are left open.
  EXPECT_EQ(rig.border("patient_p2").r, game::UiStyle::ACCENT_RED.r) << "tier 7 is drawn as tier 4";
  const auto* status = static_cast<const eng::ui::Label*>(rig.find("patient_p4")->find_named("status")->find("text"));
  EXPECT_EQ(status->text(), "KRİTİK");
  const auto* plain = static_cast<const eng::ui::Label*>(rig.find("patient_p3")->find_named("status")->find("text"));
  EXPECT_EQ(plain->text(), "AKTİF") << "no status: active";
}

// With an empty ward in the store and no client, the panel works on a ward it holds itself. The
// steps build on one another, so their order matters for the counts and for the toasts compared at
// the end.
TEST(QuarantineCrisisPanel, TheDemonstrationWardOfAnEmptyStoreTakesTheActions) {
  PanelRig rig({.with_api = false});
  rig.state.quarantine = eng::JsonObject{};
  ASSERT_TRUE(rig.open("quarantine"));
  auto* panel = static_cast<game::QuarantineCrisisPanel*>(rig.panel());
  // Compares addresses, not contents: the ward on screen must be the very object demo() returns,
  // which is read again below to see what the actions changed.
  EXPECT_EQ(&panel->shown_ward(), &panel->demo());
  EXPECT_EQ(patients(rig).front(), "Hasta #104 — Elif K. RİSK 4");

  // Sanitizing adds 18 up to 100.
  for (const char* expected : {"100%", "100%"}) {
    // The first press already reaches the limit, so the second shows that the value stays at 100
    // and does not run on to 118.
    ASSERT_TRUE(rig.press("maintain_sanitize"));
    EXPECT_EQ(static_cast<const eng::ui::Label*>(rig.find("hygiene_bar")->find_named("value"))->text(), expected);
  }
  ASSERT_TRUE(rig.press("maintain_power"));
  EXPECT_EQ(static_cast<const eng::ui::Label*>(rig.find("power_bar")->find_named("value"))->text(), "92%");

  // Admissions number on from the four patients, tiers 1, 2, 3, 4.
  ASSERT_TRUE(rig.press("admit_patient"));
  ASSERT_TRUE(rig.press("admit_patient"));
  const auto& list = eng::js::find_array(panel->demo(), "patients");
  ASSERT_EQ(list->size(), 6u);
  // New patients go to the end, so indexes 4 and 5 are the two admissions: with four held the next
  // is #124 at tier 1, with five it is #125 at tier 2.
  EXPECT_EQ(eng::js::get_text((*list)[4], "name"), "Hasta #124");
  EXPECT_EQ(eng::js::get_int((*list)[4], "risk_tier"), 1);
  EXPECT_EQ(eng::js::get_text((*list)[5], "name"), "Hasta #125");
  EXPECT_EQ(eng::js::get_int((*list)[5], "risk_tier"), 2);

  // The grant, once; its heading stays.
  ASSERT_TRUE(rig.press("claim_grant"));
  const auto* claim = rig.button("claim_grant");
  EXPECT_EQ(claim->text(), "Alındı");
  EXPECT_TRUE(claim->disabled());
  EXPECT_EQ(rig.text_of("grant_title"), "🏛 Bakanlık Ödeneği Hazır!");

  // The drill reaches the store although the ward shown is the panel's own.
  ASSERT_TRUE(rig.press("trigger_code_blue"));
  EXPECT_TRUE(rig.state.code_blue_active);
  EXPECT_EQ(&panel->shown_ward(), &panel->demo()) << "code blue alone makes no ward";
  EXPECT_TRUE(rig.find("suppress_code_blue"));
  // The log was not cleared in this test, so the list holds the toasts of all seven presses in
  // order: two for sanitizing, one for power, two admissions, the grant and the drill.
  EXPECT_EQ(rig.toasts(), (V{"Karantina bakımı tamamlandı!:success", "Karantina bakımı tamamlandı!:success",
                             "Karantina bakımı tamamlandı!:success", "Yeni hasta kabul edildi!:info",
                             "Yeni hasta kabul edildi!:info", "Kaynaklar toplandı!:success",
                             "KOD MAVİ KRİZİ! Müdahale Ekibi Gönder:alarm"}));
}

// A ward with an empty patient list is still a ward: the panel shows its empty notice and does not
// bring in the demonstration patients, as it does for an empty object.
TEST(QuarantineCrisisPanel, AnEmptyPatientListStillOffersAdmission) {
  PanelRig rig({.with_api = false});
  rig.state.apply_snapshot(eng::JsonObject{{"quarantine", json(R"({"hygiene":70,"patients":[]})")}});
  ASSERT_TRUE(rig.open("quarantine"));
  EXPECT_TRUE(rig.find("patients_empty"));
  EXPECT_TRUE(rig.find("admit_patient"));
}
