#pragma once
// A supply depot: a white warehouse with a teal band and crates on a pad ringed in teal,
// a glowing plus sign turning above it, under "TEDARİK LV n".

#include "game/world/MapLevelMarker.hpp"

namespace game {

class MapSupplyDepot : public MapLevelMarker {
 public:
  explicit MapSupplyDepot(const Services& services)
      : MapLevelMarker(services, "MapSupplyDepot", "TEDARİK") {}

 protected:
  void build() override;
  void animate(double t) override;

 private:
  eng::Node3D* ring_ = nullptr;
  eng::Node3D* plus_ = nullptr;
};

}  // namespace game
