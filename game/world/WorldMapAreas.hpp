#pragma once
// The world map's sites grouped by the square of the map they stand on. Squares out of
// sight are hidden as a whole, so that their markers neither animate nor reach the render
// list, and markers that stand together are drawn together. Each square reaches beyond
// its edges as far as the largest of its sites (its plinth, its labels, the tall parts
// and shadows that show while the site itself stands just outside the picture); a few
// more units before hiding stop a square from flickering in and out at the edge.

#include "engine/core/Geometry.hpp"
#include "engine/scene/Node3D.hpp"

#include <array>
#include <vector>

namespace game {

class WorldMapAreas {
 public:
  static constexpr float CELL = 4.f;  // world units per square side
  static constexpr int CELLS = 30;    // squares per side over -60..+60; beyond, the edge squares
  // How far sites reach beyond where they stand: most, and the hubs and bosses with their
  // domes, beams and stacked titles.
  static constexpr float SITE_REACH = 4.f;
  static constexpr float LARGE_SITE_REACH = 8.f;
  static constexpr float HIDE_SLACK = 2.f;

  // The groups "Area_<column>_<row>" under `root`.
  void build(eng::Node3D& root);
  // The group for a world position.
  eng::Node3D& area_at(const eng::Vec3& world) const;
  // Every square back to the reach of ordinary sites; then each square holding a site that
  // reaches farther is widened to it.
  void reset_reach();
  void widen(const eng::Vec3& world, float reach);

  // The ground the picture shows: the corners (x, z) of a convex quadrilateral.
  using GroundQuad = std::array<eng::Vec2, 4>;

  // Shows the squares that the ground `view` meets within their reach and hides those
  // it misses by more than the reach and the slack.
  void cull(const GroundQuad& view);
  void show_all();
  const std::vector<eng::Node3D*>& areas() const { return areas_; }

  // Whether the box [lo, hi] (x and z of world positions), grown by `margin`, meets `view`.
  static bool near_view(eng::Vec2 lo, eng::Vec2 hi, const GroundQuad& view, float margin);

 private:
  static int index_of(float v);
  std::size_t slot_of(const eng::Vec3& world) const;

  std::vector<eng::Node3D*> areas_;
  std::vector<float> reach_;  // one per square
};

}  // namespace game
