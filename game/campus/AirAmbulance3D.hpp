#pragma once
// A helicopter air ambulance, nose toward +z: main and tail rotors that turn and a belly
// beacon that blinks while its rotors are active.

#include "game/campus/AirAmbulanceModel.hpp"
#include "game/campus/LampMaterials.hpp"
#include "game/campus/ProceduralModel.hpp"

namespace game {

class AirAmbulance3D : public ProceduralModel {
 public:
  explicit AirAmbulance3D(const MeshKit& kit, std::string name = "AirAmbulance3D")
      : ProceduralModel(kit, std::move(name)) {}

  bool rotors_active = true;

  const AirAmbulanceParts& parts() const { return parts_; }

  void update(double dt) override;

 protected:
  void forget_parts() override { parts_ = {}; }
  void build(eng::Node3D& group) override;

 private:
  AirAmbulanceParts parts_;
  LampMaterials lamps_;
  double t_ = 0.0;
};

}  // namespace game
