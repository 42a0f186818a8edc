// The alliance panel over the game at phone size, every tab in Turkish and English;
// written to <temp>/shots/alliance_*.png.

#include "tests/game/ui/panels/PanelShot.hpp"

#include <gtest/gtest.h>

namespace {

using testing_support::PanelRig;
using testing_support::PanelShot;

TEST(AlliancePanelShot, EveryTabInBothLanguagesAtPhoneWidths) {
  testing_support::on_every_phone([](PanelRig& rig, PanelShot& shot, const std::string& tail) {
    ASSERT_TRUE(rig.open("alliance"));
    for (const char* tab : {"home", "members", "rallies", "find"}) {
      SCOPED_TRACE(tab);
      ASSERT_TRUE(rig.press(std::string("tab_") + tab));
      shot.save("alliance_" + std::string(tab) + tail);
      EXPECT_EQ(rig.panel()->active_tab_id(), tab);
    }
  });
}

}  // namespace
