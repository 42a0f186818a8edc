#pragma once
// A small low-poly town built only from primitive shapes, for looking at the renderer and
// for measuring it: blocks of buildings with roofs and windows, roads, trees, street
// lights, parked cars, plazas with rings and a fountain with sparks, signs, a sun with
// shadows, a fill light, sky and fog. The shared tests and the benchmark build it.

#include "engine/scene/Camera.hpp"
#include "engine/scene/DirectionalLight.hpp"
#include "engine/scene/Material.hpp"
#include "engine/scene/MeshCache.hpp"
#include "engine/scene/ParticleEmitter.hpp"

#include <set>

namespace testing_support {

struct DemoSceneOptions {
  int blocks_x = 3;         // city blocks along x and z
  int blocks_z = 3;
  int wall_colors = 8;      // distinct wall looks
  int car_colors = 4;
  int trees_per_block = 3;
};

struct DemoScene {
  eng::Node3D* root = nullptr;
  eng::Camera* camera = nullptr;
  eng::Node3D* pivot = nullptr;
  eng::DirectionalLight* sun = nullptr;
  eng::ParticleEmitter* sparks = nullptr;
  int objects = 0;  // mesh instances
  std::set<const eng::Material*> materials;
  std::set<const eng::Mesh*> meshes;
};

// Builds the town under `parent`, using `meshes` for every shape.
DemoScene build_demo_scene(eng::Node& parent, eng::MeshCache& meshes, const DemoSceneOptions& o = {});

// The town of the renderer's benchmark: about 1,500 mesh objects in 60 materials and 40
// meshes, seen whole from above, every object casting its shadow.
DemoScene build_benchmark_town(eng::Node& parent, eng::MeshCache& meshes);

}  // namespace testing_support
