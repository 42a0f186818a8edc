// The heroes, training and research panels over the game at phone size, in Turkish and
// English: every tab, and a ten-draw's reveal; written to <temp>/shots/*.png.

#include "game/ui/panels/HeroesGachaPanel.hpp"
#include "tests/game/ui/panels/PanelShot.hpp"

#include <gtest/gtest.h>

namespace {

using testing_support::PanelRig;
using testing_support::PanelShot;

TEST(HeroTrainingResearchShot, EveryTabInBothLanguagesAtPhoneWidths) {
  testing_support::on_every_phone([](PanelRig& rig, PanelShot& shot, const std::string& tail) {
    ASSERT_TRUE(rig.open("heroes"));
    shot.save("heroes_roster" + tail);
    rig.scroll_to_end();
    shot.save("heroes_roster_end" + tail);
    ASSERT_TRUE(rig.press("tab_gacha"));
    shot.save("heroes_gacha" + tail);
    rig.random.seed(5);
    ASSERT_TRUE(rig.press("pull_10"));
    rig.frame(3.2);  // the card has grown, the toast is gone
    shot.save("heroes_reveal10" + tail);
    ASSERT_TRUE(rig.press("reveal_ok"));
    ASSERT_TRUE(rig.press("pull_1"));
    rig.frame(3.2);
    shot.save("heroes_reveal1" + tail);
    EXPECT_TRUE(static_cast<game::HeroesGachaPanel*>(rig.panel())->reveal());

    ASSERT_TRUE(rig.open("training"));
    shot.save("training_train" + tail);
    rig.scroll_to_end();
    shot.save("training_train_end" + tail);
    ASSERT_TRUE(rig.press("tab_heal"));
    shot.save("training_heal" + tail);

    ASSERT_TRUE(rig.open("research"));
    for (const char* tab : {"clinical", "operations", "rd"}) {
      ASSERT_TRUE(rig.press(std::string("tab_") + tab));
      shot.save(std::string("research_") + tab + tail);
    }
  });
}

}  // namespace
