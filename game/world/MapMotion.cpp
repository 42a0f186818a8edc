/*
 * Computes animation angles, scales and fractions directly from their arguments, keeping no state
 * between calls.
 */
#include "game/world/MapMotion.hpp"

#include <cmath>
#include <numbers>

namespace game {

float MapMotion::spin_degrees(double rate, double t) {
  // Whole turns are removed in double before narrowing, so a large clock still gives a fine angle.
  return static_cast<float>(std::fmod(rate * t, 2.0 * std::numbers::pi) * 180.0 / std::numbers::pi);
}

void MapMotion::pulse(eng::Node3D& part, double s) {
  const auto h = static_cast<float>(s);
  part.set_scale({h, part.scale().y, h});
}

void MapMotion::pulse_dome(eng::Node3D& part, double s, double flat) {
  const auto h = static_cast<float>(s);
  part.set_scale({h, static_cast<float>(flat * s), h});
}

double MapMotion::cycle(double x) { return x - std::floor(x); }

}  // namespace game
