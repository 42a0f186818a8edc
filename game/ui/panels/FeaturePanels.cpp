/*
 * Binds each feature panel class to a resource path and a short list of control names, all in one
 * pass over the given registry. The classes are template arguments, so their full definitions must
 * be included here. Paths and control names are plain strings that the compiler can't check
 * against the panels, so renaming a control there means changing its name here too. A further
 * panel needs both its include and its own add_type line.
 */
#include "game/ui/panels/FeaturePanels.hpp"

#include "game/ui/panels/AlliancePanel.hpp"
#include "game/ui/panels/BuildRoomPanel.hpp"
#include "game/ui/panels/ChatMailPanel.hpp"
#include "game/ui/panels/HeroesGachaPanel.hpp"
#include "game/ui/panels/MarchDispatchPanel.hpp"
#include "game/ui/panels/QuarantineCrisisPanel.hpp"
#include "game/ui/panels/QuestsShopLeaderboardPanel.hpp"
#include "game/ui/panels/ResearchPanel.hpp"
#include "game/ui/panels/TrainingFleetPanel.hpp"
#include "game/ui/panels/TriageDecisionPanel.hpp"

namespace game {

// One line per panel, in the order of PANEL_SCENES, with the names other code finds in it:
//   panels.add_type<BuildRoomPanel>("scenes/ui/panels/BuildRoomPanel", {"upgrade_hq"});
void register_feature_panels(PanelRegistry& panels) {
  panels.add_type<BuildRoomPanel>("scenes/ui/panels/BuildRoomPanel", {"upgrade_hq", "focus_hq", "cost_hq"});
  panels.add_type<QuarantineCrisisPanel>("scenes/ui/panels/QuarantineCrisisPanel",
                                         {"trigger_code_blue", "claim_grant", "admit_patient"});
  panels.add_type<TriageDecisionPanel>("scenes/ui/panels/TriageDecisionPanel", {"decide_tc_1_c1", "case_tc_2"});
  panels.add_type<HeroesGachaPanel>("scenes/ui/panels/HeroesGachaPanel", {"hero_level", "select_hero_surgeon"});
  panels.add_type<TrainingFleetPanel>("scenes/ui/panels/TrainingFleetPanel", {"train_t1_paramedic", "slider_t1_paramedic"});
  panels.add_type<ResearchPanel>("scenes/ui/panels/ResearchPanel", {"research_clin_triage_1", "node_clin_bio_1"});
  // A control name need not be unique across panels: slider_t1_paramedic is listed here and for
  // TrainingFleetPanel, so a name identifies a control just together with its panel.
  panels.add_type<MarchDispatchPanel>("scenes/ui/panels/MarchDispatchPanel",
                                      {"march_dispatch", "march_scout", "march_rally", "slider_t1_paramedic"});
  panels.add_type<AlliancePanel>("scenes/ui/panels/AlliancePanel", {"help_all", "tech_donate", "alliance_card"});
  panels.add_type<ChatMailPanel>("scenes/ui/panels/ChatMailPanel", {"chat_input", "chat_send", "message_0"});
  panels.add_type<QuestsShopLeaderboardPanel>("scenes/ui/panels/QuestsShopLeaderboardPanel",
                                              {"heading_chapter", "heading_daily"});
}

}  // namespace game
