/*
 * Builds the depot's pad, warehouse, crates and floating plus sign, then keeps the sign and the
 * ring moving. build() stores the two moving nodes, which animate() uses unchecked, so it must run
 * first. Nothing here reads a record; the badge is only added, with the supply colour.
 */
#include "game/world/MapSupplyDepot.hpp"

#include "game/world/MapPalette.hpp"
#include "game/world/MapMotion.hpp"
#include "game/world/WorldMapStyles.hpp"

#include <cmath>

namespace game {

namespace {
using S = WorldMapStyles;
constexpr float kDepotPadTop = 0.26f;  // a low plinth, above every layer of the terrain
constexpr float kPlusHeight = 2.35f;
}  // namespace

void MapSupplyDepot::build() {
  WorldStyleContext& ctx = style();
  eng::Node3D& slot = model_slot();
  const auto white = MapPalette::surface(ctx, MapSurface::White);
  const auto teal = MapPalette::surface(ctx, MapSurface::CrateTeal);
  const auto glow = MapPalette::emissive(ctx, WorldMapStyles::COL_SUPPLY, 1.6f);
  S::make_box(ctx, slot, {3.4f, kDepotPadTop, 2.9f}, {0, kDepotPadTop / 2, 0},
              MapPalette::surface(ctx, MapSurface::Concrete), false)
      ->set_name("Pad");
  ring_ = S::make_band(ctx, slot, 2.16f, true, {0, kDepotPadTop + 0.02f, 0},
                        MapPalette::glow(ctx, WorldMapStyles::COL_SUPPLY));
  ring_->set_name("SupplyRing");

  // Warehouse: walls, a glowing band, a roof that overhangs, a dark door facing +z.
  S::make_box(ctx, slot, {1.9f, 1.0f, 1.25f}, {-0.35f, kDepotPadTop + 0.5f, -0.3f}, white)->set_name("Warehouse");
  S::make_box(ctx, slot, {1.93f, 0.14f, 1.28f}, {-0.35f, kDepotPadTop + 0.82f, -0.3f}, glow, false);
  // The roof starts where the walls end, 1.0 above the pad, and overhangs them by 0.1 on each
  // side.
  S::make_box(ctx, slot, {2.1f, 0.14f, 1.45f}, {-0.35f, kDepotPadTop + 1.07f, -0.3f},
              MapPalette::surface(ctx, MapSurface::Slate), false);
  S::make_box(ctx, slot, {0.7f, 0.62f, 0.04f}, {-0.35f, kDepotPadTop + 0.31f, 0.34f},
              MapPalette::surface(ctx, MapSurface::Dark), false);
  // Crates stacked at the front right.
  S::make_box(ctx, slot, {0.48f, 0.48f, 0.48f}, {1.05f, kDepotPadTop + 0.24f, 0.55f}, teal, false);
  S::make_box(ctx, slot, {0.48f, 0.48f, 0.48f}, {1.05f, kDepotPadTop + 0.24f, -0.05f}, white, false);
  // The lower crates are 0.48 high and this one's underside is at 0.69 - 0.21 = 0.48. Its z range,
  // 0.09 to 0.51, bridges the gap between them, so it rests on both.
  S::make_box(ctx, slot, {0.42f, 0.42f, 0.42f}, {1.05f, kDepotPadTop + 0.69f, 0.3f}, teal, false);
  S::make_box(ctx, slot, {0.42f, 0.42f, 0.42f}, {0.55f, kDepotPadTop + 0.21f, 0.85f}, white, false);

  // Both bars hang from one node, so a single rotation and position move the whole sign.
  plus_ = slot.emplace_child<eng::Node3D>("PlusSign");
  plus_->set_position({0, kPlusHeight, 0});
  S::make_box(ctx, *plus_, {0.95f, 0.3f, 0.3f}, {}, glow, false);
  S::make_box(ctx, *plus_, {0.3f, 0.95f, 0.3f}, {}, glow, false);
  add_badge(2, 3.25f, WorldMapStyles::COL_SUPPLY, 28);
  add_hit_area(2.3f, 2.8f);
}

void MapSupplyDepot::animate(double t) {
  const double phi = phase();
  plus_->set_rotation_degrees({0.f, MapMotion::spin_degrees(1.4, t), 0.f});
  // The sign bobs between 2.19 and 2.51. At its lowest the upright bar ends at 1.715, still clear
  // of the warehouse roof at 1.4.
  plus_->set_position({0, static_cast<float>(kPlusHeight + 0.16 * std::sin(2.5 * t + phi)), 0});
  MapMotion::pulse(*ring_, 1.0 + 0.04 * std::sin(2.1 * t + phi));
}

}  // namespace game
