#pragma once
// The logical grid of the server's map coordinates and its mapping onto the world square.
// The grid comes in two sizes, 40 x 40 (centre 20) for the demonstration data and
// 100 x 100 (centre 50) for a server map; either spans +/-55 world units around the
// origin, logical y growing along world +z (toward the camera).

#include "engine/core/Geometry.hpp"

namespace game {

struct MapExtent {
  double logical_max = 40.0;
  double logical_center = 20.0;

  // Picks the grid that holds a largest coordinate of `m`: above 45 the 100-grid.
  void set_logical_extent(double m);
  // World position (x, 0, z) of a logical point; not clamped, so points off the grid
  // land off the square.
  eng::Vec3 logical_to_world(double x, double y) const;
  // Logical (x, y) of a world position, each clamped to the grid; its height is ignored.
  eng::Vec2 world_to_logical(const eng::Vec3& world) const;
};

}  // namespace game
