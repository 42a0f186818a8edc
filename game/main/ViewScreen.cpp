/*
 * Loads one scene by its path, makes sure it ends up as a View3D and hands it to a tree of its
 * own, which then drives the updates. When nothing loads, view_ stays null: input is dropped and
 * there is no camera, while the empty tree still exists.
 */
#include "game/main/ViewScreen.hpp"

#include "engine/scene/Camera.hpp"
#include "game/main/ModelPreview.hpp"

namespace game {

void ViewScreen::open(const ScreenContext& context) {
  tree_ = std::make_unique<eng::SceneTree>(*context.services.deferred);
  overlay_ = context.add_overlay("ViewOverlay");
  const ViewContext view_context = context.view_context(overlay_);
  std::unique_ptr<eng::Node3D> scene = instantiate_model<eng::Node3D>(view_context, path_);
  if (!scene) return;
  std::unique_ptr<View3D> view;
  if (auto* as_view = dynamic_cast<View3D*>(scene.get())) {
    // Both pointers name the same object, so scene must let go before view takes ownership, or it
    // would be deleted twice.
    scene.release();
    view.reset(as_view);
  } else {
    view = std::make_unique<ModelPreview>(std::move(scene), view_context);
  }
  view_ = tree_->root().add_child(std::move(view));
  if (eng::Camera* camera = view_->view_camera()) camera->make_current();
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
