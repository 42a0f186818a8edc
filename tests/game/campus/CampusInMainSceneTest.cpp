// The real campus in the running game: the main scene mounts it behind the HUD, a collect
// bubble pressed reaches the (offline) simulation through the main scene and the HUD's
// budget changes, and a building tapped opens its panel.

#include "engine/scene/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "game/campus/CampusKit.hpp"
#include "game/campus/CampusModels.hpp"
#include "game/campus/HospitalCampus3D.hpp"
#include "game/core/GameConfig.hpp"
#include "game/core/GameState.hpp"
#include "game/main/HudFreeArea.hpp"
#include "game/main/Main.hpp"
#include "game/ui/HudOverlay.hpp"
#include "game/ui/hud/HudResourceStrip.hpp"
#include "game/ui/panels/FeaturePanels.hpp"
#include "tests/support/GameHarness.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::GameHarness;

struct OfflineGame {
  explicit OfflineGame(eng::Vec2 window = {540, 960})
      : harness("http://127.0.0.1:9", "http://127.0.0.1:9/ota/manifest.json") {
    harness.host().services().config->offline_mode = true;
    eng::DisplayInfo display = GameHarness::phone();
    display.width = static_cast<int>(window.x);
    display.height = static_cast<int>(window.y);
    harness.ui().set_display(display);
    harness.viewport().set_size(window);
    game::register_campus_models(models);
    game::register_feature_panels(panels);
    main = std::make_unique<game::Main>(game::MainSceneParts{.panels = &panels});
    game::ScreenContext ctx = harness.context(nullptr);
    ctx.services.campus_kit = &kit;
    ctx.models = &models;
    harness.ui().set_view_input([this](const eng::InputEvent& e) { main->view_input(e); });
    main->open(ctx);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      main->update(1.0 / 60.0);
      harness.frame();
    }
  }
  std::string budget_text() {
    eng::ui::Label* label = main->hud()->resource_strip()->value_label("budget");
    return label ? label->text() : "";
  }
  game::HospitalCampus3D& campus() { return *dynamic_cast<game::HospitalCampus3D*>(main->campus()); }

  GameHarness harness;
  game::CampusKit kit;
  game::ModelRegistry models;
  game::PanelRegistry panels;
  std::unique_ptr<game::Main> main;
};

TEST(CampusInMainScene, ACollectBubblePressedCollectsOfflineAndTheHudsBudgetChanges) {
  OfflineGame g;
  ASSERT_TRUE(dynamic_cast<game::HospitalCampus3D*>(g.main->campus()));
  g.frames(3);
  game::GameState& state = g.harness.host().state();
  const double before = state.get_resource("budget");
  const std::string shown = g.budget_text();
  ASSERT_TRUE(g.campus().badges().bubble("b_hq_1"));
  ASSERT_TRUE(g.harness.tap("CollectBubble_b_hq_1"));
  EXPECT_EQ(state.get_resource("budget"), before + 2400);
  EXPECT_NE(g.budget_text(), shown);
  g.frames(2);
  // The refresh that followed shows the HQ without resources ready.
  EXPECT_EQ(g.campus().badges().bubble("b_hq_1"), nullptr);
  EXPECT_TRUE(g.campus().badges().pill("b_hq_1"));
  EXPECT_FALSE(g.harness.tap("CollectBubble_b_hq_1"));
  EXPECT_EQ(state.get_resource("budget"), before + 2400);
}

TEST(CampusInMainScene, ABuildingTappedOpensItsPanelWithTheBuilding) {
  OfflineGame g;
  g.frames(3);
  game::HospitalCampus3D& c = g.campus();
  const eng::Vec2 at = c.view_camera()->project(c.building("b_hq_1")->node->global_position(), {540, 960});
  eng::InputEvent down;
  down.type = eng::InputType::TouchDown;
  down.x = at.x;
  down.y = at.y;
  eng::InputEvent up = down;
  up.type = eng::InputType::TouchUp;
  g.harness.ui().handle_input(down);
  g.harness.ui().handle_input(up);
  EXPECT_EQ(c.selected_building_id(), "b_hq_1");
  EXPECT_EQ(g.main->hud()->active_panel_name(), "build_room");
}

// On a phone and on the other screens the game runs on, the default view shows every
// building's level pill where the HUD leaves the picture free, clear of the side rails,
// and the interior view shows the whole floor plan there. On a 9:20 phone the lens opens up
// to see as wide as on 9:16.
TEST(CampusInMainScene, ThePillsAndTheWholePlanStayInWhatTheHudLeavesFree) {
  // The plan's rim corners and the tops of its back and left walls.
  const std::vector<eng::Vec3> plan = {{-11.2f, 0, -8.6f}, {11.2f, 0, -8.6f}, {-11.2f, 0, 8.6f}, {11.2f, 0, 8.6f},
                                       {-11.2f, 3.2f, -8.6f}, {11.2f, 3.2f, -8.6f}, {-11.2f, 3.2f, 8.6f}};
  for (const eng::Vec2 window : {eng::Vec2{1080, 1920}, eng::Vec2{1200, 1920}, eng::Vec2{1920, 1080}, eng::Vec2{864, 1920}}) {
    SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y));
    OfflineGame g(window);
    g.frames(3);
    const game::HudFreeArea area = game::hud_free_area(*g.main->hud());
    ASSERT_FALSE(area.free.empty());
    ASSERT_EQ(area.covered().size(), 2u);
    auto in_free_part = [&](const eng::Rect& r) {
      bool clear = true;
      for (const eng::Rect& rail : area.covered()) clear = clear && r.intersect(rail).empty();
      return clear && r.x >= area.free.x && r.y >= area.free.y && r.right() <= area.free.right() &&
             r.bottom() <= area.free.bottom();
    };
    game::HospitalCampus3D& c = g.campus();
    ASSERT_EQ(c.buildings().size(), 8u);
    for (const auto& b : c.buildings()) {
      const eng::ui::Control* pill = c.badges().pill(b.id);
      ASSERT_TRUE(pill);
      EXPECT_TRUE(in_free_part(pill->global_rect())) << b.id;
    }
    g.main->set_view_mode("interior");
    g.frames(240);  // the glide ends
    for (const eng::Vec3& corner : plan) {
      const eng::Vec2 at = g.harness.ui().to_design(c.view_camera()->project(corner, window));
      EXPECT_TRUE(in_free_part({at.x, at.y, 0, 0})) << corner.x << "," << corner.y << "," << corner.z;
    }
    EXPECT_LE(c.camera_rig().target().distance, game::MAX_DISTANCE);
  }
}

}  // namespace
