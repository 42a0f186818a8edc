// The triage panel over the game at phone size, in Turkish and English: the open cases,
// and a decision's stamp above them; written to <temp>/shots/triage_*.png.

#include "engine/ui/ScrollArea.hpp"
#include "tests/game/ui/panels/PanelShot.hpp"

#include <gtest/gtest.h>

namespace {

using testing_support::PanelRig;
using testing_support::PanelShot;

TEST(TriageDecisionPanelShot, CasesAndAStampInBothLanguagesAtPhoneWidths) {
  testing_support::on_every_phone([](PanelRig& rig, PanelShot& shot, const std::string& tail) {
    ASSERT_TRUE(rig.open("triage"));
    shot.save("triage_cases" + tail);
    ASSERT_TRUE(rig.press("decide_tc_1_c1"));
    rig.frame(3.2);  // the stamp settles, the toast goes
    const eng::Image stamped = shot.save("triage_stamp" + tail);
    const eng::Rect s = rig.find("outcome_stamp")->global_rect();
    const std::uint8_t* px = stamped.pixel(static_cast<int>(s.x + 6), static_cast<int>(s.y + s.h * 0.5f));
    EXPECT_TRUE(px[1] > px[2] || px[0] > px[2]) << "a green or red stamp";
    auto* scroll = static_cast<eng::ui::ScrollArea*>(rig.find("body_scroll"));
    scroll->set_scroll(scroll->max_scroll());
    shot.save("triage_end" + tail);
  });
}

TEST(TriageDecisionPanelShot, TheDemonstrationCasesOfAnEmptyStore) {
  PanelRig rig({.locale = "tr", .width = 864, .with_api = false});
  rig.state.triage_cases = eng::JsonArray{};
  PanelShot shot(rig, 864, 1920);
  ASSERT_TRUE(shot.ok());
  ASSERT_TRUE(rig.open("triage"));
  shot.save("triage_demo_tr_864.png");
  EXPECT_TRUE(rig.find("decide_tc_1_c3"));
}

}  // namespace
