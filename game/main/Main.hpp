#pragma once
// The game screen: mounts the 3D campus, the 3D world map and the HUD (each only when it
// is packaged), wires their notifications to each other and to the services, and
// switches between the "exterior", "interior" and "world" views. It is never left.
//
// Each 3D view gets a ViewContext from the screen's context with an overlay layer of its
// own ("CampusOverlay", "WorldOverlay"), which lies below the HUD and is shown exactly
// while its view is. The shown view's camera is the one the 3D picture is drawn through.
// The part of the picture the HUD leaves free is the viewport's free part, so that the
// views frame what matters there.

#include "engine/core/DeferredFree.hpp"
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

// What the build packages beside the 3D models of the screen context: the panels (null
// or empty: none) and whether there is a HUD.
struct MainSceneParts {
  const PanelRegistry* panels = nullptr;
  bool hud = true;
};

class Main : public Screen {
 public:
  explicit Main(MainSceneParts parts = {});
  ~Main() override;

  void open(const ScreenContext& context) override;
  void update(double dt) override;
  void view_input(const eng::InputEvent& event) override;
  bool shows_toasts() const override { return hud_ != nullptr; }
  eng::Node* scene_root() override;
  const eng::Camera* camera() const override;

  void set_view_mode(std::string_view mode);
  const std::string& active_mode() const { return mode_; }
  // The map's zone filter as the HUD's filter bar last set it ("all" at start).
  const std::string& world_filter() const { return world_filter_; }

  CampusView* campus() const { return campus_; }
  WorldView* world() const { return world_; }
  HudOverlay* hud() const { return hud_; }
  eng::Node3D* campus_mount() const { return campus_mount_; }
  eng::Node3D* world_mount() const { return world_mount_; }
  eng::ui::Control* campus_overlay() const { return campus_overlay_; }
  eng::ui::Control* world_overlay() const { return world_overlay_; }
  eng::ui::Control* hud_mount() const { return hud_mount_; }

 private:
  void mount_views();
  void wire();
  void wire_campus();
  void wire_world();
  void wire_hud();
  void on_filter_pressed(const std::string& filter);
  void publish_free_area() const;
  // The view of the active mode; null when it is not packaged.
  View3D* shown_view() const;
  void play(std::string_view cue) const;

  MainSceneParts parts_;
  ScreenContext ctx_;
  eng::DeferredFree own_deferred_;  // before the tree, which may queue into it
  std::unique_ptr<eng::SceneTree> tree_;
  eng::Node3D* campus_mount_ = nullptr;
  eng::Node3D* world_mount_ = nullptr;
  eng::ui::Control* campus_overlay_ = nullptr;
  eng::ui::Control* world_overlay_ = nullptr;
  eng::ui::Control* hud_mount_ = nullptr;
  CampusView* campus_ = nullptr;
  WorldView* world_ = nullptr;
  HudOverlay* hud_ = nullptr;
  std::string mode_ = "exterior";
  std::string world_filter_ = "all";
  eng::Connections connections_;
};

}  // namespace game
