#include "engine/platform/ImageCodec.hpp"
#include "engine/render/FrameCapture.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/InstancedBatch.hpp"
#include "engine/scene/MeshInstance.hpp"
#include "engine/scene/ParticleEmitter.hpp"
#include "tests/support/DemoScene.hpp"
#include "tests/support/HeadlessGl.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using eng::Color;
using eng::Vec3;

constexpr int kWidth = 270, kHeight = 480;

struct Difference {
  int max = 0;          // largest channel difference
  double share = 0.0;   // of pixels differing by more than a few steps
};

Difference compare(const eng::Image& a, const eng::Image& b) {
  Difference d;
  int off = 0;
  for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
    int px = 0;
    for (int c = 0; c < 3; ++c) px = std::max(px, std::abs(a.rgba[i + c] - b.rgba[i + c]));
    d.max = std::max(d.max, px);
    if (px > 6) ++off;
  }
  d.share = static_cast<double>(off) / static_cast<double>(a.rgba.size() / 4);
  return d;
}

// The demo town with everything the economy touches: shadows, fog, glass, an additive
// dome, tinted, faded and glowing instances, a batch whose copies differ in colour,
// opacity and emission, and particles fading along their ramp.
class DrawEconomy : public ::testing::Test {
 protected:
  void SetUp() override {
    win_ = testing_support::make_headless_window(kWidth, kHeight);
    ASSERT_TRUE(win_);
    std::string error;
    ASSERT_TRUE(economical_.init({}, &error)) << error;
    ASSERT_TRUE(plain_.init({.draws = {.merge_static = false, .share_draws = false}}, &error)) << error;
    demo_ = testing_support::build_demo_scene(root_, meshes_);
    auto white = eng::Material::lit({.albedo = {0.9f, 0.9f, 0.9f}, .roughness = 0.5f});
    tinted_ = add({-3, 1, 11.5f}, meshes_.box({1.5f, 2, 1.5f}), white);
    tinted_->set_tint({0.2f, 0.9f, 0.3f});
    faded_ = add({0, 1.2f, 11.5f}, meshes_.sphere(1, 2, 16, 10), white);
    faded_->set_opacity(0.45f);
    glowing_ = add({3, 1, 11.5f}, meshes_.cylinder(0.5f, 0.8f, 2, 12), white);
    glowing_->set_emission({1, 0.4f, 0.1f}, 1.5f);
    auto* batch = demo_.root->emplace_child<eng::InstancedBatch>(meshes_.box({0.6f, 0.6f, 0.6f}), white);
    for (int i = 0; i < 8; ++i) {
      const float x = -4.f + static_cast<float>(i);
      batch->add_instance(glm::translate(eng::Mat4(1.f), Vec3(x, 0.4f, 9)),
                          Color(0.2f + 0.1f * static_cast<float>(i), 0.4f, 0.9f - 0.1f * static_cast<float>(i)));
      if (i % 3 == 1) batch->set_instance_opacity(static_cast<std::size_t>(i), 0.5f);
      if (i % 3 == 2) batch->set_instance_emission(static_cast<std::size_t>(i), {0.2f, 1, 0.6f}, 2);
    }
    auto* smoke = demo_.root->emplace_child<eng::ParticleEmitter>("Smoke");
    smoke->set_position({-6, 1, 11.5f});
    smoke->configure({.amount = 20, .lifetime = 2, .direction = {0, 1, 0}, .spread_degrees = 20,
                      .acceleration = {0.3f, 0, 0}, .speed_min = 0.8f, .speed_max = 1.2f,
                      .color_ramp = {{0, {1, 0.9f, 0.4f, 1}}, {0.5f, {0.9f, 0.3f, 0.1f, 0.8f}},
                                     {1, {0.3f, 0.3f, 0.3f, 0}}}});
    smoke->set_mesh(meshes_.sphere(0.25f, 0.5f, 8, 6));
    smoke->set_material(white);
    for (int i = 0; i < 50; ++i) smoke->update(1.0 / 30);
    // Down the road past the added objects, close enough for the shadows to show.
    demo_.pivot->set_position({0, 0, 11.5f});
    demo_.pivot->set_rotation_degrees({-26, 90, 0});
    demo_.camera->set_position({0, 0, 15});
  }

  eng::MeshInstance* add(Vec3 at, eng::MeshPtr mesh, eng::MaterialPtr mat) {
    auto* m = demo_.root->emplace_child<eng::MeshInstance>(std::move(mesh), std::move(mat));
    m->set_position(at);
    return m;
  }

  eng::Image draw(eng::Renderer& r) {
    r.render(root_, *demo_.camera, {kWidth, kHeight, 0});
    return eng::read_frame(*win_);
  }

  // Draws both ways and compares; with QV_SHOT_DIR set, saves both pictures there.
  void expect_same_picture(const std::string& what) {
    const eng::Image economical = draw(economical_);
    const eng::Image plain = draw(plain_);
    if (const char* dir = std::getenv("QV_SHOT_DIR")) {
      eng::write_png(std::filesystem::path(dir) / ("economy_" + what + "_merged.png"), economical);
      eng::write_png(std::filesystem::path(dir) / ("economy_" + what + "_plain.png"), plain);
    }
    const Difference d = compare(economical, plain);
    EXPECT_LE(d.max, 8) << what;
    EXPECT_LT(d.share, 0.001) << what;
  }

  // Frames of the economical renderer, so that what stays put gets merged.
  void settle() {
    for (std::uint64_t i = 0; i <= eng::StaticMerge::kSettleFrames; ++i) draw(economical_);
  }

  std::unique_ptr<eng::Window> win_;
  eng::Renderer economical_, plain_;
  eng::Node root_;
  eng::MeshCache meshes_;
  testing_support::DemoScene demo_;
  eng::MeshInstance *tinted_ = nullptr, *faded_ = nullptr, *glowing_ = nullptr;
};

TEST_F(DrawEconomy, MergedAndInstancedPictureEqualsTheObjectByObjectOne) {
  expect_same_picture("first_frame");
  settle();
  // The sun turns a little, so that both draw their shadow maps in the frame compared.
  demo_.sun->set_rotation_degrees(demo_.sun->rotation_degrees() + Vec3(0.5f, 0, 0));
  expect_same_picture("settled");
  const eng::RenderStats merged = economical_.stats();
  EXPECT_GT(merged.merged, demo_.objects / 2);
  EXPECT_LE(merged.draw_calls, 20);
  EXPECT_GT(plain_.stats().draw_calls, 10 * merged.draw_calls);
  EXPECT_GT(merged.shadow_draw_calls, 0);

  // Changes after a quiet spell rewrite the merged vertices in place.
  auto red = eng::Material::lit({.albedo = {0.9f, 0.1f, 0.1f}});
  tinted_->set_position({-3.5f, 1.5f, 13});
  tinted_->set_tint({1, 1, 0.2f});
  glowing_->set_material(red);
  expect_same_picture("changed_once");

  // One that keeps changing is drawn instanced; one that left leaves a hole.
  const std::function<void(int)> steps[] = {
      [&](int i) { tinted_->set_rotation_degrees({0, 10.f * static_cast<float>(i), 0}); },
      [&](int i) { glowing_->set_opacity(i % 2 ? 0.6f : 1.f); },
  };
  for (int i = 1; i <= 3; ++i) {
    for (const auto& step : steps) step(i);
    draw(economical_);
  }
  if (eng::Node* car = demo_.root->find_child("Car", true)) car->queue_free();
  faded_->set_opacity(1);
  expect_same_picture("restless_and_removed");
  settle();
  expect_same_picture("settled_again");
}

}  // namespace
