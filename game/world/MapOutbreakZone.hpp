#pragma once
// An outbreak: a dark disc inside a turning hazard ring, an orange quarantine dome over a
// hazard column with glowing cores, spores circling and rising, under "BIO LV n".

#include "engine/scene/MeshInstance.hpp"
#include "game/world/MapLevelMarker.hpp"

#include <array>

namespace game {

class MapOutbreakZone : public MapLevelMarker {
 public:
  explicit MapOutbreakZone(const Services& services)
      : MapLevelMarker(services, "MapOutbreakZone", "BIO") {}

 protected:
  void build() override;
  void animate(double t) override;

 private:
  eng::MeshInstance* dome_ = nullptr;
  eng::Node3D* hazard_ring_ = nullptr;
  std::array<eng::MeshInstance*, 6> spores_{};
};

}  // namespace game
