#include "game/ui/panels/FeaturePanels.hpp"

#include "game/ui/panels/BuildRoomPanel.hpp"

namespace game {

// One line per panel, in the order of PANEL_SCENES, with the names other code finds in it:
//   panels.add_type<BuildRoomPanel>("scenes/ui/panels/BuildRoomPanel", {"upgrade_hq"});
void register_feature_panels(PanelRegistry& panels) {
  panels.add_type<BuildRoomPanel>("scenes/ui/panels/BuildRoomPanel", {"upgrade_hq", "focus_hq", "cost_hq"});
}

}  // namespace game
