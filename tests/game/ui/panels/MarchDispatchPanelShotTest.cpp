// The march panel over the game at phone size, in Turkish and English: for a tapped red
// zone hub, for a supply depot, and scrolled to its unit rows; written to
// <temp>/shots/march_*.png.

#include "engine/ui/ScrollArea.hpp"
#include "tests/game/ui/panels/PanelShot.hpp"

#include <gtest/gtest.h>

namespace {

using testing_support::PanelRig;
using testing_support::PanelShot;

const eng::Json& site(const PanelRig& rig, std::string_view id) { return testing_support::by_id(rig.state.world_nodes, id); }

TEST(MarchDispatchPanelShot, HubAndDepotInBothLanguagesAtPhoneWidths) {
  testing_support::on_every_phone([](PanelRig& rig, PanelShot& shot, const std::string& tail) {
    ASSERT_TRUE(rig.open("march", eng::JsonObject{{"node", site(rig, "hub_ministry_grant")}}));
    shot.save("march_hub" + tail);
    auto* scroll = static_cast<eng::ui::ScrollArea*>(rig.find("body_scroll"));
    scroll->set_scroll(scroll->max_scroll());
    shot.save("march_units" + tail);
    ASSERT_TRUE(rig.open("march", eng::JsonObject{{"node", site(rig, "depot_med_1")}}));
    const eng::Image depot = shot.save("march_depot" + tail);
    const eng::Rect b = rig.find("march_dispatch")->global_rect();
    const std::uint8_t* px = depot.pixel(static_cast<int>(b.x + 8), static_cast<int>(b.y + b.h * 0.5f));
    EXPECT_GT(px[1], px[0]) << "a teal dispatch button for a depot";
  });
}

}  // namespace
