/*
 * Divides the ground into a fixed grid of square nodes that hold the markers, so whole squares can
 * be shown or hidden with the view. build must run first: it fills areas_ and reach_ row by row,
 * and both are indexed by row * CELLS + col. A site rebuild resets the reaches and widens those
 * under large sites; cull then tests each square, grown by its reach, against the ground the
 * camera sees.
 */
#include "game/world/WorldMapAreas.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {
// Centres the grid on the world origin: 8 squares of 10, for example, would start at -40.
constexpr float kOrigin = -WorldMapAreas::CELL * WorldMapAreas::CELLS / 2.f;
// Where the edge squares end outside: far beyond any map, finite for the edge tests.
constexpr float kFar = 1.0e6f;
}  // namespace

void WorldMapAreas::build(eng::Node3D& root) {
  areas_.clear();
  reach_.assign(static_cast<std::size_t>(CELLS * CELLS), SITE_REACH);
  for (int row = 0; row < CELLS; ++row) {
    for (int col = 0; col < CELLS; ++col) {
      auto* area = root.emplace_child<eng::Node3D>("Area_" + std::to_string(col) + "_" + std::to_string(row));
      // Markers animate by their clocks, which catch up when the square comes into sight.
      area->set_pause_while_hidden(true);
      areas_.push_back(area);
    }
  }
}

int WorldMapAreas::index_of(float v) {
  const float cell = std::floor((v - kOrigin) / CELL);
  // NaN or infinity cannot be converted to int, so such a position goes to square 0. Finite
  // positions off the grid are clamped to the edge squares.
  if (!std::isfinite(cell)) return 0;
  return static_cast<int>(std::clamp(cell, 0.f, static_cast<float>(CELLS - 1)));
}

std::size_t WorldMapAreas::slot_of(const eng::Vec3& world) const {
  return static_cast<std::size_t>(index_of(world.z) * CELLS + index_of(world.x));
}

eng::Node3D& WorldMapAreas::area_at(const eng::Vec3& world) const { return *areas_[slot_of(world)]; }

void WorldMapAreas::reset_reach() { std::fill(reach_.begin(), reach_.end(), SITE_REACH); }

void WorldMapAreas::widen(const eng::Vec3& world, float reach) {
  float& r = reach_[slot_of(world)];
  // Only ever raises the reach, so the largest site in a square decides, whatever the order of
  // calls.
  r = std::max(r, reach);
}

// Separating axes: the box's two and the quadrilateral's four edge normals.
bool WorldMapAreas::near_view(eng::Vec2 lo, eng::Vec2 hi, const GroundQuad& view, float margin) {
  lo -= margin;
  hi += margin;
  eng::Vec2 qlo = view[0], qhi = view[0];
  for (const eng::Vec2& p : view) {
    qlo = glm::min(qlo, p);
    qhi = glm::max(qhi, p);
  }
  if (hi.x < qlo.x || lo.x > qhi.x || hi.y < qlo.y || lo.y > qhi.y) return false;
  // The quadrilateral's winding decides which side of an edge is inside.
  float area = 0.f;
  for (std::size_t i = 0; i < 4; ++i) {
    const eng::Vec2 a = view[i], b = view[(i + 1) % 4];
    // Sums to twice the signed area: (0,0), (1,0), (1,1), (0,1) gives 2, and the reverse order
    // gives -2.
    area += a.x * b.y - b.x * a.y;
  }
  const float inside = area >= 0.f ? 1.f : -1.f;
  const eng::Vec2 box[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  for (std::size_t i = 0; i < 4; ++i) {
    const eng::Vec2 a = view[i], b = view[(i + 1) % 4];
    const eng::Vec2 edge = b - a;
    bool all_outside = true;
    for (const eng::Vec2& c : box) {
      const eng::Vec2 d = c - a;
      // The cross product tells which side of the edge a corner is on. One corner inside or on the
      // line is enough for this edge not to separate the two shapes.
      if ((edge.x * d.y - edge.y * d.x) * inside >= 0.f) {
        all_outside = false;
        break;
      }
    }
    if (all_outside) return false;
  }
  return true;
}

void WorldMapAreas::cull(const GroundQuad& view) {
  for (int row = 0; row < CELLS; ++row) {
    for (int col = 0; col < CELLS; ++col) {
      const auto slot = static_cast<std::size_t>(row * CELLS + col);
      eng::Node3D* area = areas_[slot];
      // The edge squares also hold everything beyond the grid.
      const eng::Vec2 lo{col == 0 ? -kFar : kOrigin + CELL * static_cast<float>(col),
                         row == 0 ? -kFar : kOrigin + CELL * static_cast<float>(row)};
      const eng::Vec2 hi{col == CELLS - 1 ? kFar : kOrigin + CELL * static_cast<float>(col + 1),
                         row == CELLS - 1 ? kFar : kOrigin + CELL * static_cast<float>(row + 1)};
      const float reach = reach_[slot];
      // A visible square must be farther out by HIDE_SLACK before it hides, so small camera moves
      // at the border do not make it flicker.
      if (near_view(lo, hi, view, area->visible() ? reach + HIDE_SLACK : reach)) {
        area->show();
      } else {
        area->hide();
      }
    }
  }
}

void WorldMapAreas::show_all() {
  for (eng::Node3D* area : areas_) area->show();
}

}  // namespace game
