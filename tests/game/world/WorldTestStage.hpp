#pragma once
// A live scene tree with the services markers and convoys are built with: the world
// style context, a seeded generator and a clock the test drives.

#include "engine/core/Clock.hpp"
#include "engine/core/DeferredFree.hpp"
#include "engine/core/Json.hpp"
#include "engine/core/Random.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/core/Services.hpp"
#include "game/world/WorldStyleContext.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace testing_support {

class WorldTestStage : public ::testing::Test {
 protected:
  WorldTestStage() {
    services_.world_style = &style_;
    services_.random = &random_;
    services_.clock = &clock_;
  }

  // A node of type T built with the services, added to the live tree.
  template <class T>
  T* add() {
    return tree_.root().add_child(std::make_unique<T>(services_));
  }

  static eng::Json json(const char* text) { return *eng::parse_json(text); }

  game::WorldStyleContext style_;
  eng::Random random_{11};
  eng::ManualClock clock_{1'700'000'000.0};
  game::Services services_;
  eng::DeferredFree bin_;
  eng::SceneTree tree_{bin_};
};

}  // namespace testing_support
