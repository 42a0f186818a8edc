// The feature panels inside the game screen, with stand-ins for the 3D views: what a
// panel asks of a view reaches it through the HUD and the main scene.

#include "engine/ui/Label.hpp"
#include "game/main/Main.hpp"
#include "game/ui/HudOverlay.hpp"
#include "game/ui/panels/FeaturePanels.hpp"
#include "tests/support/GameHarness.hpp"
#include "tests/support/HttpTestServer.hpp"
#include "tests/support/StubViews.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::StubCampus;
using testing_support::StubWorld;
using V = std::vector<std::string>;

// The game's main scene with stub views. Member order counts: the harness is built from the
// server's address, and `main` comes last so that it is destroyed before the models, panels and
// harness it was given.
struct InGame {
  InGame() : harness(server.base_url(), server.base_url() + "/ota/manifest.json", "tr") {
    game::register_feature_panels(panels);
    models.add_type<StubCampus>(std::string(game::CAMPUS_SCENE_PATH));
    models.add_type<StubWorld>(std::string(game::WORLD_SCENE_PATH));
    main = std::make_unique<game::Main>(game::MainSceneParts{.panels = &panels});
    // The stubs are registered under the campus and world scene paths before open() receives the
    // models, so the scene can find them there.
    game::ScreenContext ctx = harness.context(nullptr);
    ctx.models = &models;
    main->open(ctx);
    harness.frame();
  }
  // The cast is unchecked and holds because StubCampus is the type registered for the campus path.
  StubCampus& campus() { return *static_cast<StubCampus*>(main->campus()); }
  game::HudOverlay& hud() { return *main->hud(); }
  // Lets the opening animation end, then taps the control.
  bool tap(std::string_view name) {
    // The condition never holds, so the full 0.3 s is spent.
    harness.run_until([] { return false; }, 0.3);
    return harness.tap(name);
  }

  testing_support::HttpTestServer server;
  testing_support::GameHarness harness;
  game::ModelRegistry models;
  game::PanelRegistry panels;
  std::unique_ptr<game::Main> main;
};

}  // namespace

// Emitting the stub's signal stands for the tap on the 3D building; the way back is read from the
// calls the stub records.
TEST(PanelsInTheMainScene, ABuildingTappedOnTheCampusOpensItsBannerAndMoveFocusesIt) {
  InGame g;
  const eng::Json er = g.harness.host().state().buildings.get_array()[1];
  g.campus().building_selected.emit("b_er_1", er);
  ASSERT_EQ(g.hud().active_panel_name(), "build_room");
  // Forgets the calls made while the scene and the panel opened, so the comparison below sees the
  // move alone.
  g.campus().calls.clear();
  ASSERT_TRUE(g.tap("banner_move"));
  EXPECT_EQ(g.campus().calls, V{"focus b_er_1"});
  EXPECT_EQ(g.main->active_mode(), "exterior");
  EXPECT_FALSE(g.hud().active_panel()) << "the player is handed to the campus";
}

TEST(PanelsInTheMainScene, PlacingARoomSendsThePlayerIntoPlacementOnTheInteriorGrid) {
  InGame g;
  g.hud().open_panel("build_room", eng::JsonObject{{"tab", "interior"}});
  g.campus().calls.clear();
  ASSERT_TRUE(g.tap("place_triage"));
  // The comparison is ordered: the campus must switch to its interior before it is told to place
  // the room.
  EXPECT_EQ(g.campus().calls, (V{"mode interior", "place triage"}));
  EXPECT_EQ(g.main->active_mode(), "interior");
  EXPECT_FALSE(g.hud().active_panel());
}

TEST(PanelsInTheMainScene, ASiteTappedOnTheWorldMapOpensTheMarchForIt) {
  InGame g;
  // The world view is chosen first, since world() is dereferenced below without a check.
  g.main->set_view_mode("world");
  eng::Json depot;
  for (const auto& s : g.harness.host().state().world_nodes.get_array()) {
    if (eng::js::get_text(s, "id") == "depot_med_1") depot = s;
  }
  // The record stays null when no site has that id, and the test stops here instead of emitting
  // it.
  ASSERT_TRUE(depot.is_object());
  static_cast<StubWorld*>(g.main->world())->node_selected.emit(depot);
  ASSERT_EQ(g.hud().active_panel_name(), "march");
  g.harness.run_until([] { return false; }, 0.3);
  const auto* name = dynamic_cast<const eng::ui::Label*>(g.hud().active_panel()->find_named("target_name"));
  ASSERT_TRUE(name);
  EXPECT_EQ(name->text(), "İlaç Lojistik Üssü");
  // From the HUD's convoy ticker the same panel opens on its default target.
  g.hud().close_active_panel();
  g.harness.frame();
  ASSERT_TRUE(g.tap("ticker_march"));
  ASSERT_EQ(g.hud().active_panel_name(), "march");
  g.harness.run_until([] { return false; }, 0.3);
  // A name other than the depot's shows that the target of the first opening is not carried over.
  EXPECT_EQ(dynamic_cast<const eng::ui::Label*>(g.hud().active_panel()->find_named("target_name"))->text(),
            "Merkez Şehir Hastanesi");
}
