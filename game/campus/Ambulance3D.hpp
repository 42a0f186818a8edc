#pragma once
// A road ambulance, front toward +z, with a red and a blue roof lamp that flash in turn
// while its lights are on and show their plain colours while they are off.

#include "game/campus/LampMaterials.hpp"
#include "game/campus/ProceduralModel.hpp"

namespace game {

class Ambulance3D : public ProceduralModel {
 public:
  explicit Ambulance3D(const MeshKit& kit, std::string name = "Ambulance3D")
      : ProceduralModel(kit, std::move(name)) {}

  bool lights_active = true;
  float siren_speed = 8.5f;  // flash rate in radians per second

  eng::MeshInstance* light_red() const { return red_; }
  eng::MeshInstance* light_blue() const { return blue_; }

  void update(double dt) override;

 protected:
  void forget_parts() override { red_ = blue_ = nullptr; }
  void build(eng::Node3D& group) override;

 private:
  eng::MeshInstance* red_ = nullptr;
  eng::MeshInstance* blue_ = nullptr;
  LampMaterials lamps_;
  eng::MaterialPtr plain_red_, plain_blue_;
  double t_ = 0.0;
};

}  // namespace game
