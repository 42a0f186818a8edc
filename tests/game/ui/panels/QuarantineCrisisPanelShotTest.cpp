// The ward panel over the game at phone size, in Turkish and English: calm, during code
// blue, and scrolled to its patients; written to <temp>/shots/quarantine_*.png.

#include "engine/ui/ScrollArea.hpp"
#include "tests/game/ui/panels/PanelShot.hpp"

#include <gtest/gtest.h>

namespace {

using testing_support::PanelRig;
using testing_support::PanelShot;

TEST(QuarantineCrisisPanelShot, CalmAndAlarmedInBothLanguagesAtPhoneWidths) {
  testing_support::on_every_phone([](PanelRig& rig, PanelShot& shot, const std::string& tail) {
    ASSERT_TRUE(rig.open("quarantine"));
    const eng::Image calm = shot.save("quarantine_calm" + tail);
    ASSERT_TRUE(rig.press("trigger_code_blue"));
    rig.frame(3.2);  // past the alarm toast
    const eng::Image alarm = shot.save("quarantine_code_blue" + tail);
    // The status card turns from green to red.
    const eng::Rect card = rig.find("status_card")->global_rect();
    const int x = static_cast<int>(card.x + 40);
    const int y = static_cast<int>(card.y + card.h - 12);
    EXPECT_GT(calm.pixel(x, y)[1], calm.pixel(x, y)[0]);
    EXPECT_GT(alarm.pixel(x, y)[0], alarm.pixel(x, y)[1]);
    auto* scroll = static_cast<eng::ui::ScrollArea*>(rig.find("body_scroll"));
    scroll->set_scroll(scroll->max_scroll());
    shot.save("quarantine_patients" + tail);
  });
}

TEST(QuarantineCrisisPanelShot, TheDemonstrationWardOfAnEmptyStore) {
  PanelRig rig({.locale = "tr", .width = 864, .with_api = false});
  rig.state.quarantine = eng::JsonObject{};
  PanelShot shot(rig, 864, 1920);
  ASSERT_TRUE(shot.ok());
  ASSERT_TRUE(rig.open("quarantine"));
  shot.save("quarantine_demo_ward_tr_864.png");
  EXPECT_TRUE(rig.find("patient_qp_1"));
}

}  // namespace
