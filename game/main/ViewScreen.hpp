#pragma once
// A packaged 3D view shown on its own, without the HUD (the command line's --scene=PATH,
// for example "scenes/campus/HospitalCampus3D"), so that it can be previewed, captured
// and profiled alone. Its overlay layer is always shown; it is drawn through its camera.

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

  // Null when the scene at the path is not a packaged 3D view.
  View3D* view() const { return view_; }
  eng::ui::Control* overlay() const { return overlay_; }

 private:
  std::string path_;
  std::unique_ptr<eng::SceneTree> tree_;
  eng::ui::Control* overlay_ = nullptr;
  View3D* view_ = nullptr;
};

}  // namespace game
