#pragma once
// The world map's sites grouped by the square of the map they stand on. Squares out of
// sight are hidden as a whole, so that their markers neither animate nor reach the render
// list, and markers that stand together are drawn together. A margin around the picture
// keeps tall parts, labels and shadows of sites just outside it in view, and a wider one
// before hiding stops a square from flickering in and out at the edge.

#include "engine/core/Geometry.hpp"
#include "engine/scene/Node3D.hpp"

#include <array>
#include <vector>

namespace game {

class WorldMapAreas {
 public:
  static constexpr float CELL = 8.f;  // world units per square side
  static constexpr int CELLS = 15;    // squares per side over -60..+60; beyond, the edge squares
  static constexpr float SHOW_MARGIN = 6.f;
  static constexpr float HIDE_MARGIN = 9.f;

  // The groups "Area_<column>_<row>" under `root`.
  void build(eng::Node3D& root);
  // The group for a world position.
  eng::Node3D& area_at(const eng::Vec3& world) const;

  // The ground the picture shows: the corners (x, z) of a convex quadrilateral.
  using GroundQuad = std::array<eng::Vec2, 4>;

  // Shows the squares that the ground `view` reaches within the show margin and hides
  // those beyond the hide margin.
  void cull(const GroundQuad& view);
  void show_all();
  const std::vector<eng::Node3D*>& areas() const { return areas_; }

  // Whether the box [lo, hi] (x and z of world positions), grown by `margin`, meets `view`.
  static bool near_view(eng::Vec2 lo, eng::Vec2 hi, const GroundQuad& view, float margin);

 private:
  static int index_of(float v);

  std::vector<eng::Node3D*> areas_;
};

}  // namespace game
