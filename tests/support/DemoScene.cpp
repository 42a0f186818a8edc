/*
 * Builds a small town under a given node, for tests that need a scene with many objects, materials
 * and lights. Materials come first, then the ground and roads, then a grid of blocks that are
 * either a plaza or four buildings, and last a camera on a pivot. Mesh objects pass through one
 * helper that also keeps the tallies in the result. Layout follows from the options and a fixed
 * random seed, so equal options place everything alike. The benchmark variant builds the same town
 * at a set size and then moves the camera.
 */
#include "tests/support/DemoScene.hpp"

#include "engine/core/Random.hpp"
#include "engine/scene/Label3D.hpp"
#include "engine/scene/MeshInstance.hpp"
#include "game/campus/CampusDaylight.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace testing_support {

namespace {

// The defaults give a rough, non-metallic surface without glow, so most materials name only a
// colour and a roughness.
eng::MaterialPtr lit(eng::Color c, float rough = 0.8f, float metal = 0.f, eng::Color emission = {0, 0, 0},
                     float energy = 0.f) {
  return eng::Material::lit(
      {.albedo = c, .roughness = rough, .metallic = metal, .emission = emission,
       .emission_energy = energy});
}

}  // namespace

// With at least one block, wall_colors and car_colors must be 1 or more, because both are used as
// divisors when a look is picked.
DemoScene build_demo_scene(eng::Node& parent, eng::MeshCache& meshes, const DemoSceneOptions& o) {
  using eng::Color;
  using eng::Vec3;
  DemoScene d;
  d.root = parent.emplace_child<eng::Node3D>("Demo");
  // Only the trees draw from this, an angle and then a scale for each. One more draw anywhere
  // shifts every tree that follows.
  eng::Random rng(20260101);

  // The demo town is lit like the campus.
  d.sun = game::add_campus_daylight(*d.root).sun;

  // Materials.
  auto grass = lit({0.28f, 0.6f, 0.3f}, 0.92f);
  auto grass_dark = lit({0.16f, 0.38f, 0.2f}, 0.94f);
  auto asphalt = lit({0.2f, 0.23f, 0.27f}, 0.9f);
  auto line = lit({0.96f, 0.78f, 0.18f}, 0.75f);
  auto sidewalk = lit({0.76f, 0.79f, 0.82f}, 0.84f);
  auto roof_a = lit({0.68f, 0.72f, 0.76f}, 0.85f);
  auto roof_b = lit({0.36f, 0.4f, 0.45f}, 0.86f);
  auto roof_c = lit({0.62f, 0.42f, 0.24f}, 0.65f);
  auto glass = lit({0.26f, 0.62f, 0.85f, 0.68f}, 0.12f, 0.25f, {0.18f, 0.52f, 0.78f}, 0.35f);
  auto glass_dark = lit({0.12f, 0.24f, 0.36f}, 0.12f, 0.45f, {0.1f, 0.28f, 0.42f}, 0.15f);
  auto bark = lit({0.38f, 0.26f, 0.16f}, 0.92f);
  auto pine = lit({0.15f, 0.4f, 0.22f}, 0.88f);
  auto leaf = lit({0.26f, 0.58f, 0.24f}, 0.86f);
  auto leaf_warm = lit({0.36f, 0.66f, 0.26f}, 0.86f);
  auto metal_dark = lit({0.18f, 0.21f, 0.26f}, 0.42f, 0.68f);
  auto chrome = lit({0.78f, 0.82f, 0.86f}, 0.22f, 0.88f);
  auto lamp = lit({1.0f, 0.98f, 0.94f}, 0.2f, 0.f, {1.0f, 0.96f, 0.88f}, 2.4f);
  auto amber = lit({1.0f, 0.72f, 0.14f}, 0.2f, 0.f, {1.0f, 0.68f, 0.1f}, 2.6f);
  auto gold = lit({0.94f, 0.74f, 0.22f}, 0.28f, 0.82f, {0.95f, 0.72f, 0.18f}, 0.15f);
  auto teal = lit({0.08f, 0.86f, 0.78f}, 0.25f, 0.1f, {0.08f, 0.95f, 0.85f}, 1.65f);
  auto tire = lit({0.1f, 0.11f, 0.13f}, 0.92f);
  auto concrete = lit({0.8f, 0.83f, 0.86f}, 0.8f);
  auto water = lit({0.45f, 0.88f, 0.96f}, 0.18f, 0.f, {0.32f, 0.88f, 1.0f}, 1.2f);
  auto wood = lit({0.62f, 0.42f, 0.24f}, 0.65f);
  auto spark = lit({1.0f, 0.16f, 0.18f}, 0.18f, 0.f, {1.0f, 0.12f, 0.16f}, 3.2f);
  auto red = lit({0.88f, 0.16f, 0.18f}, 0.42f, 0.08f, {0.92f, 0.18f, 0.18f}, 0.12f);
  auto white = lit({0.93f, 0.95f, 0.97f}, 0.55f, 0.04f);
  auto ghost = eng::Material::unshaded_color({.color = {0.18f, 0.92f, 0.48f, 0.3f}, .additive = true});
  std::vector<eng::MaterialPtr> walls, cars;
  for (int i = 0; i < o.wall_colors; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(std::max(1, o.wall_colors - 1));
    const Color warm{0.93f, 0.9f, 0.84f}, cool{0.82f, 0.88f, 0.95f}, tint{0.95f, 0.82f, 0.72f};
    // Neighbouring indices take turns among three blends while t climbs from 0 to 1. With 20
    // colours, index 10 has t = 10/19 and remainder 1, so it lies about halfway from cool to tint.
    // The max() above keeps a single colour from dividing by zero.
    const Color c = i % 3 == 0 ? warm.lerp(cool, t) : i % 3 == 1 ? cool.lerp(tint, t) : tint.lerp(warm, t);
    walls.push_back(lit(c, 0.7f));
  }
  const Color car_base[] = {{0.88f, 0.16f, 0.18f}, {0.11f, 0.42f, 0.9f}, {0.95f, 0.96f, 0.98f},
                            {0.96f, 0.75f, 0.1f}, {0.2f, 0.7f, 0.4f}, {0.5f, 0.3f, 0.7f}};
  for (int i = 0; i < o.car_colors; ++i) {
    // The six base paints repeat, each round 0.12 darker: index 7 is the blue of index 1 darkened
    // by 0.12, index 13 the same blue by 0.24.
    cars.push_back(lit(car_base[i % 6].darkened(0.12f * static_cast<float>(i / 6)), 0.35f, 0.3f));
  }

  // Emitters and labels do not pass through here, so objects counts mesh instances only. Materials
  // and meshes are recorded by address, which makes shared ones count once.
  auto add = [&d](eng::Node& to, const eng::MeshPtr& mesh, const eng::MaterialPtr& mat, Vec3 pos,
                  Vec3 rot = {}, Vec3 scale = {1, 1, 1}, bool shadow = true) {
    auto* m = to.emplace_child<eng::MeshInstance>(mesh, mat);
    m->set_transform(pos, rot, scale);
    // A blended material casts no shadow, even where the caller leaves shadow on.
    m->set_cast_shadow(shadow && !mat->blended());
    ++d.objects;
    d.materials.insert(mat.get());
    d.meshes.insert(mesh.get());
    return m;
  };

  // Each use sets its size through the node's scale, so windows of every width and the car lights
  // share this one mesh.
  const eng::MeshPtr pane = meshes.box({1, 0.7f, 0.1f});  // windows and lights, scaled
  const eng::MeshPtr wheel = meshes.cylinder(0.34f, 0.34f, 0.25f, 10);
  const float block = 18.f, road = 5.f;
  // Each block brings one road width with it. Six blocks give 6 × 23 = 138, centred on the origin
  // from -69 to 69.
  const float span_x = static_cast<float>(o.blocks_x) * (block + road);
  const float span_z = static_cast<float>(o.blocks_z) * (block + road);
  auto* ground = d.root->emplace_child<eng::Node3D>("Ground");
  // Its top lies at y = 0, and the extra 400 leaves 200 of open ground beyond the town on each
  // side. The layers above are stacked by height: roads to about 0.06, dashes to 0.08, block slabs
  // to 0.12.
  add(*ground, meshes.box({span_x + 400, 0.4f, span_z + 400}), grass_dark, {0, -0.2f, 0}, {}, {1, 1, 1}, false);
  // Roads between blocks, with dashes.
  for (int i = 0; i <= o.blocks_x; ++i) {
    // The loop runs once more than there are blocks, so the far edge gets a road too: six blocks
    // have seven roads, from -69 to 69.
    const float x = -span_x / 2 + static_cast<float>(i) * (block + road);
    add(*ground, meshes.box({road, 0.06f, span_z + road}), asphalt, {x, 0.03f, 0}, {}, {1, 1, 1}, false);
    for (float z = -span_z / 2 + 2; z < span_z / 2; z += 6.f) {
      add(*ground, meshes.box({0.25f, 0.02f, 1.5f}), line, {x, 0.07f, z}, {}, {1, 1, 1}, false);
    }
  }
  for (int j = 0; j <= o.blocks_z; ++j) {
    const float z = -span_z / 2 + static_cast<float>(j) * (block + road);
    // Raised 0.001 above the roads of the other direction, so that the two surfaces do not flicker
    // where they cross.
    add(*ground, meshes.box({span_x + road, 0.06f, road}), asphalt, {0, 0.031f, z}, {}, {1, 1, 1}, false);
  }

  const Vec3 body_sizes[] = {{5, 4, 5}, {6, 7, 5}, {4, 11, 4}, {7, 3.5f, 6}};
  // Grows by four for each block with buildings and not at a plaza, so it stays a multiple of
  // four. That makes body below equal to k, gives each such block all four shapes once, and lets
  // building / 4 number these blocks from 0.
  int building = 0;
  for (int bx = 0; bx < o.blocks_x; ++bx) {
    for (int bz = 0; bz < o.blocks_z; ++bz) {
      // The half step puts the centre between two roads: the first of six blocks sits at -69 +
      // 11.5 = -57.5 and its slab starts at -66.5, where the road ends.
      const float cx = -span_x / 2 + (block + road) * (static_cast<float>(bx) + 0.5f);
      const float cz = -span_z / 2 + (block + road) * (static_cast<float>(bz) + 0.5f);
      auto* blk = d.root->emplace_child<eng::Node3D>("Block");
      blk->set_position({cx, 0, cz});
      add(*blk, meshes.box({block, 0.12f, block}), (bx + bz) % 2 ? grass : sidewalk, {0, 0.06f, 0}, {}, {1, 1, 1}, false);
      // Plazas run along diagonals. A 6 by 6 town has 12 of them, but a 2 by 1 town has none, and
      // then no emitter is created.
      const bool plaza = (bx + bz) % 3 == 2;
      if (plaza) {
        // Fountain with rings, sparks and a translucent dome.
        add(*blk, meshes.cylinder(1.75f, 1.85f, 0.32f, 24), concrete, {0, 0.28f, 0});
        add(*blk, meshes.cylinder(1.42f, 1.42f, 0.05f, 24), water, {0, 0.42f, 0}, {}, {1, 1, 1}, false);
        add(*blk, meshes.cylinder(0.15f, 0.15f, 0.92f, 8), white, {0, 0.88f, 0});
        add(*blk, meshes.sphere(0.32f, 0.64f, 10, 8), water, {0, 1.38f, 0}, {}, {1, 0.6f, 1}, false);
        add(*blk, meshes.torus(4.1f, 4.55f, 32, 8), teal, {0, 0.14f, 0}, {}, {1, 1, 1}, false);
        add(*blk, meshes.torus(4.65f, 4.82f, 32, 8), gold, {0, 0.16f, 0}, {}, {1, 1, 1}, false);
        // Centred at y = 0, so only the upper half shows, as a dome 2.6 × 0.5 = 1.3 high.
        add(*blk, meshes.sphere(2.6f, 5.2f, 16, 10), ghost, {5.5f, 0, 5.5f}, {}, {1, 0.5f, 1}, false);
        {
          auto* sparks = blk->emplace_child<eng::ParticleEmitter>("Sparks");
          // Only the first plaza's emitter is handed to the caller, although each plaza has one.
          if (!d.sparks) d.sparks = sparks;
          sparks->set_position({0, 1.5f, 0});
          sparks->configure({.amount = 30, .lifetime = 1.6f, .emission_box = {0.3f, 0.1f, 0.3f},
                               .direction = {0, 1, 0}, .spread_degrees = 22,
                               .acceleration = {0, -2.5f, 0}, .speed_min = 1.2f, .speed_max = 2.6f,
                               .scale_min = 0.8f, .scale_max = 1.4f});
          sparks->set_mesh(meshes.box({0.28f, 0.28f, 0.28f}));
          sparks->set_material(spark);
          // The emitter bypasses add, so its material and mesh are recorded by hand.
          d.materials.insert(spark.get());
          d.meshes.insert(sparks->mesh().get());
          // Runs two seconds ahead, longer than the 1.6 second lifetime, so the first frame
          // already shows a full fountain of sparks.
          for (int i = 0; i < 60; ++i) sparks->update(1.0 / 30);
        }
        for (int k = 0; k < 4; ++k) {
          const float a = glm::radians(45.f + 90.f * static_cast<float>(k));
          add(*blk, meshes.box({1.6f, 0.45f, 0.5f}), wood, {6.5f * std::cos(a), 0.35f, 6.5f * std::sin(a)},
              {0, -glm::degrees(a) + 90.f, 0});
        }
      } else {
        // Four buildings around a yard.
        for (int k = 0; k < 4; ++k) {
          const Vec3 size = body_sizes[(building + k) % 4];
          // The low bit of k picks the side in x and the high bit the side in z: k = 2 stands at
          // -4.4, 4.4.
          const float qx = (k % 2 ? 1.f : -1.f) * 4.4f, qz = (k / 2 ? 1.f : -1.f) * 4.4f;
          auto* b = blk->emplace_child<eng::Node3D>("Building");
          b->set_position({qx, 0.12f, qz});
          b->set_rotation_degrees({0, static_cast<float>((building + k) % 4) * 90.f, 0});
          const int body = (building + k) % 4;
          // Each body shape comes in its own share of the wall looks.
          const int per_body = std::max(1, o.wall_colors / 4);
          // With 20 colours each shape owns five: shape 3 in the third such block takes 15 + (2 +
          // 3) % 5 = 15. The outer remainder matters only below four colours, where shapes have to
          // share. With 22 colours the last two are not used.
          const int wall_index = (body * per_body + (building / 4 + k) % per_body) % o.wall_colors;
          const auto& wall = walls[static_cast<std::size_t>(wall_index)];
          add(*b, meshes.box(size), wall, {0, size.y / 2, 0});
          const auto& roof = body == 1 ? roof_c : body == 2 ? roof_b : roof_a;
          add(*b, meshes.box({size.x + 0.3f, 0.3f, size.z + 0.3f}), roof, {0, size.y + 0.15f, 0});
          // Heights of 4, 7, 11 and 3.5 give 1, 2, 4 and 1 rows of windows.
          const int floors = std::max(1, static_cast<int>(size.y / 2.6f));
          for (int f = 0; f < floors; ++f) {
            // Half the pane's depth is added to the wall's face, so its back touches the wall
            // without sinking in.
            add(*b, pane, f % 2 ? glass_dark : glass,
                {0, 1.3f + 2.4f * static_cast<float>(f), size.z / 2 + 0.05f}, {},
                {size.x * 0.8f, 1, 1}, false);
          }
          if (body == 3) {
            add(*b, meshes.box({0.95f, 0.55f, 0.68f}), concrete, {1.2f, size.y + 0.55f, 0.8f});
            // The fan is a wheel's cylinder, flattened.
            add(*b, wheel, metal_dark, {1.2f, size.y + 0.86f, 0.8f}, {}, {0.6f, 0.32f, 0.6f}, false);
          }
          if (body == 2) {
            add(*b, meshes.cylinder(0.04f, 0.04f, 2.2f, 6), chrome, {0, size.y + 1.4f, 0});
            add(*b, meshes.sphere(0.16f, 0.32f, 8, 6), amber, {0, size.y + 2.55f, 0}, {}, {1, 1, 1}, false);
          }
          if (k == 0) {
            auto* sign = b->emplace_child<eng::Label3D>("Sign");
            // Plazas take no number, so the signs count on without gaps from one block with
            // buildings to the next.
            sign->text = "BLOK " + std::to_string(building / 4 + 1);
            sign->set_position({0, size.y + 1.2f, 0});
            sign->pixel_size = 0.02f;
            sign->font_size = 36;
            sign->outline_size = 8;
            sign->outline_color = {0.05f, 0.08f, 0.14f, 0.92f};
          }
        }
        building += 4;
      }
      // Trees along the block edge.
      for (int t = 0; t < o.trees_per_block; ++t) {
        // Nearly a full turn in radians. The radius of 7.6 keeps the trunks on the slab, which
        // reaches 9 from its centre.
        const float a = static_cast<float>(rng.range_real(0, 6.283));
        const Vec3 at{7.6f * std::cos(a), 0.12f, 7.6f * std::sin(a)};
        auto* tree = blk->emplace_child<eng::Node3D>("Tree");
        tree->set_position(at);
        tree->set_scale(static_cast<float>(rng.range_real(0.95, 1.3)));
        if (t % 2 == 0) {
          add(*tree, meshes.cylinder(0.12f, 0.18f, 1.05f, 6), bark, {0, 0.525f, 0});
          // A radius of zero at one end turns the cylinder into a cone; three of them overlap to
          // form the crown.
          add(*tree, meshes.cylinder(0, 1.02f, 1.45f, 7), pine, {0, 1.45f, 0});
          add(*tree, meshes.cylinder(0, 0.82f, 1.25f, 7), pine, {0, 2.2f, 0});
          add(*tree, meshes.cylinder(0, 0.58f, 0.95f, 7), leaf, {0, 2.86f, 0});
        } else {
          add(*tree, meshes.cylinder(0.13f, 0.2f, 1.35f, 7), bark, {0, 0.675f, 0});
          add(*tree, meshes.sphere(0.92f, 1.84f, 10, 8), leaf, {0, 1.88f, 0}, {}, {1, 0.88f, 1});
          add(*tree, meshes.sphere(0.6f, 1.2f, 10, 8), leaf_warm, {0.5f, 1.68f, 0.3f});
          add(*tree, meshes.sphere(0.54f, 1.08f, 10, 8), grass_dark, {-0.46f, 1.72f, -0.25f});
        }
      }
      // A street light and a parked car at the block corner.
      auto* light = blk->emplace_child<eng::Node3D>("StreetLight");
      light->set_position({block / 2 - 0.6f, 0.12f, block / 2 - 0.6f});
      light->set_rotation_degrees({0, 45, 0});
      add(*light, meshes.cylinder(0.07f, 0.11f, 2.75f, 8), metal_dark, {0, 1.375f, 0});
      add(*light, meshes.box({0.58f, 0.06f, 0.06f}), metal_dark, {0.29f, 2.72f, 0}, {}, {1, 1, 1}, false);
      add(*light, meshes.box({0.26f, 0.09f, 0.16f}), lamp, {0.48f, 2.66f, 0}, {}, {1, 1, 1}, false);
      auto* car = blk->emplace_child<eng::Node3D>("Car");
      // In block coordinates this is x = -10.3, between the road's middle at -11.5 and the slab's
      // edge at -9, so the car stands in the near lane. Along z it cycles through -3, 0 and 3.
      car->set_position({-block / 2 - road / 2 + 1.2f, 0.06f, static_cast<float>(bz % 3) * 3.f - 3.f});
      const auto& paint = cars[static_cast<std::size_t>((bx * 3 + bz) % o.car_colors)];
      add(*car, meshes.box({1.6f, 0.7f, 3.6f}), paint, {0, 0.6f, 0});
      add(*car, meshes.box({1.4f, 0.55f, 1.8f}), glass_dark, {0, 1.2f, -0.2f});
      for (int w = 0; w < 4; ++w) {
        // Turned 90 degrees about z so that the axle lies across the car; the centre height equals
        // the radius, so the wheel rests on the car's base.
        add(*car, wheel, tire,
            {(w % 2 ? 0.8f : -0.8f), 0.34f, (w / 2 ? 1.2f : -1.2f)}, {0, 0, 90}, {1, 1, 1}, false);
      }
      add(*car, pane, red, {0, 0.9f, 1.82f}, {}, {1.5f, 0.25f, 1}, false);
    }
  }

  d.pivot = d.root->emplace_child<eng::Node3D>("CameraPivot");
  d.pivot->set_position({-6, 0, 4});
  d.pivot->set_rotation_degrees({-24, 62, 0});
  d.camera = d.pivot->emplace_child<eng::Camera>("Camera");
  // The camera sits out along the pivot's own z axis, so turning the pivot swings it round the
  // town. The distance grows with the longer side: six blocks give 40 + 48 = 88.
  d.camera->set_position({0, 0, 40.f + 8.f * static_cast<float>(std::max(o.blocks_x, o.blocks_z))});
  d.camera->fov_degrees = 48;
  d.camera->near_plane = 0.5f;
  d.camera->far_plane = 600;
  return d;
}

DemoScene build_benchmark_town(eng::Node& parent, eng::MeshCache& meshes) {
  auto d = build_demo_scene(parent, meshes,
                            {.blocks_x = 6, .blocks_z = 6, .wall_colors = 20, .car_colors = 12,
                             .trees_per_block = 3});
  // The farthest road corner is about 101 from the centre and the camera 150, so nothing in the
  // town is more than about 251 away, within both this range and the far plane of 600.
  d.sun->shadow.max_distance = 400;
  d.pivot->set_position({0, 0, 0});
  d.pivot->set_rotation_degrees({-55, 30, 0});
  d.camera->set_position({0, 0, 150});
  return d;
}

}  // namespace testing_support
