#pragma once
// A packaged model that is not a view of its own (a building or room prefab, a map
// marker), shown alone for a look at it: under a sky, lit by a shadowing sun, on a
// ground disc, with a camera that frames it from the front at the first frame. A drag
// turns the camera around it and the wheel or a pinch moves it closer or away.

#include "engine/scene/MeshCache.hpp"
#include "engine/ui/GestureRecognizer.hpp"
#include "game/core/View3D.hpp"

#include <memory>

namespace eng {
class Viewport;
}

namespace game {

class ModelPreview : public View3D {
 public:
  // `viewport` (may be null) gives the picture's shape the framing fits into.
  ModelPreview(std::unique_ptr<eng::Node3D> model, const eng::Viewport* viewport);

  eng::Camera* view_camera() const override { return camera_; }
  void handle_input(const eng::InputEvent& event) override;
  void update(double dt) override;

  eng::Node3D* model() const { return model_; }
  float distance() const { return distance_; }

 private:
  void frame_model();
  void place_camera();

  const eng::Viewport* viewport_;
  eng::MeshCache meshes_;
  eng::Node3D* model_ = nullptr;
  eng::Node3D* pivot_ = nullptr;
  eng::Camera* camera_ = nullptr;
  eng::Node3D* ground_ = nullptr;
  eng::ui::GestureRecognizer gestures_;
  bool framed_ = false;
  float distance_ = 12.f;
  float min_distance_ = 1.f;
  float max_distance_ = 100.f;
  float pitch_ = -24.f;
  float yaw_ = 28.f;
};

}  // namespace game
