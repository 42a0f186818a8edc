/*
 * Renders small scenes into a headless window and compares the pixels read back, and the
 * renderer's draw statistics, with computed values. The fixture holds the window, renderer, node
 * tree and mesh cache; a test adds nodes to the tree, draws a frame, and finds the pixel to check
 * by projecting a world point through the camera. Nodes, environment and camera are shared by all
 * frames of a test, so a pixel must be looked up before the camera moves, and the statistics read
 * before the next frame.
 */
#include "engine/render/FrameCapture.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/DirectionalLight.hpp"
#include "engine/scene/Environment.hpp"
#include "engine/scene/InstancedBatch.hpp"
#include "engine/scene/MeshCache.hpp"
#include "engine/scene/MeshInstance.hpp"
#include "engine/scene/ParticleEmitter.hpp"
#include "engine/scene/PointLight.hpp"
#include "tests/support/HeadlessGl.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <functional>

namespace {

using eng::Color;
using eng::Vec3;

constexpr int kSize = 96;

// Turns linear light into the 0 to 255 value a pixel should hold, with the sRGB curve. Input
// outside 0 to 1 is clamped first. Linear 0.5 gives about 187.5, not 127.5, which is why fog is
// mixed before this step.
float to_srgb(float linear) {
  const float c = std::clamp(linear, 0.f, 1.f);
  return 255.f * (c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.f / 2.4f) - 0.055f);
}

// A small headless frame: a camera at (0, 0, 6) looking along -z over a black background,
// no ambient light and no tone mapping, so that colours come out as the materials say.
class RendererTest : public ::testing::Test {
 protected:
  // The window is made before the renderer because GL calls need a current context. A failed
  // ASSERT here also keeps the test body from running, so tests use the members without checking
  // them.
  void SetUp() override {
    win_ = testing_support::make_headless_window(kSize, kSize);
    ASSERT_TRUE(win_);
    std::string error;
    ASSERT_TRUE(renderer_.init({.shadow_map_size = 1024}, &error)) << error;
    env_ = root_.emplace_child<eng::EnvironmentNode>();
    env_->environment.sky.enabled = false;
    env_->environment.sky.clear_color = {0, 0, 0};
    env_->environment.ambient_energy = 0.f;
    env_->environment.tone_mapping = eng::ToneMapping::Linear;
    camera_ = root_.emplace_child<eng::Camera>();
    camera_->set_position({0, 0, 6});
    camera_->fov_degrees = 60;
  }

  // Draws the whole tree as it stands now through camera_, so changes to nodes, lights or
  // environment show up in the next call.
  eng::Image frame() {
    renderer_.render(root_, *camera_, {kSize, kSize, 0});
    return eng::read_frame(*win_);
  }
  // Projects with the same size that frame() draws with, and with the camera's present pose. The
  // clamp keeps a point just off the screen from reading outside the image; such a point yields a
  // border pixel instead.
  const std::uint8_t* at(const eng::Image& img, const Vec3& world) {
    const eng::Vec2 s = camera_->project(world, {kSize, kSize});
    return img.pixel(std::clamp(static_cast<int>(s.x), 0, kSize - 1),
                     std::clamp(static_cast<int>(s.y), 0, kSize - 1));
  }
  // The box stays in the tree for later frames of the same test. Its position is its centre, so
  // the face toward the default camera lies at pos.z + size.z / 2, which is where most sample
  // points are placed.
  eng::MeshInstance* box(Vec3 pos, eng::MaterialPtr mat, Vec3 size = {1, 1, 1}) {
    auto* m = root_.emplace_child<eng::MeshInstance>(meshes_.box(size), std::move(mat));
    m->set_position(pos);
    return m;
  }
  // With a black albedo the colour comes from the emission, so no lamp is needed to see it.
  static eng::MaterialPtr glow(Color c, float energy = 1.f) {
    return eng::Material::lit({.albedo = {0, 0, 0}, .emission = c, .emission_energy = energy});
  }
  // One-sided on purpose: a translucent box must cover a pixel once. If its back faces were drawn
  // too, half-blue over red would come out as 0.75 blue and 0.25 red instead of half and half.
  static eng::MaterialPtr flat(Color c, bool additive = false) {
    return eng::Material::unshaded_color({.color = c, .additive = additive, .double_sided = false});
  }

  // Declared first and therefore destroyed last, so the window outlives the renderer, nodes and
  // meshes below it.
  std::unique_ptr<eng::Window> win_;
  eng::Renderer renderer_;
  eng::Node root_;
  eng::MeshCache meshes_;
  // Both point at children of root_ and are set in SetUp.
  eng::EnvironmentNode* env_ = nullptr;
  eng::Camera* camera_ = nullptr;
};

void expect_rgb(const std::uint8_t* p, float r, float g, float b, float tol, const char* what) {
  EXPECT_NEAR(p[0], r, tol) << what;
  EXPECT_NEAR(p[1], g, tol) << what;
  EXPECT_NEAR(p[2], b, tol) << what;
}

TEST_F(RendererTest, EmissiveRedBoxGivesRedPixelsWhereItStands) {
  const Vec3 places[] = {{0, 0, 0}, {1.5f, 0.8f, -1}, {-2, -1.2f, -3}};
  for (const Vec3& p : places) {
    auto* b = box(p, glow({1, 0, 0}));
    const eng::Image img = frame();
    expect_rgb(at(img, p), 255, 0, 0, 2, "on the box");
    // Away from it, the black background.
    const Vec3 away = p + Vec3(p.x > 0 ? -2.2f : 2.2f, 0, 0);
    expect_rgb(at(img, away), 0, 0, 0, 2, "beside the box");
    // The draw count of 0 checked further down holds only if these boxes are gone from the frame
    // by then.
    b->queue_free();
  }
  // A hidden box, or one behind the camera, leaves no red.
  auto* hidden = box({0, 0, 0}, glow({1, 0, 0}));
  hidden->hide();
  box({0, 0, 9}, glow({1, 0, 0}));
  const eng::Image img = frame();
  expect_rgb(at(img, {0, 0, 0}), 0, 0, 0, 2, "hidden");
  EXPECT_EQ(renderer_.stats().draw_calls, 0);
  // Only the box behind the camera counts as culled; the hidden one is left out of the count.
  EXPECT_EQ(renderer_.stats().culled, 1);
}

TEST_F(RendererTest, FogPullsDistantColoursTowardTheFogColour) {
  box({0, 0, -40}, flat({1, 1, 1}), {30, 30, 1});  // a far wall filling the view
  box({1.2f, 0, 2}, flat({1, 1, 1}), {0.5f, 0.5f, 0.5f});  // and a near block
  auto& e = env_->environment;
  e.fog_color = {0, 0, 1};
  e.fog_density = 0.04f;
  struct Case {
    bool fog;
    Vec3 point;
    // Distance from the camera to the point. The wall's front face is at z = -39.5, so 6 + 39.5 =
    // 45.5; the block's is at 2.25, and sqrt(1.2² + 3.75²) is about 3.9.
    float distance;
  } cases[] = {{false, {-1, 0, -39.5f}, 45.5f}, {true, {-1, 0, -39.5f}, 45.5f},
               {true, {1.2f, 0, 2.25f}, 3.9f}};
  for (const auto& c : cases) {
    e.fog_enabled = c.fog;
    const eng::Image img = frame();
    // For the wall exp(-0.04 * 45.5) is about 0.16, so red and green drop to about 112. The near
    // block keeps about 0.86, or 238. Blue stays full because both the surface and the fog have
    // it.
    const float vis = c.fog ? std::exp(-e.fog_density * c.distance) : 1.f;
    // Linear mix of white and blue by the visibility, then to sRGB.
    expect_rgb(at(img, c.point), to_srgb(vis), to_srgb(vis), to_srgb(1.f), 6, c.fog ? "fog" : "no fog");
  }
}

TEST_F(RendererTest, BlendedObjectsMixWithWhatIsBehindThemBackToFront) {
  box({0, 0, -2}, flat({1, 0, 0}), {4, 4, 0.5f});
  box({-1, 0, 0}, flat({0, 0, 1, 0.5f}), {1.5f, 1.5f, 0.2f});
  // Two translucent layers on the right, added nearest first: sorting must draw the far
  // green one first and the near white one over it.
  box({1, 0, 1}, flat({1, 1, 1, 0.5f}), {1.2f, 1.2f, 0.1f});
  // The order shows in the result: green drawn last would give about (127, 191, 64) instead of
  // (191, 191, 127).
  box({1, 0, 0.5f}, flat({0, 1, 0, 0.5f}), {1.2f, 1.2f, 0.1f});
  const eng::Image img = frame();
  // Blending works on the stored pixel values, so an even mix reads 127.5 and not the 187.5 of a
  // mix in linear light.
  expect_rgb(at(img, {-1, 0, 0.1f}), 127.5f, 0, 127.5f, 4, "blue over red");
  // 0.5 white + 0.5 (0.5 green + 0.5 red)
  expect_rgb(at(img, {1, 0, 1.05f}), 191, 191, 127.5f, 4, "white over green over red");
  expect_rgb(at(img, {0, 1.7f, -1.75f}), 255, 0, 0, 2, "red alone");
}

TEST_F(RendererTest, AdditiveObjectsAddTheirLight) {
  box({0, 0, -2}, flat({0.2f, 0, 0}), {6, 6, 0.5f});
  // Alpha scales the light that is added, 0.5 * 255 = 127.5 green, while the red behind keeps its
  // full 51. Ordinary blending would halve that red.
  box({0, 0, 0}, flat({0, 1, 0, 0.5f}, true), {1, 1, 0.2f});
  const eng::Image img = frame();
  expect_rgb(at(img, {0, 0, 0.1f}), 0.2f * 255, 127.5f, 0, 4, "green added to dark red");
}

TEST_F(RendererTest, ShadowedGroundIsDarkerThanLitGround) {
  auto ground_mat = eng::Material::lit({.albedo = {0.8f, 0.8f, 0.8f}, .roughness = 1});
  // The slab's top is at y = 0, the height to which the shadow position is projected below.
  box({0, -0.1f, 0}, ground_mat, {30, 0.2f, 30});
  box({0, 3, 0}, ground_mat, {2, 2, 2});
  auto* sun = root_.emplace_child<eng::DirectionalLight>();
  sun->set_rotation_degrees({-60, 90, 0});
  camera_->set_position({0, 14, 12});
  camera_->look_at({0, 0, -2});
  // Where the box's shadow falls: its centre carried along the light to the ground.
  const Vec3 d = sun->direction();
  // Scaling by 3 / -d.y brings the height to exactly 0. With a pitch of -60 degrees d.y is about
  // -0.87, so the ray runs about 3.46 units and lands about 1.73 to the side.
  const Vec3 shadowed = Vec3(0, 3, 0) + d * (3.f / -d.y);
  // The shadow reaches only about 1.6 units from its centre along the light, so 5 units away is
  // open ground.
  const Vec3 lit = shadowed + Vec3(5, 0, 0);
  struct Case {
    bool enabled;
    float opacity;
    // The bands are wide because pixel values are not proportional to light: half the light reads
    // as about 0.74 of the value once sRGB encoded. Opacity 0 and a disabled shadow must both look
    // like lit ground.
    float min_ratio, max_ratio;  // shadowed luma / lit luma
  } cases[] = {{true, 1.f, 0.f, 0.35f}, {true, 0.5f, 0.45f, 0.85f}, {true, 0.f, 0.97f, 1.03f},
               {false, 1.f, 0.97f, 1.03f}};
  for (const auto& c : cases) {
    sun->shadow = {.enabled = c.enabled, .opacity = c.opacity, .blur = 1.f, .max_distance = 60};
    const eng::Image img = frame();
    const float dark = at(img, shadowed)[1], bright = at(img, lit)[1];
    // Guards the ratios below: on a black frame they would divide by zero or mean nothing.
    ASSERT_GT(bright, 60.f);
    EXPECT_GE(dark / bright, c.min_ratio) << c.opacity << " " << c.enabled;
    EXPECT_LE(dark / bright, c.max_ratio) << c.opacity << " " << c.enabled;
  }
}

TEST_F(RendererTest, PointLightsLightWhatIsInRange) {
  auto wall_mat = eng::Material::lit({.albedo = {1, 1, 1}, .roughness = 1});
  box({0, 0, -1}, wall_mat, {12, 12, 0.2f});
  auto* lamp = root_.emplace_child<eng::PointLight>();
  lamp->set_position({-1.5f, 0, 0});
  lamp->color = {1, 0.1f, 0.1f};
  lamp->energy = 2;
  // The wall's face is 0.9 behind the lamp, so the three sample points are about 0.9, 2.0 and 3.6
  // away: close, near the limit and beyond it. With no ambient light the last must stay black.
  lamp->range = 2.5f;
  const eng::Image img = frame();
  const auto* near = at(img, {-1.5f, 0, -0.9f});
  const auto* edge = at(img, {0.3f, 0, -0.9f});
  const auto* out = at(img, {2, 0, -0.9f});
  EXPECT_GT(near[0], 200);
  EXPECT_LT(near[1], near[0] / 2);
  EXPECT_GT(edge[0], 10);
  EXPECT_LT(edge[0], near[0]);
  EXPECT_LE(out[0], 1);
}

TEST_F(RendererTest, SkyShowsItsGradientAndTheSun) {
  env_->environment.sky = {.enabled = true, .top = {0.2f, 0.4f, 0.9f}, .horizon = {0.9f, 0.9f, 0.9f},
                           .ground_bottom = {0.3f, 0.2f, 0.1f}, .ground_horizon = {0.6f, 0.6f, 0.6f}};
  auto* sun = root_.emplace_child<eng::DirectionalLight>();
  sun->set_rotation_degrees({-30, 0, 0});  // shining toward -z: the sun stands in +z, 30° up
  struct Case {
    Vec3 rotation;
    Color expected;
    const char* what;
  } cases[] = {{{90, 0, 0}, {0.2f, 0.4f, 0.9f}, "zenith"},
               {{-90, 0, 0}, {0.3f, 0.2f, 0.1f}, "nadir"}};
  // At the origin with a pitch of 90 or -90 the centre pixel looks straight up or down, where the
  // gradient has reached its end colour. The sun is 60 degrees from the zenith.
  camera_->set_position({0, 0, 0});
  for (const auto& c : cases) {
    camera_->set_rotation_degrees(c.rotation);
    const eng::Image img = frame();
    const auto* p = img.pixel(kSize / 2, kSize / 2);
    expect_rgb(p, c.expected.r * 255, c.expected.g * 255, c.expected.b * 255, 4, c.what);
  }
  camera_->set_rotation_degrees({30, 180, 0});  // looking at the sun
  const eng::Image img = frame();
  const auto* p = img.pixel(kSize / 2, kSize / 2);
  // The brightest sky colour is 0.9 * 255 = 229.5, so a value above 250 can only come from the
  // sun.
  EXPECT_GT(p[0], 250);
  EXPECT_GT(p[2], 250);
}

// On the first frame nothing is merged yet: every box of every size and colour is an
// instance of the one unit box.
TEST_F(RendererTest, BoxesOfAnySizeAndColourDrawAsOneInstancedDraw) {
  auto red = flat({1, 0, 0});
  auto green = flat({0, 1, 0});
  for (int i = 0; i < 30; ++i) box({-2.f + 0.14f * static_cast<float>(i), 1, -2}, red, {0.1f, 0.1f, 0.1f});
  for (int i = 0; i < 10; ++i) box({-2.f + 0.4f * static_cast<float>(i), -1, -2}, green, {0.1f, 0.05f * static_cast<float>(i) + 0.1f, 0.1f});
  // These stand at z = 10 to 14 while the camera at z = 6 looks the other way, so they make up the
  // 5 culled.
  for (int i = 0; i < 5; ++i) box({0, 0, 10.f + static_cast<float>(i)}, red, {0.1f, 0.1f, 0.1f});  // behind
  box({0, 0, -2}, green, {1.5f, 0.8f, 0.1f});
  // One frame only: the counts below hold while the boxes are still drawn as instances.
  const eng::Image img = frame();
  expect_rgb(at(img, {0.5f, 0.2f, -1.95f}), 0, 255, 0, 2, "the large green box");
  expect_rgb(at(img, {0.9f, 0.2f, -1.95f}), 0, 0, 0, 2, "beside it");
  const auto& s = renderer_.stats();
  EXPECT_EQ(s.draw_calls, 1);
  // 30 red, 10 small green and 1 large green box; each has 12 triangles.
  EXPECT_EQ(s.instances, 41);
  EXPECT_EQ(s.triangles, 41 * 12);
  EXPECT_EQ(s.culled, 5);
  EXPECT_EQ(s.shader_changes, 1);  // every draw is unshaded
}

TEST_F(RendererTest, InstancedBatchesAndParticlesDrawTheirCopies) {
  // The white material leaves each copy's own colour unchanged.
  auto* batch = root_.emplace_child<eng::InstancedBatch>(meshes_.box({1, 1, 1}), flat({1, 1, 1}));
  batch->add_instance(glm::translate(eng::Mat4(1.f), Vec3(-1.5f, 0, 0)), {1, 0, 0});
  batch->add_instance(glm::translate(eng::Mat4(1.f), Vec3(1.5f, 0, 0)), {0, 1, 0});
  auto* sparks = root_.emplace_child<eng::ParticleEmitter>();
  sparks->set_position({0, -1.8f, 0});
  // With no speed and no acceleration the particles stay at the emitter, so one sample point finds
  // them all.
  sparks->configure({.amount = 12, .lifetime = 1, .direction = {1, 0, 0}, .spread_degrees = 0,
                     .acceleration = {}, .speed_min = 0, .speed_max = 0});
  sparks->set_mesh(meshes_.box({0.4f, 0.4f, 0.4f}));
  sparks->set_material(glow({0, 0, 1}));
  // 30 steps of 0.05 make 1.5 seconds, longer than the lifetime of 1, so the emitter has filled up
  // and is replacing expired particles. One may be missing at that moment, hence at least 11 of
  // 12.
  for (int i = 0; i < 30; ++i) sparks->update(0.05);
  const eng::Image img = frame();
  expect_rgb(at(img, {-1.5f, 0, 0.5f}), 255, 0, 0, 2, "first copy");
  expect_rgb(at(img, {1.5f, 0, 0.5f}), 0, 255, 0, 2, "second copy");
  expect_rgb(at(img, {0, -1.8f, 0.2f}), 0, 0, 255, 2, "particles");
  EXPECT_EQ(renderer_.stats().draw_calls, 2);
  EXPECT_EQ(renderer_.stats().instances, static_cast<int>(2 + sparks->live_count()));
  EXPECT_GE(sparks->live_count(), 11u);
}

// An instance's own look on top of its shared material: the tint multiplies the colour,
// the opacity blends it over what is behind, the emission adds light.
TEST_F(RendererTest, TintOpacityAndEmissionOfAnInstanceChangeOnlyItsPixels) {
  box({0, 0, -2}, flat({0, 0, 1}), {6, 6, 0.5f});
  auto white = flat({1, 1, 1});
  auto black = eng::Material::lit({.albedo = {0, 0, 0}, .roughness = 1});
  auto* tinted = box({-1.5f, 1, 0}, white, {0.8f, 0.8f, 0.2f});
  auto* faded = box({1.5f, 1, 0}, white, {0.8f, 0.8f, 0.2f});
  auto* glowing = box({0, -1, 0}, black, {0.8f, 0.8f, 0.2f});
  // Shares its material with the tinted and the faded box, so it would change colour if their
  // settings leaked into the material.
  box({1.5f, -1, 0}, white, {0.8f, 0.8f, 0.2f});
  tinted->set_tint({1, 0.5f, 0});
  faded->set_opacity(0.5f);
  glowing->set_emission({0, 1, 0}, 1);
  for (int round = 0; round < 12; ++round) {  // first drawn instanced, later merged
    const eng::Image img = frame();
    const std::string when = round == 0 ? "first frame" : "settled";
    // The temporary string lives until the call returns, so passing its c_str() is valid.
    expect_rgb(at(img, {-1.5f, 1, 0.1f}), 255, 127.5f, 0, 3, ("tinted, " + when).c_str());
    expect_rgb(at(img, {1.5f, 1, 0.1f}), 127.5f, 127.5f, 255, 3, ("half over blue, " + when).c_str());
    expect_rgb(at(img, {0, -1, 0.1f}), 0, 255, 0, 3, ("glowing, " + when).c_str());
    expect_rgb(at(img, {1.5f, -1, 0.1f}), 255, 255, 255, 3, ("untouched, " + when).c_str());
  }
}

}  // namespace

// The shadow map is drawn again only when something that casts, or the light, changes:
// a moved caster (merged static geometry or one drawn instanced) takes its shadow along,
// and frames in which nothing changed keep the map they have.
TEST_F(RendererTest, ShadowMapIsRedrawnWhenACasterOrTheLightMovesAndKeptOtherwise) {
  auto mat = eng::Material::lit({.albedo = {0.8f, 0.8f, 0.8f}, .roughness = 1});
  box({0, -0.1f, 0}, mat, {30, 0.2f, 30})->set_cast_shadow(false);
  eng::MeshInstance* still = box({0, 3, 0}, mat, {2, 2, 2});
  eng::MeshInstance* moving = box({-4, 3, -2}, mat, {1.5f, 1.5f, 1.5f});
  auto* sun = root_.emplace_child<eng::DirectionalLight>();
  sun->set_rotation_degrees({-60, 90, 0});
  sun->shadow = {.enabled = true, .opacity = 1.f, .blur = 1.f, .max_distance = 60};
  camera_->set_position({0, 14, 12});
  camera_->look_at({0, 0, -2});
  // Runs kSettleFrames + 2 frames so that the still boxes are merged before the steps begin; the
  // assertion after it confirms that.
  for (std::uint64_t i = 0; i <= eng::StaticMerge::kSettleFrames + 1; ++i) frame();
  ASSERT_GE(renderer_.stats().merged, 2);

  // Where a caster's shadow falls on the ground: its centre carried along the light.
  auto shadow_of = [&](const eng::MeshInstance* m) {
    const Vec3 d = sun->direction();
    return m->position() + d * (m->position().y / -d.y);
  };
  // The reference point 6 units along z must be open ground for both casters in every step; keep
  // that in mind when moving boxes.
  auto expect_shadow = [&](const eng::Image& img, const eng::MeshInstance* m, const char* step) {
    const Vec3 spot = shadow_of(m);
    const float dark = at(img, spot)[1], bright = at(img, spot + Vec3(0, 0, 6))[1];
    EXPECT_LT(dark, 0.4f * bright) << step;
  };
  // The steps build on each other: each starts from the scene the previous one left, and kept says
  // whether the map from the frame before must be reused.
  struct Step {
    const char* what;
    std::function<void()> change;
    bool kept;
  } steps[] = {
      {"nothing changed", [] {}, true},
      {"a settled caster moved", [&] { still->set_position({3, 3, 0}); }, false},
      {"nothing changed again", [] {}, true},
      {"a caster moves every frame", [&] { moving->set_position(moving->position() + Vec3(0.5f, 0, 0)); }, false},
      {"and the next one", [&] { moving->set_position(moving->position() + Vec3(0.5f, 0, 0)); }, false},
      {"the sun turned", [&] { sun->set_rotation_degrees({-55, 80, 0}); }, false},
      {"the sun stays", [] {}, true},
  };
  Vec3 old_spot = shadow_of(still);
  for (const Step& s : steps) {
    s.change();
    const eng::Image img = frame();
    EXPECT_EQ(renderer_.stats().shadow_map_kept, s.kept) << s.what;
    expect_shadow(img, still, s.what);
    expect_shadow(img, moving, s.what);
    const Vec3 spot = shadow_of(still);
    // Holds only for the step that moves the settled box by 3 units. The shadow reaches about 1.6
    // units from its centre, so after a shorter move the old spot could still be dark.
    if (glm::length(spot - old_spot) > 2.f) {
      // The old place of the shadow is lit now.
      EXPECT_GT(at(img, old_spot)[1], 0.8f * at(img, old_spot + Vec3(0, 0, 6))[1]) << s.what;
    }
    old_spot = spot;
  }
}

// A camera that turns a little keeps the shadow map where nothing else changes, and the
// picture is the one a renderer seeing that view afresh draws.
TEST_F(RendererTest, TurningCameraKeepsTheShadowMapAndThePicture) {
  auto mat = eng::Material::lit({.albedo = {0.8f, 0.8f, 0.8f}, .roughness = 1});
  box({0, -0.1f, 0}, mat, {30, 0.2f, 30})->set_cast_shadow(false);
  for (int i = 0; i < 5; ++i) box({static_cast<float>(i) * 2.5f - 5.f, 1, static_cast<float>(i % 2) * 3.f - 3.f}, mat);
  auto* sun = root_.emplace_child<eng::DirectionalLight>();
  sun->set_rotation_degrees({-50, 30, 0});
  sun->shadow = {.enabled = true, .opacity = 1.f, .blur = 1.f, .max_distance = 60};
  auto* pivot = root_.emplace_child<eng::Node3D>();
  // This test looks through its own camera, which circles the origin with the pivot, so frame()
  // and at(), which use camera_, do not apply.
  auto* cam = pivot->emplace_child<eng::Camera>();
  cam->set_position({0, 0, 18});
  cam->fov_degrees = 60;
  pivot->set_rotation_degrees({-45, 0, 0});
  auto draw = [&](eng::Renderer& r) {
    r.render(root_, *cam, {kSize, kSize, 0});
    return eng::read_frame(*win_);
  };
  for (std::uint64_t i = 0; i <= eng::StaticMerge::kSettleFrames + 1; ++i) draw(renderer_);
  // The map may be redrawn on some of the ten turns of 0.2 degrees, but at least half must reuse
  // it.
  int kept = 0;
  for (int i = 1; i <= 10; ++i) {
    pivot->set_rotation_degrees({-45, 0.2f * static_cast<float>(i), 0});
    draw(renderer_);
    kept += renderer_.stats().shadow_map_kept ? 1 : 0;
  }
  EXPECT_GE(kept, 5);
  const eng::Image turned = draw(renderer_);

  eng::Renderer fresh;
  ASSERT_TRUE(fresh.init({.shadow_map_size = 1024}));
  eng::Image afresh;
  // The new renderer gets the same number of settling frames, so both pictures are compared with
  // still geometry merged.
  for (std::uint64_t i = 0; i <= eng::StaticMerge::kSettleFrames + 1; ++i) afresh = draw(fresh);
  ASSERT_EQ(turned.rgba.size(), afresh.rgba.size());
  int worst = 0;
  for (std::size_t i = 0; i < turned.rgba.size(); ++i) {
    // Tracks the largest difference of any channel; up to 2 of 255 is allowed for rounding.
    worst = std::max(worst, std::abs(static_cast<int>(turned.rgba[i]) - static_cast<int>(afresh.rgba[i])));
  }
  EXPECT_LE(worst, 2);
}

// Two suns of one colour from mirrored sides light the two faces of a box turned toward
// the camera alike, on rough and glossy surfaces: the second sun's light is the first's,
// wherever the shader finds it.
TEST_F(RendererTest, SecondSunLightsAFaceAsTheFirstDoes) {
  env_->environment.ambient_energy = 0.2f;
  struct Case {
    const char* what;
    float roughness, metallic;
  } cases[] = {{"rough", 0.9f, 0.f}, {"glossy", 0.25f, 0.f}, {"metal", 0.5f, 0.8f}};
  // Each sun shines straight onto one of the two visible faces and only grazes the other, so the
  // right face shows the first sun's light and the left face the second's.
  for (float yaw : {45.f, -45.f}) {
    auto* sun = root_.emplace_child<eng::DirectionalLight>();
    sun->set_rotation_degrees({0, yaw, 0});
    sun->energy = 1.5f;
  }
  auto* b = box({0, 0, 0}, nullptr, {2, 2, 2});
  b->set_rotation_degrees({0, 45, 0});
  // The box is 2 wide and turned by 45 degrees, so these are the centres of its two front faces, 1
  // unit from the middle.
  const Vec3 right = Vec3(0.707f, 0, 0.707f), left = Vec3(-0.707f, 0, 0.707f);
  for (const Case& c : cases) {
    b->set_material(eng::Material::lit({.albedo = {0.7f, 0.5f, 0.3f}, .roughness = c.roughness, .metallic = c.metallic}));
    const eng::Image img = frame();
    const std::uint8_t* r = at(img, right);
    const std::uint8_t* l = at(img, left);
    // Without this, two black faces would pass as equal.
    EXPECT_GT(r[0], 60) << c.what;
    for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(r[ch], l[ch], 2) << c.what << " channel " << ch;
  }
}
