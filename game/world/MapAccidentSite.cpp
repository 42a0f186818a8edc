/*
 * Models a road accident on the map and keeps it moving. Building creates the fixed pieces once
 * and stores pointers to the flares and smoke puffs; animating then changes only those through the
 * pointers, so it must run after building. Each pose is computed from the absolute time and the
 * marker's phase, not from the previous frame, so skipped frames cause no drift.
 */
#include "game/world/MapAccidentSite.hpp"

#include "game/world/MapMotion.hpp"
#include "game/world/WorldMapStyles.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {
using S = WorldMapStyles;
constexpr float kPadTop = 0.26f;  // a low plinth, above every layer of the terrain
constexpr eng::Color kBadge{1.0f, 0.72f, 0.3f};
constexpr eng::Color kFlareRed{1.0f, 0.2f, 0.12f};
constexpr eng::Color kFlareAmber{1.0f, 0.7f, 0.1f};
// One radius for each entry of smoke_; the build loop indexes both arrays together, so their sizes
// must match.
constexpr std::array<float, 3> kSmokeRadii{0.26f, 0.32f, 0.38f};
constexpr std::array<eng::Vec2, 4> kCones{{{-1.8f, 0.9f}, {1.85f, 0.85f}, {1.8f, -0.9f}, {-1.75f, -0.85f}}};
}  // namespace

void MapAccidentSite::build() {
  WorldStyleContext& ctx = style();
  eng::Node3D& slot = model_slot();
  // Boxes are placed by their centre, so half the height puts the pad's underside at 0 and its top
  // at kPadTop.
  S::make_box(ctx, slot, {4.2f, kPadTop, 2.5f}, {0, kPadTop / 2, 0},
              MapPalette::surface(ctx, MapSurface::Asphalt), false)
      ->set_name("Pad");
  const auto yellow = MapPalette::surface(ctx, MapSurface::HazardYellow);
  for (float x : {-1.3f, 0.f, 1.3f}) {
    // Lifted by half its thickness of 0.02, so the stripe lies on the asphalt instead of sharing
    // its surface.
    S::make_box(ctx, slot, {0.55f, 0.02f, 0.12f}, {x, kPadTop + 0.01f, 1.0f}, yellow, false);
  }
  build_car({-0.62f, kPadTop, 0.12f}, 22.f, 6.f, MapSurface::CarRed);
  build_car({0.64f, kPadTop, -0.16f}, 150.f, -9.f, MapSurface::CarBlue);

  for (std::size_t i = 0; i < kCones.size(); ++i) {
    const eng::Vec2 c = kCones[i];
    S::make_cyl(ctx, slot, 0.03f, 0.15f, 0.44f, {c.x, kPadTop + 0.22f, c.y}, yellow, 6, false);
    eng::MeshInstance* flare =
        S::make_sphere(ctx, slot, 0.12f, {c.x, kPadTop + 0.54f, c.y}, nullptr, 10);
    flare->set_name("Flare" + std::to_string(i));
    MapPalette::make_lamp(ctx, *flare, i % 2 == 0 ? kFlareRed : kFlareAmber);
    flares_[i] = flare;
  }
  const auto smoke = WorldMapStyles::cached_mat(ctx, "world_smoke", [] {
    return S::make_mat({.color = {0.6f, 0.62f, 0.66f}, .roughness = 0.95f});
  });
  for (std::size_t i = 0; i < smoke_.size(); ++i) {
    // The position is only a start value; animate() sets place and scale from the time. The three
    // puffs share one cached material.
    smoke_[i] = S::make_sphere(ctx, slot, kSmokeRadii[i], {0, 1, 0}, smoke, 10);
    smoke_[i]->set_name("Smoke" + std::to_string(i));
  }
  add_badge(2, 2.35f, kBadge, 28);
  add_hit_area(2.4f, 2.2f);
}

// Parts are placed relative to the car's own node, so yaw and roll turn the car as a whole. The
// tyres reach from 0 to 0.24, the body from 0.12 to 0.46, and the cabin starts at 0.46.
void MapAccidentSite::build_car(const eng::Vec3& pos, float yaw, float roll, MapSurface body) {
  WorldStyleContext& ctx = style();
  auto* car = model_slot().emplace_child<eng::Node3D>("Car");
  car->set_position(pos);
  car->set_rotation_degrees({0.f, yaw, roll});
  S::make_box(ctx, *car, {1.25f, 0.34f, 0.62f}, {0, 0.29f, 0}, MapPalette::surface(ctx, body));
  S::make_box(ctx, *car, {0.66f, 0.26f, 0.56f}, {-0.08f, 0.59f, 0},
              MapPalette::surface(ctx, MapSurface::Glass));
  const auto tyre = MapPalette::surface(ctx, MapSurface::Dark);
  for (float x : {-0.4f, 0.4f}) S::make_box(ctx, *car, {0.26f, 0.24f, 0.68f}, {x, 0.12f, 0}, tyre, false);
}

void MapAccidentSite::animate(double t) {
  const double phi = phase();
  for (std::size_t i = 0; i < flares_.size(); ++i) {
    const double s = std::sin(6.5 * t + 1.6 * static_cast<double>(i) + phi);
    // The negative half of the sine is cut off, so a flare rests at 0.25 for half of each period
    // and swells to 1.0 in the other half. The 1.6 step per index keeps the four from flashing
    // together. The colours must alternate as they do in build().
    const auto level = static_cast<float>(0.25 + 0.75 * std::max(0.0, s));
    MapPalette::set_lamp(*flares_[i], i % 2 == 0 ? kFlareRed : kFlareAmber, level);
  }
  for (std::size_t i = 0; i < smoke_.size(); ++i) {
    const double k = static_cast<double>(i);
    const double c = MapMotion::cycle(0.55 * t + 0.33 * k + phi);
    smoke_[i]->set_position({static_cast<float>(-0.3 + 0.45 * c), static_cast<float>(0.9 + 1.7 * c),
                             static_cast<float>(0.12 * std::sin(t + k))});
    // As c goes from 0 to 1 the puff rises from 0.9 to 2.6 and grows from 0.5 to about 1.21 at c =
    // 0.75. Past that the second factor shrinks it, down to 1.45 * 0.375, about 0.54, at the end,
    // which softens the jump back to the start.
    smoke_[i]->set_scale(static_cast<float>((0.5 + 0.95 * c) * (1.0 - 2.5 * std::max(0.0, c - 0.75))));
  }
}

}  // namespace game
