#pragma once
// A test with a live scene tree and the services markers and convoys are built with.

#include "engine/core/Json.hpp"
#include "tests/support/WorldMapStage.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace testing_support {

class WorldTestStage : public ::testing::Test {
 protected:
  // A node of type T built with the services, added to the live tree.
  template <class T>
  T* add() {
    return tree_.root().add_child(std::make_unique<T>(services_));
  }

  static eng::Json json(const char* text) { return *eng::parse_json(text); }

  testing_support::WorldMapServices world_;
  game::WorldStyleContext& style_ = world_.style;
  eng::Random& random_ = world_.random;
  eng::ManualClock& clock_ = world_.clock;
  const game::Services& services_ = world_.services;
  eng::SceneTree& tree_ = world_.tree;
};

}  // namespace testing_support
