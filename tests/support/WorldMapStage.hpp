#pragma once
// What world map pieces are built with and shown on. WorldMapServices: the services
// markers and convoys take (the world style context, a seeded generator, a clock the
// caller drives) and a live scene tree. WorldMapStage: the map's night sky, ambient
// light, fog, sun and fill light, a plain urban ground, and the map camera on its rig
// (yaw -10, pitch -48, field of view 44) at a chosen focus and distance; markers and
// convoys go under `entities`.

#include "engine/core/Clock.hpp"
#include "engine/core/DeferredFree.hpp"
#include "engine/core/Random.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/DirectionalLight.hpp"
#include "engine/scene/Environment.hpp"
#include "engine/scene/Material.hpp"
#include "engine/scene/MeshCache.hpp"
#include "engine/scene/MeshInstance.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/core/Services.hpp"
#include "game/world/WorldStyleContext.hpp"

#include <cstdint>

namespace testing_support {

struct WorldMapServices {
  explicit WorldMapServices(std::uint64_t seed = 11) : random(seed) {
    services.world_style = &style;
    services.random = &random;
    services.clock = &clock;
  }
  WorldMapServices(const WorldMapServices&) = delete;
  WorldMapServices& operator=(const WorldMapServices&) = delete;

  game::WorldStyleContext style;
  eng::Random random;
  eng::ManualClock clock{1'700'000'000.0};
  game::Services services;
  eng::DeferredFree bin;
  eng::SceneTree tree{bin};
};

struct WorldMapStage {
  eng::Node3D* root = nullptr;
  eng::Node3D* rig = nullptr;
  eng::Node3D* pitch = nullptr;
  eng::Camera* camera = nullptr;
  eng::DirectionalLight* sun = nullptr;
  eng::Node3D* entities = nullptr;

  void look_at(const eng::Vec3& focus, float distance) {
    rig->set_position(focus);
    camera->set_position({0, 0, distance});
  }
};

inline WorldMapStage build_world_map_stage(eng::Node& parent, eng::MeshCache& meshes,
                                           float ground_size = 160.f) {
  WorldMapStage s;
  s.root = parent.emplace_child<eng::Node3D>("WorldStage");
  auto* env = s.root->emplace_child<eng::EnvironmentNode>("Environment");
  auto& e = env->environment;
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

  s.sun = s.root->emplace_child<eng::DirectionalLight>("SunLight");
  s.sun->set_rotation_degrees({-46, -36, 0});
  s.sun->color = {1.0f, 0.9f, 0.76f};
  s.sun->energy = 0.92f;
  s.sun->shadow = {.enabled = true, .opacity = 0.62f, .blur = 1.f, .max_distance = 125.f};
  auto* fill = s.root->emplace_child<eng::DirectionalLight>("FillLight");
  fill->set_rotation_degrees({-28, 145, 0});
  fill->color = {0.42f, 0.62f, 0.95f};
  fill->energy = 0.22f;

  auto ground = eng::Material::lit({.albedo = {0.2f, 0.24f, 0.3f}, .roughness = 0.9f});
  auto* g = s.root->emplace_child<eng::MeshInstance>(meshes.box({ground_size, 0.4f, ground_size}), ground, "Ground");
  g->set_position({0, -0.2f, 0});
  g->set_cast_shadow(false);

  s.rig = s.root->emplace_child<eng::Node3D>("CameraRig");
  s.rig->set_rotation_degrees({0, -10, 0});
  s.pitch = s.rig->emplace_child<eng::Node3D>("CameraPitch");
  s.pitch->set_rotation_degrees({-48, 0, 0});
  s.camera = s.pitch->emplace_child<eng::Camera>("Camera");
  s.camera->fov_degrees = 44.f;
  s.camera->near_plane = 0.5f;
  s.camera->far_plane = 260.f;
  s.look_at({0, 0, 2}, 58.f);
  s.entities = s.root->emplace_child<eng::Node3D>("EntitiesRoot");
  return s;
}

}  // namespace testing_support
