#include "game/world/MapExtent.hpp"

#include <algorithm>

namespace game {

namespace {
constexpr double kSpan = 55.0;  // half of the map square, less its 5-unit margin
// Far beyond any map, yet well inside what a float holds: absurd coordinates stay finite.
constexpr double kAxisFar = 1.0e7;

float world_axis(double logical, double center) {
  return static_cast<float>(std::clamp((logical - center) / center * kSpan, -kAxisFar, kAxisFar));
}
}  // namespace

void MapExtent::set_logical_extent(double m) {
  const bool server_grid = m > 45.0;
  logical_max = server_grid ? 100.0 : 40.0;
  logical_center = logical_max / 2.0;
}

eng::Vec3 MapExtent::logical_to_world(double x, double y) const {
  return {world_axis(x, logical_center), 0.f, world_axis(y, logical_center)};
}

eng::Vec2 MapExtent::world_to_logical(const eng::Vec3& world) const {
  auto axis = [this](float w) {
    return static_cast<float>(std::clamp(w / kSpan * logical_center + logical_center, 0.0, logical_max));
  };
  return {axis(world.x), axis(world.z)};
}

}  // namespace game
