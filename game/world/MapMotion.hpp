#pragma once
// The small pieces the markers' and convoys' animations are written with. Every pose is
// a function of a clock in seconds, never a sum of steps.

#include "engine/scene/Node3D.hpp"

namespace game {

class MapMotion {
 public:
  MapMotion() = delete;

  // The angle in degrees after turning at `rate` radians a second for `t` seconds.
  static float spin_degrees(double rate, double t);
  // A horizontal scale of `s`, the height kept.
  static void pulse(eng::Node3D& part, double s);
  // A dome's scale: (s, flat x s, s).
  static void pulse_dome(eng::Node3D& part, double s, double flat);
  // The fractional part of a non-negative time value.
  static double cycle(double x);
};

}  // namespace game
