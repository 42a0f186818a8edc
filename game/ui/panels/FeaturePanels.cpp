#include "game/ui/panels/FeaturePanels.hpp"

namespace game {

// One line per panel, in the order of PANEL_SCENES, with the names other code finds in it:
//   panels.add_type<BuildRoomPanel>("scenes/ui/panels/BuildRoomPanel", {"upgrade_hq"});
void register_feature_panels(PanelRegistry& /*panels*/) {}

}  // namespace game
