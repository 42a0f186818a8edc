#include "game/main/ViewScreen.hpp"

#include "engine/scene/Camera.hpp"

namespace game {

void ViewScreen::open(const ScreenContext& context) {
  tree_ = std::make_unique<eng::SceneTree>(*context.services.deferred);
  overlay_ = context.add_overlay("ViewOverlay");
  if (auto view = instantiate_model<View3D>(context.view_context(overlay_), path_)) {
    view_ = tree_->root().add_child(std::move(view));
    if (eng::Camera* camera = view_->view_camera()) camera->make_current();
  }
}

void ViewScreen::update(double dt) {
  if (tree_) tree_->update(dt);
}

void ViewScreen::view_input(const eng::InputEvent& event) {
  if (view_) view_->handle_input(event);
}

eng::Node* ViewScreen::scene_root() { return tree_ ? &tree_->root() : nullptr; }

const eng::Camera* ViewScreen::camera() const { return view_ ? view_->view_camera() : nullptr; }

}  // namespace game
