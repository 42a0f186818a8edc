#pragma once
// The 3D model of one campus building, one design per building type, facing +z and
// centred on its origin at ground level. Beacons blink, glow strips pulse during the
// alarm, the helipad's parked helicopter turns its rotors and dishes sway; every look
// change switches the object to another shared palette material.

#include "game/campus/BuildingParts.hpp"
#include "game/campus/LampMaterials.hpp"
#include "game/campus/ProceduralModel.hpp"

#include <array>
#include <string>
#include <string_view>

namespace game {

class ExteriorBuildingVisual : public ProceduralModel {
 public:
  static constexpr std::array<std::string_view, 8> BUILDING_TYPES{
      "hq", "er", "or_icu", "quarantine", "garage", "helipad", "research", "energy"};

  explicit ExteriorBuildingVisual(const MeshKit& kit, std::string_view building_type = "hq",
                                  std::string name = "ExteriorBuildingVisual");

  const std::string& building_type() const { return building_type_; }
  // Any string is kept; one outside the eight builds the HQ. Rebuilds at once when the
  // model is in the scene.
  void set_building_type(std::string_view type);

  // The alarm rhythm of beacons and glow strips; kept across rebuilds.
  void set_alert_pulse(bool on);
  bool alert_pulse() const { return alert_; }

  const BuildingParts& parts() const { return parts_; }

  void update(double dt) override;

 protected:
  void forget_parts() override { parts_.clear(); }
  void build(eng::Node3D& group) override;

 private:
  void animate_beacons();
  void animate_strips();

  std::string building_type_;
  BuildingParts parts_;
  LampMaterials lamps_;
  double t_ = 0.0;
  bool alert_ = false;
  bool strips_alerting_ = false;
};

}  // namespace game
