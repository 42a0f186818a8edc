#pragma once
// The ground the world map stands on: a circular night city of flat layers (grass, the
// urban ring with its ring road, four avenues and cross streets, the plum floor of the
// central red zone), the red zone's glowing wall, rings and sixteen pylons with beacons,
// and its label; and the gold links between the red zone's hubs. Built once; the red
// zone then animates as a function of the map's clock.

#include "engine/core/Geometry.hpp"
#include "engine/scene/MeshInstance.hpp"
#include "engine/scene/Node3D.hpp"
#include "game/world/WorldStyleContext.hpp"

#include <array>
#include <vector>

namespace game {

class WorldTerrain {
 public:
  static constexpr int PYLON_COUNT = 16;
  static constexpr float PYLON_RADIUS = 22.05f;
  static constexpr float HUB_LINK_HEIGHT = 0.23f;

  // Frees everything under `root` and builds the layers there, in order from the ground
  // up, with the empty group `HubLinksRoot` in its place among them.
  void build(eng::Node3D& root, WorldStyleContext& ctx);

  // The red zone's pose at map clock `t` seconds.
  void animate(double t);

  eng::Node3D* hub_links() const { return hub_links_; }
  eng::MeshInstance* wall() const { return wall_; }
  eng::MeshInstance* holo_ring() const { return holo_ring_; }
  const std::array<eng::MeshInstance*, PYLON_COUNT>& beacons() const { return beacons_; }

  // The wall's and a beacon's opacity at clock `t`.
  static float wall_alpha(double t);
  static float beacon_alpha(double t, int index);

  // Replaces the links under `group` by a closed loop through `hubs` (ground points of
  // the red zone's hubs in order): none for fewer than two, and links of length 1 or less
  // left out.
  static void link_hubs(eng::Node3D& group, WorldStyleContext& ctx, const std::vector<eng::Vec3>& hubs);

 private:
  void build_ground(eng::Node3D& root, WorldStyleContext& ctx);
  void build_roads(eng::Node3D& root, WorldStyleContext& ctx);
  void build_red_zone(eng::Node3D& root, WorldStyleContext& ctx);

  eng::Node3D* hub_links_ = nullptr;
  eng::MeshInstance* wall_ = nullptr;
  eng::MeshInstance* holo_ring_ = nullptr;
  std::array<eng::MeshInstance*, PYLON_COUNT> beacons_{};
};

}  // namespace game
