// The construction panel over the game at phone size, in Turkish and English, on both
// tabs and with the banner of a tapped building and room, written to
// <temp>/shots/build_room_*.png to be looked at.

#include "engine/ui/ScrollArea.hpp"
#include "tests/game/ui/panels/PanelShot.hpp"

#include <gtest/gtest.h>

namespace {

using testing_support::PanelRig;
using testing_support::PanelShot;

struct Shot {
  const char* name;
  const char* tab;
  const char* context;  // "building", "room" or none
  bool scrolled;        // the end of the list
};

TEST(BuildRoomPanelShot, EveryTabInBothLanguagesAtPhoneWidths) {
  const Shot shots[] = {{"exterior", "exterior", "", false},
                        {"exterior_end", "exterior", "", true},
                        {"interior", "interior", "", false},
                        {"building", "exterior", "building", false},
                        {"room", "interior", "room", false}};
  testing_support::on_every_phone([&](PanelRig& rig, PanelShot& shot, const std::string& tail) {
    for (const auto& s : shots) {
      SCOPED_TRACE(s.name);
      eng::JsonObject context{{"tab", s.tab}};
      if (std::string(s.context) == "building") {
        context["building"] = rig.state.buildings.get_array()[1];
        context["building_id"] = "b_er_1";
      } else if (std::string(s.context) == "room") {
        context["room"] = rig.state.rooms.get_array()[3];
      }
      ASSERT_TRUE(rig.open("build_room", context));
      if (s.scrolled) {
        auto* scroll = static_cast<eng::ui::ScrollArea*>(rig.find("body_scroll"));
        scroll->set_scroll(scroll->max_scroll());
      }
      const eng::Image img = shot.save("build_room_" + std::string(s.name) + tail);
      // The frame is drawn in the panel's dark background.
      const eng::Rect f = rig.find("frame")->global_rect();
      const std::uint8_t* px = img.pixel(static_cast<int>(f.x + 12), static_cast<int>(f.y + f.h * 0.5f));
      EXPECT_LT(px[0] + px[1] + px[2], 150);
    }
  });
}

}  // namespace
