#pragma once
// A packaged 3D scene shown on its own, without the HUD (the command line's --scene=PATH),
// so that it can be previewed, captured and profiled alone: a view ("scenes/campus/
// HospitalCampus3D") with its overlay layer always shown, drawn through its camera; any
// other model ("scenes/campus/prefabs/BuildingHQ") in a ModelPreview.

#include "engine/scene/SceneTree.hpp"
#include "game/core/Screen.hpp"
#include "game/core/View3D.hpp"

#include <memory>
#include <string>

namespace game {

class ViewScreen : public Screen {
 public:
  explicit ViewScreen(std::string path) : path_(std::move(path)) {}

  void open(const ScreenContext& context) override;
  void update(double dt) override;
  void view_input(const eng::InputEvent& event) override;
  eng::Node* scene_root() override;
  const eng::Camera* camera() const override;

  // The view, or the preview around a model; null when nothing is packaged at the path.
  View3D* view() const { return view_; }
  eng::ui::Control* overlay() const { return overlay_; }

 private:
  std::string path_;
  std::unique_ptr<eng::SceneTree> tree_;
  eng::ui::Control* overlay_ = nullptr;
  View3D* view_ = nullptr;
};

}  // namespace game
