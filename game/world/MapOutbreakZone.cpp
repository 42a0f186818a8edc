/*
 * Builds an outbreak site once and then poses its moving parts from the clock. build fills the
 * model slot and keeps pointers to the dome, the hazard ring and the spores; animate uses them
 * unchecked, so it must run after build. The dome and spores add the marker's phase to their
 * motion, while the ring turns by the clock alone.
 */
#include "game/world/MapOutbreakZone.hpp"

#include "game/world/MapPalette.hpp"
#include "game/world/MapMotion.hpp"
#include "game/world/WorldMapStyles.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace game {

namespace {
using S = WorldMapStyles;
constexpr float kDiscTop = 0.26f;  // a low plinth, above every layer of the terrain
// build and animate share this ratio because each pulse rewrites the dome's whole scale, height
// included.
constexpr float kDomeFlat = 0.68f;
constexpr eng::Color kDome{1.0f, 0.46f, 0.1f};
constexpr eng::Color kRed{0.95f, 0.2f, 0.16f};
}  // namespace

void MapOutbreakZone::build() {
  WorldStyleContext& ctx = style();
  eng::Node3D& slot = model_slot();
  const auto yellow = MapPalette::surface(ctx, MapSurface::HazardYellow);
  const auto dark = MapPalette::surface(ctx, MapSurface::Dark);
  S::make_cyl(ctx, slot, 2.35f, 2.35f, kDiscTop, {0, kDiscTop / 2, 0},
              MapPalette::surface(ctx, MapSurface::Asphalt), 16, false)
      ->set_name("Disc");
  // The hazard ring carries dark blocks, so that its turning shows.
  hazard_ring_ = slot.emplace_child<eng::Node3D>("HazardRing");
  hazard_ring_->set_position({0, kDiscTop, 0});
  S::make_band(ctx, *hazard_ring_, 2.38f, true, {}, yellow);
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 3.f;
    auto* block = S::make_box(ctx, *hazard_ring_, {0.24f, 0.22f, 0.34f},
                              {std::sin(a) * 2.28f, 0.f, std::cos(a) * 2.28f}, dark, false);
    // The yaw matches the block's angle on the ring, so its longer z side points outward: block 1
    // sits at 60 degrees and is turned by 60.
    block->set_rotation_degrees({0.f, static_cast<float>(i) * 60.f, 0.f});
  }
  // Hazard column with two glowing cores.
  S::make_cyl(ctx, slot, 0.2f, 0.3f, 1.35f, {0, kDiscTop + 0.675f, 0}, yellow, 10);
  S::make_cyl(ctx, slot, 0.34f, 0.34f, 0.12f, {0, kDiscTop + 1.4f, 0}, dark, 10, false);
  const auto core = MapPalette::emissive(ctx, WorldMapStyles::COL_AMBER, 2.2f);
  S::make_sphere(ctx, slot, 0.2f, {0, kDiscTop + 0.5f, 0.26f}, core, 8)->set_name("Core0");
  S::make_sphere(ctx, slot, 0.16f, {0, kDiscTop + 1.0f, 0.22f}, core, 8)->set_name("Core1");

  dome_ = S::make_dome(ctx, slot, 1.65f, kDomeFlat, {0, kDiscTop, 0}, MapPalette::glow(ctx, kDome, 0.5f, true));
  dome_->set_name("Dome");
  for (std::size_t i = 0; i < spores_.size(); ++i) {
    const bool even = i % 2 == 0;
    spores_[i] = S::make_sphere(ctx, slot, even ? 0.11f : 0.15f, {}, nullptr, 10);
    MapPalette::make_lamp(ctx, *spores_[i], even ? WorldMapStyles::COL_AMBER : kRed);
    spores_[i]->set_name("Spore" + std::to_string(i));
  }
  add_badge(3, 2.75f, WorldMapStyles::COL_AMBER, 30);
  add_hit_area(2.4f, 2.6f);
}

void MapOutbreakZone::animate(double t) {
  const double phi = phase();
  const double s = 1.0 + 0.05 * std::sin(2.6 * t + phi);
  MapMotion::pulse_dome(*dome_, s, kDomeFlat);
  hazard_ring_->set_rotation_degrees({0.f, MapMotion::spin_degrees(0.5, t), 0.f});
  for (std::size_t i = 0; i < spores_.size(); ++i) {
    const double k = static_cast<double>(i);
    // Spores start 60 degrees apart and circle at 0.9, 1.15 or 1.4 radians a second, so their
    // spacing keeps changing.
    const double angle = t * (0.9 + 0.25 * static_cast<double>(i % 3)) + k * 2.0 * std::numbers::pi / 6.0 + phi;
    const double radius = 0.85 + 0.52 * static_cast<double>(i % 2);
    // Height climbs from 0.65 towards 2.2 in about 2.4 s and then starts again; 0.37 per index
    // staggers the spores.
    const double h = 0.65 + std::fmod(0.65 * t + 0.37 * k, 1.55);
    spores_[i]->set_position({static_cast<float>(std::cos(angle) * radius), static_cast<float>(h),
                              static_cast<float>(std::sin(angle) * radius)});
    // Full size holds up to height 1.5, then shrinks: 1.9 gives 0.5. The floor of 0.2 stops a
    // spore from vanishing just before it drops back.
    spores_[i]->set_scale(static_cast<float>(std::max(0.2, 1.0 - std::max(0.0, (h - 1.5) / 0.8))));
  }
}

}  // namespace game
