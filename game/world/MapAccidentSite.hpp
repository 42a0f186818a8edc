#pragma once
// A traffic accident: two crashed cars on an asphalt pad, traffic cones with blinking
// flares and rising smoke, under an amber "KAZA LV n" badge.

#include "engine/scene/MeshInstance.hpp"
#include "game/world/MapLevelMarker.hpp"
#include "game/world/MapPalette.hpp"

#include <array>

namespace game {

class MapAccidentSite : public MapLevelMarker {
 public:
  explicit MapAccidentSite(const Services& services)
      : MapLevelMarker(services, "MapAccidentSite", "KAZA") {}

 protected:
  void build() override;
  void animate(double t) override;

 private:
  void build_car(const eng::Vec3& pos, float yaw, float roll, MapSurface body);

  std::array<eng::MeshInstance*, 4> flares_{};
  std::array<eng::MeshInstance*, 3> smoke_{};
};

}  // namespace game
