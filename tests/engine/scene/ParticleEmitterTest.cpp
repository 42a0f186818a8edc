#include "engine/scene/ParticleEmitter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using eng::Vec3;

struct EmitterCase {
  const char* what;
  eng::ParticleSettings settings;
  double dt;
};

// Every live particle must be where its birth state and the elapsed time allow: inside
// the emission box grown by what its speed and the acceleration can carry it, with an age
// below the lifetime, a speed within the range (changed at most by the acceleration), a
// starting direction within the spread and a scale within the scale range; and never more
// live than the amount.
TEST(ParticleEmitter, LiveParticlesStayWithinWhatTheSettingsAllow) {
  const EmitterCase cases[] = {
      {"sparks", {.amount = 30, .lifetime = 1.6f, .emission_box = {2.2f, 0.3f, 2.2f},
                  .direction = {0, 1, 0}, .spread_degrees = 22, .acceleration = {0, 0.4f, 0},
                  .speed_min = 1.2f, .speed_max = 2.6f, .scale_min = 0.18f, .scale_max = 0.36f},
       1.0 / 60},
      {"falling, long frames", {.amount = 5, .lifetime = 0.5f, .direction = {1, 0, 0},
                                .spread_degrees = 90, .acceleration = {0, -9.8f, 0},
                                .speed_min = 0, .speed_max = 3},
       0.7},
      {"narrow jet", {.amount = 200, .lifetime = 3, .direction = {0, 0, -2}, .spread_degrees = 0,
                      .acceleration = {}, .speed_min = 5, .speed_max = 5},
       1.0 / 30},
  };
  for (const auto& c : cases) {
    eng::ParticleEmitter e;
    e.configure(c.settings);
    const auto& s = e.settings();
    const float a = glm::length(s.acceleration);
    const Vec3 dir = glm::normalize(c.settings.direction);
    std::size_t max_live = 0;
    for (int frame = 0; frame < 400; ++frame) {
      e.update(c.dt);
      max_live = std::max(max_live, e.live_count());
      for (const auto& p : e.particles()) {
        if (!p.alive) continue;
        ASSERT_GE(p.age, 0.f) << c.what;
        ASSERT_LT(p.age, s.lifetime) << c.what;
        const Vec3 nearest = glm::clamp(p.position, -s.emission_box, s.emission_box);
        const float reach = s.speed_max * p.age + 0.5f * a * p.age * p.age;
        ASSERT_LE(glm::length(p.position - nearest), reach + 1e-4f) << c.what;
        const float speed = glm::length(p.velocity);
        ASSERT_LE(speed, s.speed_max + a * p.age + 1e-4f) << c.what;
        ASSERT_GE(speed, s.speed_min - a * p.age - 1e-4f) << c.what;
        const float v0 = glm::length(p.initial_velocity);
        if (v0 > 1e-6f) {
          const float angle = glm::degrees(std::acos(std::min(1.f, glm::dot(p.initial_velocity / v0, dir))));
          ASSERT_LE(angle, s.spread_degrees + 0.05f) << c.what;
        }
        ASSERT_GE(p.scale, s.scale_min - 1e-6f);
        ASSERT_LE(p.scale, s.scale_max + 1e-6f);
        ASSERT_TRUE(e.local_bounds().min.x <= p.position.x && p.position.x <= e.local_bounds().max.x);
      }
    }
    EXPECT_LE(max_live, static_cast<std::size_t>(s.amount)) << c.what;
    // Steady emission keeps the pool nearly full.
    EXPECT_GE(max_live + 1, static_cast<std::size_t>(s.amount)) << c.what;
  }
}

TEST(ParticleEmitter, StopsBirthsButLetsTheLivingFinishAndRepeatsWithItsSeed) {
  eng::ParticleSettings s{.amount = 10, .lifetime = 1, .speed_min = 1, .speed_max = 2};
  eng::ParticleEmitter a, b;
  a.configure(s);
  b.configure(s);
  for (int i = 0; i < 90; ++i) {
    a.update(0.02);
    b.update(0.02);
  }
  ASSERT_EQ(a.live_count(), 10u);
  for (std::size_t i = 0; i < a.particles().size(); ++i) {
    EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
  }
  a.set_emitting(false);
  a.update(0.5);
  EXPECT_GT(a.live_count(), 0u);
  EXPECT_LT(a.live_count(), 10u);
  a.update(0.51);
  EXPECT_EQ(a.live_count(), 0u);
}

// After a pause (a long step, even one of more births than a double counts one by one)
// the emitter holds exactly the last generation, each particle younger than its lifetime;
// a step of no finite length changes nothing.
TEST(ParticleEmitter, AStepOfAnyLengthBirthsOneGenerationAtMost) {
  struct Case {
    float lifetime;
    double step;
  } cases[] = {{1.f, 3600.0}, {1e-20f, 1000.0}, {0.5f, 1e12}};
  for (const auto& c : cases) {
    eng::ParticleEmitter e;
    e.configure({.amount = 8, .lifetime = c.lifetime, .speed_min = 1, .speed_max = 1});
    e.update(c.step);
    EXPECT_EQ(e.live_count(), 8u) << c.lifetime << " " << c.step;
    for (const auto& p : e.particles()) {
      EXPECT_GE(p.age, 0.f);
      EXPECT_LT(p.age, c.lifetime);
    }
    const auto before = e.particles()[0].position;
    e.update(std::numeric_limits<double>::infinity());
    EXPECT_EQ(e.particles()[0].position, before);
    EXPECT_EQ(e.live_count(), 8u);
  }
}

// Colours follow the ramp along each particle's life, blended in linear light between
// stops given in any order, held outside them; without a ramp particles stay white.
TEST(ParticleEmitter, ColourAndOpacityFollowTheRampAlongTheLifetime) {
  eng::ParticleEmitter e;
  e.configure({.amount = 10, .lifetime = 2, .speed_min = 0, .speed_max = 0,
               .color_ramp = {{1, {0, 0, 1, 0}}, {0.25f, {1, 0, 0, 1}}, {0.75f, {0, 1, 0, 0.5f}}}});
  for (int i = 0; i < 19; ++i) e.update(0.1);  // ages 0.1 .. 1.9 seconds
  std::size_t checked = 0;
  for (const auto& p : e.particles()) {
    if (!p.alive) continue;
    const float t = p.age / 2;
    eng::Vec4 expected;
    if (t <= 0.25f) {
      expected = {1, 0, 0, 1};
    } else if (t <= 0.75f) {
      const float k = (t - 0.25f) / 0.5f;
      expected = {1 - k, k, 0, 1 - 0.5f * k};
    } else {
      const float k = (t - 0.75f) / 0.25f;
      expected = {0, 1 - k, k, 0.5f * (1 - k)};
    }
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(p.color[c], expected[c], 1e-4f) << "age " << p.age;
    ++checked;
  }
  EXPECT_EQ(checked, 10u);

  e.configure({.amount = 4, .lifetime = 1});
  e.update(0.5);
  for (const auto& p : e.particles()) {
    if (p.alive) {
      EXPECT_EQ(p.color, eng::Vec4(1.f));
    }
  }
}

}  // namespace
