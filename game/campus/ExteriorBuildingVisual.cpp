/*
 * Builds one building model and animates its moving and glowing parts. build fills parts_ through
 * the design for the type, and update then turns, sways and relights those parts from one clock,
 * t_. A rebuild resets neither the clock nor the alarm flag, so the rhythm carries on with the new
 * parts.
 */
#include "game/campus/ExteriorBuildingVisual.hpp"

#include "game/campus/AnimationMath.hpp"
#include "game/campus/BuildingDesigns.hpp"

#include <cmath>

namespace game {

namespace {

constexpr double kPadMainRotorRate = 11.5;  // radians per second
constexpr double kPadTailRotorRate = 19.0;
constexpr double kDishRate = 0.45;
constexpr double kDishSway = 0.75;  // radians
constexpr double kRoofBeaconRate = 3.2;
constexpr double kAlertBeaconRate = 9.0;
constexpr double kBeaconStagger = 1.6;  // radians per beacon index
constexpr double kAlertStripRate = 8.0;

}  // namespace

ExteriorBuildingVisual::ExteriorBuildingVisual(const MeshKit& kit, std::string_view building_type,
                                               std::string name)
    : ProceduralModel(kit, std::move(name)), building_type_(building_type) {}

void ExteriorBuildingVisual::set_building_type(std::string_view type) {
  if (type == building_type_) return;
  building_type_ = std::string(type);
  rebuild_if_entered();
}

void ExteriorBuildingVisual::set_alert_pulse(bool on) { alert_ = on; }

void ExteriorBuildingVisual::build(eng::Node3D& group) {
  lamps_ = LampMaterials::from(kit().palette());
  // New strips still wear their built material, so there is nothing to restore; a running alarm
  // recolours them at the next update.
  strips_alerting_ = false;
  BuildingBuilder b{kit(), group, parts_};
  build_building_design(building_type_, b);
}

void ExteriorBuildingVisual::update(double dt) {
  t_ += dt;
  if (parts_.main_rotor) parts_.main_rotor->set_rotation_degrees({0, turn_degrees(kPadMainRotorRate * t_), 0});
  if (parts_.tail_rotor) parts_.tail_rotor->set_rotation_degrees({turn_degrees(kPadTailRotorRate * t_), 0, 0});
  if (parts_.dish) {
    // Swings up to 0.75 rad, about 43 degrees, to either side of the rest position.
    const double sway = std::sin(kDishRate * t_) * kDishSway;
    parts_.dish->set_rotation_degrees({0, turn_degrees(sway), 0});
  }
  animate_beacons();
  animate_strips();
}

void ExteriorBuildingVisual::animate_beacons() {
  const double f = alert_ ? kAlertBeaconRate : kRoofBeaconRate;
  // The threshold of 0.1 keeps a lamp lit for slightly less than half of its cycle, which lasts
  // about 2 s normally and 0.7 s in the alarm.
  const bool on = std::sin(f * t_) > 0.1;
  for (std::size_t i = 0; i < parts_.beacons.size(); ++i) {
    const auto& beacon = parts_.beacons[i];
    // A shift of 1.6 rad is about a quarter cycle, so neighbouring beacons change at different
    // moments. Outside the alarm just the amber ones use it.
    const bool alt = std::sin(f * t_ + kBeaconStagger * static_cast<double>(i)) > 0.0;
    const eng::MaterialPtr* look = &lamps_.dark;
    if (alert_) {
      look = alt ? &lamps_.red : &lamps_.amber;
    } else {
      switch (beacon.color) {
        case BeaconColor::Amber: look = alt ? &lamps_.amber : &lamps_.dark; break;
        case BeaconColor::Green: look = on ? &lamps_.green : &lamps_.dark; break;
        case BeaconColor::Blue: look = on ? &lamps_.blue : &lamps_.dark; break;
        case BeaconColor::Red: look = on ? &lamps_.red : &lamps_.dark; break;
      }
    }
    LampMaterials::show(*beacon.lamp, *look);
  }
}

void ExteriorBuildingVisual::animate_strips() {
  if (alert_) {
    const auto& look = std::sin(kAlertStripRate * t_) > 0.0 ? lamps_.red : lamps_.blue;
    for (const auto& s : parts_.glow_strips) LampMaterials::show(*s.strip, look);
    // Remembers that the built looks are covered, so that they are put back once after the alarm
    // instead of on every frame.
    strips_alerting_ = true;
  } else if (strips_alerting_) {
    for (const auto& s : parts_.glow_strips) LampMaterials::show(*s.strip, s.built);
    strips_alerting_ = false;
  }
}

}  // namespace game
