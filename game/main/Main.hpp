#pragma once
// The game screen: mounts the 3D campus, the 3D world map and the HUD (each only when it
// is packaged), wires their notifications to each other and to the services, and
// switches between the "exterior", "interior" and "world" views. It is never left.

#include "engine/core/Json.hpp"
#include "engine/core/Signal.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/campus/CampusView.hpp"
#include "game/core/Screen.hpp"
#include "game/ui/PanelRegistry.hpp"
#include "game/world/WorldView.hpp"

#include <memory>
#include <string>

namespace eng {
class Node3D;
namespace ui {
class Control;
}
}  // namespace eng

namespace game {

class HudOverlay;

// What the build packages: the registries the main scene mounts its views from (null or
// empty registries mean the view is not packaged).
struct MainSceneParts {
  const CampusRegistry* campus = nullptr;
  const WorldRegistry* world = nullptr;
  const PanelRegistry* panels = nullptr;
  bool hud = true;
};

class Main : public Screen {
 public:
  explicit Main(MainSceneParts parts);
  ~Main() override;

  void open(const ScreenContext& context) override;
  void update(double dt) override;
  void view_input(const eng::InputEvent& event) override;
  bool shows_toasts() const override { return hud_ != nullptr; }
  eng::Node* scene_root() override;
  const eng::Camera* camera() const override;

  void set_view_mode(std::string_view mode);
  const std::string& active_mode() const { return mode_; }

  CampusView* campus() const { return campus_; }
  WorldView* world() const { return world_; }
  HudOverlay* hud() const { return hud_; }
  eng::Node3D* campus_mount() const { return campus_mount_; }
  eng::Node3D* world_mount() const { return world_mount_; }
  eng::ui::Control* hud_mount() const { return hud_mount_; }

 private:
  void mount_views();
  void wire();
  void play(std::string_view cue) const;

  MainSceneParts parts_;
  ScreenContext ctx_;
  std::unique_ptr<eng::SceneTree> tree_;
  eng::Node3D* campus_mount_ = nullptr;
  eng::Node3D* world_mount_ = nullptr;
  eng::ui::Control* hud_mount_ = nullptr;
  CampusView* campus_ = nullptr;
  WorldView* world_ = nullptr;
  HudOverlay* hud_ = nullptr;
  std::string mode_ = "exterior";
  eng::Connections connections_;
};

}  // namespace game
