#pragma once
// A packaged model that is not a view of its own (a building or room prefab, a map
// marker), shown alone for a look at it: under a sky, lit by a shadowing sun, on a
// ground disc, with a camera that frames it from the front at the first frame. A drag
// turns the camera around it and the wheel or a pinch moves it closer or away. The
// "--shot=" preview works on it as on the campus.

#include "engine/scene/MeshCache.hpp"
#include "engine/ui/GestureRecognizer.hpp"
#include "game/core/PreviewShot.hpp"
#include "game/core/View3D.hpp"
#include "game/core/ViewContext.hpp"

#include <memory>

namespace game {

class ModelPreview : public View3D {
 public:
  // The context's viewport (may be null) gives the picture's shape the framing fits into;
  // its arguments, capture and quit serve the "--shot=" preview.
  ModelPreview(std::unique_ptr<eng::Node3D> model, const ViewContext& context);

  eng::Camera* view_camera() const override { return camera_; }
  void handle_input(const eng::InputEvent& event) override;
  void update(double dt) override;

  eng::Node3D* model() const { return model_; }
  float distance() const { return distance_; }

 private:
  void frame_model();
  void place_camera();

  ViewContext ctx_;
  PreviewShot shot_;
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
