/*
 * Assembles a figure from boxes hung on pivot nodes and swings those pivots on each update to make
 * it walk. The role picks the outfit, the extras and the gait; a new role rebuilds the figure,
 * while the walk phase carries on. The pivots are filled together by build and cleared together
 * before it, so update tests just the body.
 */
#include "game/campus/StaffNPC3D.hpp"

#include "game/campus/AnimationMath.hpp"

#include <cmath>

namespace game {

using eng::Vec3;

namespace {

struct Outfit {
  const char* torso;
  const char* legs;
  const char* head;
  const char* hat;
};

Outfit outfit_of(std::string_view role) {
  if (role == "paramedic") return {"emergency_red", "uniform_navy", "skin_warm", "uniform_navy"};
  if (role == "code_blue") return {"uniform_code_blue", "uniform_navy", "skin_warm", "emergency_blue"};
  if (role == "patient") return {"fabric_blue", "fabric_white", "skin_light", "hair_dark"};
  return {"clinical_white", "fabric_teal", "skin_light", "hair_dark"};
}

// Walk rate (radians per second), swing amplitude (radians) and bounce height.
struct Gait {
  double rate, swing, bounce;
};

// A full cycle takes 2π / rate: about 0.55 s for "code_blue" and 0.92 s for the other roles.
Gait gait_of(std::string_view role) {
  return role == "code_blue" ? Gait{11.5, 0.55, 0.09} : Gait{6.8, 0.38, 0.045};
}

eng::Node3D* add_pivot(eng::Node3D& parent, const char* name, const Vec3& pos) {
  auto* p = parent.emplace_child<eng::Node3D>(name);
  p->set_position(pos);
  return p;
}

}  // namespace

StaffNPC3D::StaffNPC3D(const MeshKit& kit, std::string_view role, std::string name)
    : ProceduralModel(kit, std::move(name)), role_(role) {}

void StaffNPC3D::set_role(std::string_view role) {
  if (role == role_) return;
  role_ = std::string(role);
  rebuild_if_entered();
}

void StaffNPC3D::on_enter_tree() {
  start_phase();
  ProceduralModel::on_enter_tree();
}

// Takes walk_phase once, on entry or at the first update, whichever comes first. Later changes to
// walk_phase have no effect, and a rebuild does not restart the cycle.
void StaffNPC3D::start_phase() {
  if (phase_started_) return;
  phase_started_ = true;
  phase_ = walk_phase;
}

void StaffNPC3D::build(eng::Node3D& g) {
  const MeshKit& k = kit();
  const Outfit o = outfit_of(role_);
  const Vec3 flat(0.f);
  auto* body = add_pivot(g, "BodyPivot", flat);

  pivots_.body = body;
  pivots_.left_leg = add_pivot(*body, "LeftLegPivot", {0.11f, 0.36f, 0});
  pivots_.right_leg = add_pivot(*body, "RightLegPivot", {-0.11f, 0.36f, 0});
  for (auto* leg : {pivots_.left_leg, pivots_.right_leg}) {
    // The box hangs from its pivot, so turning the pivot swings the leg from the hip; at rest the
    // foot is at 0.36 - 0.36 = 0.
    k.add_box(*leg, {0.14f, 0.36f, 0.16f}, {0, -0.18f, 0}, o.legs);
  }
  k.add_box(*body, {0.38f, 0.48f, 0.24f}, {0, 0.6f, 0}, o.torso);
  pivots_.left_arm = add_pivot(*body, "LeftArmPivot", {0.26f, 0.76f, 0});
  pivots_.right_arm = add_pivot(*body, "RightArmPivot", {-0.26f, 0.76f, 0});
  for (auto* arm : {pivots_.left_arm, pivots_.right_arm}) {
    k.add_box(*arm, {0.11f, 0.34f, 0.12f}, {0, -0.17f, 0}, o.torso);
  }
  k.add_box(*body, {0.28f, 0.28f, 0.28f}, {0, 1.0f, 0}, o.head);
  for (float x : {-0.065f, 0.065f}) k.add_box(*body, {0.045f, 0.06f, 0.01f}, {x, 1.02f, 0.145f}, "hair_dark", flat, false);
  k.add_box(*body, {0.3f, 0.12f, 0.3f}, {0, 1.16f, -0.025f}, o.hat, flat, false);

  // Role extras: the doctor's stethoscope, the bags of the paramedic and the responder.
  if (role_ == "paramedic" || role_ == "code_blue") {
    if (role_ == "code_blue") {
      k.add_box(*body, {0.39f, 0.06f, 0.25f}, {0, 0.7f, 0}, "emissive_white", flat, false);
    }
    const char* bag = role_ == "code_blue" ? "emergency_red" : "clinical_white";
    k.add_box(*pivots_.right_arm, {0.12f, 0.2f, 0.26f}, {-0.05f, -0.4f, 0}, bag);
    // Slightly larger than the bag in width and depth (0.125 against 0.12), so the stripe's faces
    // stand out from the bag's instead of sharing a plane.
    k.add_box(*pivots_.right_arm, {0.125f, 0.05f, 0.265f}, {-0.05f, -0.38f, 0}, "emissive_white", flat, false);
  } else if (role_ != "patient") {
    k.add_box(*body, {0.05f, 0.42f, 0.02f}, {0.04f, 0.66f, 0.125f}, "metal_dark", {0, 0, 32}, false);
  }
}

void StaffNPC3D::update(double dt) {
  start_phase();
  // No pivots exist before the first build or when an authored model fills the slot.
  if (!pivots_.body) return;
  // A standing figure returns to the ground and its phase stops, so walking resumes from the same
  // point in the cycle.
  if (!walking) {
    pivots_.body->set_position(Vec3(0.f));
    return;
  }
  const Gait gait = gait_of(role_);
  phase_ += gait.rate * dt;
  const double swing = std::sin(phase_) * gait.swing;
  // The absolute value gives two bounces per cycle: the body is lowest as the legs pass each other
  // and highest at full stride.
  pivots_.body->set_position({0, static_cast<float>(std::abs(std::sin(phase_)) * gait.bounce), 0});
  pivots_.left_leg->set_rotation_degrees({to_degrees(swing), 0, 0});
  pivots_.right_leg->set_rotation_degrees({to_degrees(-swing), 0, 0});
  // Each arm swings against the leg on its own side at 0.85 of its angle; for "code_blue" that is
  // about 27 degrees against 31.5.
  pivots_.left_arm->set_rotation_degrees({to_degrees(-0.85 * swing), 0, 0});
  pivots_.right_arm->set_rotation_degrees({to_degrees(0.85 * swing), 0, 0});
}

}  // namespace game
