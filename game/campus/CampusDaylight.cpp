/*
 * Adds an environment node and two directional lights to the given parent and sets their colours,
 * strengths and angles. The returned pointers refer to the parent's children, so they are valid
 * only while those nodes exist.
 */
#include "game/campus/CampusDaylight.hpp"

namespace game {

CampusDaylight add_campus_daylight(eng::Node& parent) {
  CampusDaylight d;
  d.environment = parent.emplace_child<eng::EnvironmentNode>("Environment");
  eng::Environment& e = d.environment->environment;
  e.sky.top = {0.24f, 0.56f, 0.88f};
  e.sky.horizon = {0.84f, 0.9f, 0.96f};
  e.sky.ground_bottom = {0.28f, 0.36f, 0.3f};
  e.sky.ground_horizon = {0.74f, 0.8f, 0.78f};
  e.sky.sun_angle_max = 28.f;
  e.ambient_color = {0.5f, 0.58f, 0.68f};
  e.ambient_energy = 0.28f;
  e.tone_mapping = eng::ToneMapping::Filmic;
  e.exposure = 0.78f;
  e.fog_enabled = true;
  e.fog_color = {0.68f, 0.79f, 0.88f};
  e.fog_density = 0.002f;

  d.sun = parent.emplace_child<eng::DirectionalLight>("Sun");
  d.sun->set_rotation_degrees({-52.f, -34.f, 0.f});
  d.sun->color = {1.0f, 0.94f, 0.84f};
  d.sun->energy = 0.88f;
  d.sun->shadow = {.enabled = true, .opacity = 0.56f, .blur = 1.6f, .max_distance = 82.f};
  // Turned 179 degrees in yaw from the sun, this weak light reaches the sides the sun leaves dark.
  // It is not part of the returned struct.
  auto* fill = parent.emplace_child<eng::DirectionalLight>("Fill");
  fill->set_rotation_degrees({-30.f, 145.f, 0.f});
  fill->color = {0.68f, 0.82f, 1.0f};
  fill->energy = 0.14f;
  return d;
}

}  // namespace game
