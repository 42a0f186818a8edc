/*
 * Checks how a material's kind, alpha and flags settle its blend mode, culling and depth writes,
 * both when it is created and when its alpha is changed later.
 */
#include "engine/scene/Material.hpp"

#include <gtest/gtest.h>

namespace {

using eng::BlendMode;

// The two kinds draw the line differently: alpha 0.99 still counts as opaque on a lit material,
// while 0.995 already blends on an unshaded one. In these cases only opaque materials write depth.
TEST(Material, AlphaAndKindDecideBlendingCullingAndDepthWrites) {
  struct Case {
    const char* what;
    eng::MaterialPtr m;
    BlendMode blend;
    bool double_sided, depth_write;
  } cases[] = {
      {"lit opaque", eng::Material::lit({.albedo = {1, 0, 0, 1}}), BlendMode::Opaque, false, true},
      {"lit at 0.99 is opaque", eng::Material::lit({.albedo = {1, 0, 0, 0.99f}}), BlendMode::Opaque,
       false, true},
      {"lit glass", eng::Material::lit({.albedo = {0.3f, 0.6f, 0.9f, 0.68f}}), BlendMode::Alpha, true,
       false},
      {"unshaded opaque", eng::Material::unshaded_color({.color = {1, 1, 0, 1}}), BlendMode::Opaque,
       true, true},
      {"unshaded at 0.995 blends", eng::Material::unshaded_color({.color = {1, 1, 0, 0.995f}}),
       BlendMode::Alpha, true, false},
      {"unshaded additive", eng::Material::unshaded_color({.color = {1, 0, 0, 1}, .additive = true}),
       BlendMode::Additive, true, false},
      {"unshaded one-sided",
       eng::Material::unshaded_color({.color = {1, 0, 0, 0.5f}, .double_sided = false}),
       BlendMode::Alpha, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.m->blend, c.blend) << c.what;
    EXPECT_EQ(c.m->double_sided, c.double_sided) << c.what;
    EXPECT_EQ(c.m->depth_write, c.depth_write) << c.what;
  }
  // Animating alpha keeps additive materials additive and lets others follow the alpha.
  auto add = eng::Material::unshaded_color({.color = {1, 0, 0, 0.2f}, .additive = true});
  // Full alpha would make an ordinary unshaded material opaque, so this shows that additive wins
  // over it.
  add->set_alpha(1.f);
  EXPECT_EQ(add->blend, BlendMode::Additive);
  auto lit = eng::Material::lit({.albedo = {1, 1, 1, 1}});
  lit->set_alpha(0.5f);
  EXPECT_EQ(lit->blend, BlendMode::Alpha);
  // It was one-sided while opaque, so the new alpha has changed the culling as well as the blend
  // mode.
  EXPECT_TRUE(lit->double_sided);
  // Emission energy below zero means none.
  EXPECT_EQ(eng::Material::lit({.emission_energy = -2.f})->emission_energy, 0.f);
}

}  // namespace
