#pragma once
// The world map view on its own, as a screen would mount it: the services it takes (the
// world style context, a seeded generator, a clock the caller drives, optionally a store
// on the demonstration state), the packaged world models, a phone-sized viewport and a
// live scene tree. Frames run the tree's update and free what it retired.

#include "engine/core/Viewport.hpp"
#include "game/core/GameState.hpp"
#include "game/world/WorldMap3D.hpp"
#include "game/world/WorldModels.hpp"
#include "tests/support/WorldMapStage.hpp"

#include <memory>

namespace testing_support {

struct WorldSceneHarness {
  explicit WorldSceneHarness(bool with_store = true, std::uint64_t seed = 11) : world(seed) {
    game::register_world_models(models);
    if (with_store) {
      state = std::make_unique<game::GameState>(world.clock);
      world.services.state = state.get();
    }
  }
  WorldSceneHarness(const WorldSceneHarness&) = delete;
  WorldSceneHarness& operator=(const WorldSceneHarness&) = delete;

  game::ViewContext context() {
    game::ViewContext c;
    c.services = world.services;
    c.models = &models;
    c.viewport = &viewport;
    return c;
  }

  // The map, built and added to the tree (which starts it up).
  game::WorldMap3D& open() {
    auto view = models.instantiate(game::WORLD_SCENE_PATH, context());
    map = static_cast<game::WorldMap3D*>(world.tree.root().add_child(std::move(view)));
    return *map;
  }

  void frame(double dt = 1.0 / 60.0) {
    world.clock.advance(dt);
    world.tree.update(dt);
    world.bin.flush();
  }

  WorldMapServices world;
  std::unique_ptr<game::GameState> state;
  game::ModelRegistry models;
  eng::Viewport viewport{{540.f, 960.f}};
  game::WorldMap3D* map = nullptr;
};

}  // namespace testing_support
