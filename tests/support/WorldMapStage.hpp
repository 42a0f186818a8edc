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
#include "game/world/WorldLighting.hpp"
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
  s.sun = game::set_up_world_lighting(*s.root).sun;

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
