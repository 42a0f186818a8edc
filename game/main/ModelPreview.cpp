/*
 * Sets one model in a small lit scene and lets the viewer orbit it. The constructor builds the
 * lights, the ground, the model and a pivot that carries the camera; the first update then
 * measures the model, moves the pivot to its centre and derives the distance limits. From there on
 * gestures change just yaw, pitch and distance, and place_camera turns these three into the
 * pivot's rotation and the camera's offset along its own axis.
 */
#include "game/main/ModelPreview.hpp"

#include "engine/core/Viewport.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/DirectionalLight.hpp"
#include "engine/scene/Environment.hpp"
#include "engine/scene/InstancedBatch.hpp"
#include "engine/scene/MeshInstance.hpp"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// The world-space box around every mesh and batch under `node`.
void grow_bounds(const eng::Node& node, eng::Aabb& box) {
  if (node.kind() == eng::NodeKind::MeshInstance) box.grow(static_cast<const eng::MeshInstance&>(node).global_bounds());
  if (node.kind() == eng::NodeKind::InstancedBatch) {
    box.grow(static_cast<const eng::InstancedBatch&>(node).global_bounds());
  }
  node.for_each_child([&](const eng::Node& child) { grow_bounds(child, box); });
}

}  // namespace

ModelPreview::ModelPreview(std::unique_ptr<eng::Node3D> model, const ViewContext& context)
    : View3D("ModelPreview"), ctx_(context) {
  auto* env = emplace_child<eng::EnvironmentNode>("Environment");
  env->environment.ambient_energy = 0.35f;
  env->environment.exposure = 0.85f;

  auto* sun = emplace_child<eng::DirectionalLight>("Sun");
  sun->set_rotation_degrees({-52.f, -34.f, 0.f});
  sun->energy = 0.9f;
  sun->shadow = {.enabled = true, .opacity = 0.55f, .blur = 1.5f, .max_distance = 120.f};
  auto* fill = emplace_child<eng::DirectionalLight>("Fill");
  fill->set_rotation_degrees({-30.f, 145.f, 0.f});
  fill->color = {0.68f, 0.82f, 1.f, 1.f};
  fill->energy = 0.2f;

  pivot_ = emplace_child<eng::Node3D>("CameraPivot");
  camera_ = pivot_->emplace_child<eng::Camera>("Camera");
  camera_->fov_degrees = 45.f;

  ground_ = emplace_child<eng::MeshInstance>(meshes_.cylinder(1.f, 1.f, 0.02f, 48),
                                             eng::Material::lit({.albedo = {0.55f, 0.6f, 0.58f, 1.f}, .roughness = 0.9f}),
                                             "Ground");
  model_ = add_child(std::move(model));
  place_camera();
  shot_.arm(ctx_);
}

// Fits the camera and the ground to the model's size once its geometry exists (some
// models build it when they enter the tree).
void ModelPreview::frame_model() {
  eng::Aabb box;
  if (model_) grow_bounds(*model_, box);
  if (box.empty()) box = eng::Aabb::from_center_extents({0.f, 1.f, 0.f}, eng::Vec3(1.f));
  const float radius = std::max(glm::length(box.extents()), 0.5f);
  // The narrower of the two fields of view decides (the width on a portrait screen).
  const eng::Vec2 size = ctx_.viewport ? ctx_.viewport->size() : eng::Vec2(540.f, 960.f);
  const float aspect = size.y > 0.f ? size.x / size.y : 1.f;
  const float half_v = glm::radians(camera_->fov_degrees * 0.5f);
  // The sine fits a sphere of this radius between the sides of the view. At 540 x 960 the aspect
  // is 0.5625 and half_v 22.5 degrees, so half the width's field is about 13.1 degrees and the
  // distance about 4.6 radii; on a wide picture half_v wins and it is about 2.7.
  const float half_fov = std::min(half_v, std::atan(std::tan(half_v) * aspect));
  distance_ = radius / std::sin(half_fov) * 1.05f;
  min_distance_ = radius * 0.6f;
  max_distance_ = distance_ * 4.f;
  camera_->near_plane = std::max(0.05f, radius * 0.02f);
  camera_->far_plane = max_distance_ + radius * 8.f;
  pivot_->set_position(box.center());
  const eng::Vec3 c = box.center();
  // A model that starts above 0 keeps the ground at -0.01, while one reaching down to -2 gets it
  // at -2.01.
  ground_->set_position({c.x, std::min(box.min.y, 0.f) - 0.01f, c.z});
  ground_->set_scale({radius * 2.5f, 1.f, radius * 2.5f});
  framed_ = true;
  place_camera();
}

void ModelPreview::place_camera() {
  pivot_->set_rotation_degrees({pitch_, yaw_, 0.f});
  camera_->set_position({0.f, 0.f, distance_});
}

void ModelPreview::update(double /*dt*/) {
  // Framing runs before the shot step, so that step finds a fitted camera. It runs once, which
  // keeps the viewer's later zoom.
  if (!framed_) frame_model();
  shot_.step(ctx_);
}

void ModelPreview::handle_input(const eng::InputEvent& event) {
  const auto gesture = gestures_.handle(event);
  if (!gesture) return;
  switch (gesture->type) {
    case eng::ui::GestureType::Drag:
      yaw_ -= gesture->delta.x * 0.4f;
      // A negative pitch puts the camera above the model: the range stops short of straight down
      // and lets it sink 5 degrees below level.
      pitch_ = std::clamp(pitch_ - gesture->delta.y * 0.3f, -85.f, 5.f);
      break;
    // Steps multiply, so they feel alike near and far: three steps take 12 to about 8.75.
    case eng::ui::GestureType::Zoom: distance_ *= std::pow(0.9f, gesture->steps); break;
    case eng::ui::GestureType::Pinch: distance_ -= gesture->spread * distance_ * 0.004f; break;
    default: return;
  }
  distance_ = std::clamp(distance_, min_distance_, max_distance_);
  place_camera();
}

}  // namespace game
