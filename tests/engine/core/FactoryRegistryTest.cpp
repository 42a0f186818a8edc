/*
 * Follows one path through a registry: unknown, registered, instantiated twice and removed. The
 * number given to instantiate reaches the constructor and shows up in name(), which tells the two
 * instances apart.
 */
#include "engine/core/FactoryRegistry.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {
struct Screen {
  virtual ~Screen() = default;
  virtual std::string name() const = 0;
};
struct Boot : Screen {
  explicit Boot(int number) : n(number) {}
  std::string name() const override { return "boot" + std::to_string(n); }
  int n;
};
}  // namespace

TEST(FactoryRegistry, RegisteredPathsInstantiateOthersDoNot) {
  eng::FactoryRegistry<Screen, int> reg;
  EXPECT_FALSE(reg.exists("scenes/boot/BootScene"));
  // An unknown path gives a null pointer, so callers have to check the result.
  EXPECT_EQ(reg.instantiate("scenes/boot/BootScene", 1), nullptr);
  reg.add_type<Boot>("scenes/boot/BootScene");
  ASSERT_TRUE(reg.exists("scenes/boot/BootScene"));
  auto a = reg.instantiate("scenes/boot/BootScene", 7);
  auto b = reg.instantiate("scenes/boot/BootScene", 8);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->name(), "boot7");
  EXPECT_EQ(b->name(), "boot8");  // every call makes a fresh instance
  // An empty factory can be registered, and instantiating it also gives null.
  reg.add("scenes/none", nullptr);
  EXPECT_EQ(reg.instantiate("scenes/none", 1), nullptr);
  reg.remove("scenes/boot/BootScene");
  EXPECT_FALSE(reg.exists("scenes/boot/BootScene"));
}
