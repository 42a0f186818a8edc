/*
 * Finds or adds an environment, a sun and a fill light under one parent and writes the night
 * settings into them. A repeat call on the same parent reuses the nodes and writes the same values
 * again; the returned pointers do not own them.
 */
#include "game/world/WorldLighting.hpp"

namespace game {

namespace {

// A child with the right name but another type counts as missing, and a new node is then added
// under that name.
template <class T>
T* child_or_new(eng::Node& parent, const char* name) {
  if (auto* found = dynamic_cast<T*>(parent.find_child(name))) return found;
  return parent.emplace_child<T>(name);
}

}  // namespace

WorldLights set_up_world_lighting(eng::Node& parent) {
  WorldLights lights;
  lights.environment = child_or_new<eng::EnvironmentNode>(parent, "Environment");
  eng::Environment& e = lights.environment->environment;
  e.sky.enabled = true;
  e.sky.top = {0.09f, 0.15f, 0.28f};
  e.sky.horizon = {0.32f, 0.39f, 0.54f};
  e.sky.ground_bottom = {0.07f, 0.1f, 0.16f};
  e.sky.ground_horizon = {0.18f, 0.24f, 0.33f};
  e.ambient_color = {0.54f, 0.62f, 0.78f};
  e.ambient_energy = 0.36f;
  e.tone_mapping = eng::ToneMapping::Filmic;
  e.exposure = 0.84f;
  e.fog_enabled = true;
  e.fog_color = {0.2f, 0.26f, 0.38f};
  e.fog_density = 0.0028f;

  lights.sun = child_or_new<eng::DirectionalLight>(parent, "SunLight");
  lights.sun->set_rotation_degrees({-46.f, -36.f, 0.f});
  lights.sun->color = {1.0f, 0.9f, 0.76f};
  lights.sun->energy = 0.92f;
  lights.sun->shadow = {.enabled = true, .opacity = 0.62f, .blur = 1.f, .max_distance = 125.f};
  lights.fill = child_or_new<eng::DirectionalLight>(parent, "FillLight");
  lights.fill->set_rotation_degrees({-28.f, 145.f, 0.f});
  lights.fill->color = {0.42f, 0.62f, 0.95f};
  lights.fill->energy = 0.22f;
  // Set explicitly, since a reused light may come with its shadow on.
  lights.fill->shadow.enabled = false;
  return lights;
}

}  // namespace game
