#pragma once
// The feature panels: every panel name of the HUD with its packaged resource, and the
// panel classes registered under those resource paths ("exists" means registered).
// The application registers every panel there is at start (register_feature_panels);
// tests add panels of their own under names outside the game's table.
//
//   game::PanelRegistry panels;
//   panels.add_type<BuildRoomPanel>("scenes/ui/panels/BuildRoomPanel", {"upgrade_hq"});

#include "game/ui/UiBasePanel.hpp"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct PanelScene {
  std::string_view name;
  std::string_view path;
  std::string_view title_key;  // the panel's title, for texts that name it
};

// Every panel that can be opened, by name, with its packaged resource.
inline constexpr std::array<PanelScene, 10> PANEL_SCENES{{
    {"build_room", "scenes/ui/panels/BuildRoomPanel", "PANEL_BUILD_TITLE"},
    {"quarantine", "scenes/ui/panels/QuarantineCrisisPanel", "PANEL_QUARANTINE_TITLE"},
    {"triage", "scenes/ui/panels/TriageDecisionPanel", "PANEL_TRIAGE_TITLE"},
    {"heroes", "scenes/ui/panels/HeroesGachaPanel", "PANEL_HEROES_TITLE"},
    {"training", "scenes/ui/panels/TrainingFleetPanel", "PANEL_TRAINING_TITLE"},
    {"research", "scenes/ui/panels/ResearchPanel", "PANEL_RESEARCH_TITLE"},
    {"march", "scenes/ui/panels/MarchDispatchPanel", "PANEL_MARCH_TITLE"},
    {"alliance", "scenes/ui/panels/AlliancePanel", "PANEL_ALLIANCE_TITLE"},
    {"chat_mail", "scenes/ui/panels/ChatMailPanel", "PANEL_CHAT_MAIL_TITLE"},
    {"quests_shop", "scenes/ui/panels/QuestsShopLeaderboardPanel", "PANEL_QSL_TITLE"},
}};

class PanelRegistry {
 public:
  using Factory = std::function<std::unique_ptr<UiBasePanel>(const Services*)>;

  struct Scene {
    std::string name;
    std::string path;
    std::string title_key;
  };
  struct Entry {
    Scene scene;
    // Controls that input scripts, the HUD or tests find by name in the opened panel.
    std::vector<std::string> found_names;
  };

  // The game's panel names (PANEL_SCENES), none registered yet.
  PanelRegistry();

  template <class T>
  void add_type(std::string path, std::vector<std::string> found_names = {}) {
    add(std::move(path), [](const Services* s) { return std::make_unique<T>(s); }, std::move(found_names));
  }
  void add(std::string path, Factory factory, std::vector<std::string> found_names = {});
  void remove(std::string_view path);
  // A panel name outside the game's table (test panels).
  void add_scene(std::string name, std::string path);

  // The scene of a panel name; nullptr for a name that no panel has.
  const Scene* scene(std::string_view name) const;
  bool exists(std::string_view path) const;
  std::unique_ptr<UiBasePanel> instantiate(std::string_view path, const Services* services) const;
  // Every registered panel, in the order of the names.
  std::vector<Entry> registered() const;

 private:
  struct Registration {
    Factory factory;
    std::vector<std::string> found_names;
  };
  std::vector<Scene> scenes_;
  std::map<std::string, Registration, std::less<>> by_path_;
};

}  // namespace game
