#pragma once
// A walking staff figure about 1.2 units tall, facing +z, dressed by its role: "doctor",
// "paramedic", "code_blue" (runs faster, with longer strides and a higher bounce) or
// "patient"; any other role dresses like a doctor.

#include "game/campus/ProceduralModel.hpp"

#include <array>
#include <string>
#include <string_view>

namespace game {

class StaffNPC3D : public ProceduralModel {
 public:
  static constexpr std::array<std::string_view, 4> ROLES{"doctor", "paramedic", "code_blue", "patient"};

  explicit StaffNPC3D(const MeshKit& kit, std::string_view role = "doctor",
                      std::string name = "StaffNPC3D");

  const std::string& role() const { return role_; }
  // Rebuilds the figure at once when it is in the scene.
  void set_role(std::string_view role);

  bool walking = true;
  float walk_phase = 0.f;  // starting phase of the walk cycle in radians, set before entering

  double phase() const { return phase_; }
  struct Pivots {
    eng::Node3D* body = nullptr;
    eng::Node3D* left_leg = nullptr;
    eng::Node3D* right_leg = nullptr;
    eng::Node3D* left_arm = nullptr;
    eng::Node3D* right_arm = nullptr;
  };
  const Pivots& pivots() const { return pivots_; }

  void update(double dt) override;

 protected:
  void forget_parts() override { pivots_ = {}; }
  void build(eng::Node3D& group) override;
  void on_enter_tree() override;

 private:
  void start_phase();

  std::string role_;
  Pivots pivots_;
  double phase_ = 0.0;
  bool phase_started_ = false;
};

}  // namespace game
