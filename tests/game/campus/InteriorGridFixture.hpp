#pragma once
// An interior grid built the way the campus builds it: from its packaged path, with the
// campus models registered, the campus kit and (optionally) a store, live in a scene tree
// so that its rooms and figures build as they enter it.

#include "engine/core/Clock.hpp"
#include "engine/core/DeferredFree.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/campus/CampusKit.hpp"
#include "game/campus/CampusModels.hpp"
#include "game/campus/InteriorGrid3D.hpp"
#include "game/core/GameState.hpp"

#include <memory>

namespace testing_support {

struct GridWorld {
  enum class Store { None, Demo, Empty };

  explicit GridWorld(Store store = Store::Empty) {
    game::register_campus_models(models);
    if (store != Store::None) {
      state = std::make_unique<game::GameState>(clock);
      if (store == Store::Empty) {
        state->rooms = eng::JsonArray{};
        state->quarantine = eng::JsonObject{};
      }
    }
    context.models = &models;
    context.services.campus_kit = &kit;
    context.services.state = state.get();
  }

  // Builds the grid into the tree (again, replacing the last one).
  game::InteriorGrid3D& make_grid() {
    if (grid) grid->queue_free();
    bin.flush();
    auto made = game::instantiate_model<game::InteriorGrid3D>(context, game::INTERIOR_GRID_PATH);
    grid = made ? tree.root().add_child(std::move(made)) : nullptr;
    return *grid;
  }

  // Replaces the store's rooms and announces it, as an answer from the server would.
  void set_rooms(eng::JsonArray rooms) {
    state->rooms = std::move(rooms);
    state->rooms_changed.emit(state->rooms);
    bin.flush();
  }

  void frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) tree.update(dt);
    bin.flush();
  }

  eng::ManualClock clock;
  std::unique_ptr<game::GameState> state;
  game::ModelRegistry models;
  game::CampusKit kit;
  eng::DeferredFree bin;
  eng::SceneTree tree{bin};
  game::ViewContext context;
  game::InteriorGrid3D* grid = nullptr;
};

}  // namespace testing_support
