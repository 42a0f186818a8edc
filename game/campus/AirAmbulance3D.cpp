/*
 * Turns the rotors and blinks the beacon of the model made in build(), all from one running clock.
 */
#include "game/campus/AirAmbulance3D.hpp"

#include "game/campus/AnimationMath.hpp"

#include <cmath>

namespace game {

namespace {
constexpr double kMainRotorRate = 14.0;  // radians per second
constexpr double kTailRotorRate = 22.0;
constexpr double kBeaconRate = 6.5;
}  // namespace

void AirAmbulance3D::build(eng::Node3D& group) {
  lamps_ = LampMaterials::from(kit().palette());
  parts_ = build_air_ambulance(kit(), group, true);
}

void AirAmbulance3D::update(double dt) {
  // While the rotors are inactive the clock stands still, so they resume from the same angle.
  // Before build() the parts are null.
  if (!rotors_active || !parts_.main_rotor) return;
  t_ += dt;
  parts_.main_rotor->set_rotation_degrees({0, turn_degrees(kMainRotorRate * t_), 0});
  parts_.tail_rotor->set_rotation_degrees({turn_degrees(kTailRotorRate * t_), 0, 0});
  LampMaterials::show(*parts_.beacon, std::sin(kBeaconRate * t_) > 0.0 ? lamps_.red : lamps_.dark);
}

}  // namespace game
