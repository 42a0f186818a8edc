#include "engine/render/RenderList.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/DirectionalLight.hpp"
#include "engine/scene/InstancedBatch.hpp"
#include "engine/scene/LinearColor.hpp"
#include "engine/scene/MeshCache.hpp"
#include "engine/scene/MeshInstance.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <map>
#include <set>
#include <utility>

namespace {

using eng::Vec3;

// The command list is built on the CPU alone: these run without a GPU.
struct ListScene {
  eng::Node root;
  eng::MeshCache meshes;
  eng::Camera* camera;
  eng::DirectionalLight* sun;
  ListScene() {
    camera = root.emplace_child<eng::Camera>();
    camera->set_position({0, 30, 40});
    camera->look_at({0, 0, 0});
    camera->far_plane = 200;
    sun = root.emplace_child<eng::DirectionalLight>();
    sun->set_rotation_degrees({-50, 30, 0});
    sun->shadow = {.enabled = true, .opacity = 1, .blur = 1, .max_distance = 120};
  }
};

constexpr eng::RenderListSettings kInstancedOnly{.merge_static = false, .share_draws = true};

// Boxes, spheres and cones of many sizes in four materials, one of them double-sided
// and one unshaded: one instanced draw per unit shape and draw state, each instance
// carrying its material's colour and its size in its transform.
TEST(RenderList, InstancedDrawsShareAUnitShapeAcrossSizesAndMaterials) {
  ListScene s;
  std::vector<eng::MaterialPtr> mats = {
      eng::Material::lit({.albedo = {0.2f, 0.5f, 0.5f}}), eng::Material::lit({.albedo = {0.9f, 0.1f, 0.5f}}),
      eng::Material::lit({.albedo = {0.3f, 0.3f, 0.9f}}),
      eng::Material::unshaded_color({.color = {1, 1, 0}, .double_sided = false})};
  mats[2]->double_sided = true;
  std::set<std::pair<const void*, std::uint32_t>> expected_draws;
  std::set<const void*> caster_meshes;
  for (int i = 0; i < 120; ++i) {
    const float size = 0.5f + 0.1f * static_cast<float>(i % 7);
    const eng::MeshPtr mesh = i % 3 == 0   ? s.meshes.box({size, 2 * size, 1})
                              : i % 3 == 1 ? s.meshes.sphere(size, size, 8, 6)
                                           : s.meshes.cylinder(0, size, 2 * size, 8);
    const auto& mat = mats[static_cast<std::size_t>((i / 3) % 4)];
    auto* m = s.root.emplace_child<eng::MeshInstance>(mesh, mat);
    m->set_position({static_cast<float>(i % 12) * 2 - 12, 0, static_cast<float>(i / 12) * 2 - 10});
    m->set_cast_shadow(i % 5 != 0);
    ASSERT_TRUE(mesh->unit());
    expected_draws.insert({mesh->unit().get(), eng::draw_state(*mat, false).bits()});
    if (i % 5 != 0) caster_meshes.insert(mesh->unit().get());
  }
  eng::RenderList list(kInstancedOnly);
  for (int round = 0; round < 2; ++round) {  // a second build of the same scene is the same
    list.build(s.root, *s.camera, {540, 960}, 2048);
    EXPECT_EQ(list.opaque.size(), expected_draws.size());
    std::size_t total = 0;
    for (const auto& b : list.opaque) {
      EXPECT_TRUE(expected_draws.count({b.mesh->get(), b.state.bits()}));
      total += b.instance_count;
    }
    EXPECT_EQ(total, 120u);
    EXPECT_EQ(list.instances.size(), 120u);
    EXPECT_TRUE(list.shadow_fit.active);
    EXPECT_EQ(list.shadow_draws.size(), caster_meshes.size());
    EXPECT_EQ(list.shadow_instances.size(), 96u);
  }
  // Draws of one state are neighbours.
  std::set<std::uint32_t> seen;
  std::uint32_t last = ~0u;
  for (const auto& b : list.opaque) {
    if (b.state.bits() != last) {
      EXPECT_TRUE(seen.insert(b.state.bits()).second);
    }
    last = b.state.bits();
  }
  // The first object, a box 0.5 x 1 x 1 in the first material, as its instance says.
  const eng::InstanceData* first = nullptr;
  for (const auto& inst : list.instances) {
    if (inst.model[3] == eng::Vec4(-12, 0, -10, 1)) first = &inst;
  }
  ASSERT_TRUE(first);
  EXPECT_NEAR(glm::length(eng::Vec3(first->model[0])), 0.5f, 1e-5f);
  EXPECT_NEAR(glm::length(eng::Vec3(first->model[1])), 1.f, 1e-5f);
  EXPECT_NEAR(first->albedo.g, 0.214f, 1e-3f);  // 0.5 in sRGB is 0.214 linear
  EXPECT_NEAR(first->emission.w, mats[0]->roughness, 1e-6f);
}

TEST(RenderList, LeavesOutWhatNeitherTheViewNorTheShadowsNeed) {
  ListScene s;
  auto mesh = s.meshes.box({1, 1, 1});
  auto mat = eng::Material::lit({});
  auto place = [&](Vec3 p) {
    auto* m = s.root.emplace_child<eng::MeshInstance>(mesh, mat);
    m->set_position(p);
    return m;
  };
  place({0, 0, 0});       // in view
  place({0, 0, 300});  // far behind the camera, beyond where shadows are drawn
  place({-400, 0, 0});  // far to the side
  auto* hidden_group = s.root.emplace_child<eng::Node3D>();
  hidden_group->emplace_child<eng::MeshInstance>(mesh, mat);
  hidden_group->hide();
  eng::RenderList list(kInstancedOnly);
  list.build(s.root, *s.camera, {540, 960}, 2048);
  ASSERT_EQ(list.opaque.size(), 1u);
  EXPECT_EQ(list.opaque[0].instance_count, 1u);
  EXPECT_EQ(list.objects_seen, 3u);
  EXPECT_EQ(list.objects_culled, 2u);
  EXPECT_EQ(list.shadow_instances.size(), 1u);

  // A tall caster just outside the view still shadows what is in it.
  auto* tower = s.root.emplace_child<eng::MeshInstance>(s.meshes.box({1, 60, 1}), mat);
  const Vec3 toward_sun = -s.sun->direction();
  tower->set_position(Vec3(toward_sun.x, 0, toward_sun.z) * 45.f + Vec3(0, 30, 0));
  list.build(s.root, *s.camera, {540, 960}, 2048);
  EXPECT_EQ(list.shadow_instances.size(), 2u);
}

TEST(RenderList, BatchesAndBlendedObjectsKeepTheirOrderAndColours) {
  ListScene s;
  auto mesh = s.meshes.box({1, 1, 1});
  auto glass = eng::Material::lit({.albedo = {1, 1, 1, 0.5f}});
  auto* batch = s.root.emplace_child<eng::InstancedBatch>(mesh, eng::Material::lit({}));
  for (int i = 0; i < 10; ++i) {
    batch->add_instance(glm::translate(eng::Mat4(1.f), Vec3(static_cast<float>(i), 0, 0)),
                        {1, 0.5f, 0, 1});
  }
  // Three glass panes along the view; the two far ones share mesh and material and merge.
  for (float z : {10.f, -10.f, -12.f}) {
    auto* m = s.root.emplace_child<eng::MeshInstance>(mesh, glass);
    m->set_position({0, 0, z});
  }
  eng::RenderList list(kInstancedOnly);
  list.build(s.root, *s.camera, {540, 960}, 2048);
  ASSERT_EQ(list.opaque.size(), 1u);
  EXPECT_EQ(list.opaque[0].instance_count, 10u);
  const auto& first = list.instances[list.opaque[0].first_instance];
  EXPECT_NEAR(first.albedo.r, 1.f, 1e-6f);
  EXPECT_NEAR(first.albedo.g, 0.214f, 1e-3f);
  ASSERT_EQ(list.transparent.size(), 1u);
  EXPECT_EQ(list.transparent[0].instance_count, 3u);
  const auto* inst = &list.instances[list.transparent[0].first_instance];
  EXPECT_FLOAT_EQ(inst[0].model[3].z, -12.f);  // farthest first
  EXPECT_FLOAT_EQ(inst[1].model[3].z, -10.f);
  EXPECT_FLOAT_EQ(inst[2].model[3].z, 10.f);
  EXPECT_EQ(list.shadow_instances.size(), 10u);  // glass casts no shadow
}

// The copies of one blended batch go far to near; copies at equal depth keep the order
// in which the batch holds them (told apart by colour).
TEST(RenderList, CopiesOfABlendedBatchGoFarToNearInTheirOwnOrderOnTies) {
  ListScene s;
  auto* batch = s.root.emplace_child<eng::InstancedBatch>(
      s.meshes.box({1, 1, 1}), eng::Material::lit({.albedo = {1, 1, 1, 0.5f}}));
  const float zs[] = {-3, -8, -3, 5, -8, 0, -3};
  for (int i = 0; i < 7; ++i) {
    batch->add_instance(glm::translate(eng::Mat4(1.f), Vec3(0, 0, zs[i])),
                        {static_cast<float>(i + 1) / 8.f, 0, 0, 0.5f});
  }
  eng::RenderList list(kInstancedOnly);
  for (int frame = 0; frame < 2; ++frame) {  // the kept arrays give the same order again
    list.build(s.root, *s.camera, {540, 960}, 2048);
    ASSERT_EQ(list.transparent.size(), 1u);
    ASSERT_EQ(list.transparent[0].instance_count, 7u);
    const auto* inst = &list.instances[list.transparent[0].first_instance];
    const int want[] = {1, 4, 0, 2, 6, 5, 3};  // indices of the copies, drawn in this order
    for (int k = 0; k < 7; ++k) {
      const int i = want[k];
      EXPECT_FLOAT_EQ(inst[k].model[3].z, zs[i]) << k;
      EXPECT_NEAR(inst[k].albedo.r, eng::to_linear(eng::Color{static_cast<float>(i + 1) / 8.f, 0, 0}).r, 1e-4f) << k;
    }
  }
}

TEST(RenderList, BlendedDrawsMergeOnlyWhereNothingBetweenCoversThem) {
  struct Case {
    const char* what;
    float middle_x;  // where the other-shape pane stands between the two glass panes
    std::size_t draws;
  } cases[] = {{"apart on screen: the glass panes share a draw", 12.f, 2},
               {"overlapping: the order must stay", 0.f, 3}};
  for (const auto& c : cases) {
    ListScene s;
    auto pane = s.meshes.box({2, 2, 0.1f});
    auto glass = eng::Material::lit({.albedo = {1, 1, 1, 0.5f}});
    auto tint = eng::Material::lit({.albedo = {1, 0, 0, 0.5f}});
    auto add = [&](Vec3 p, const eng::MeshPtr& mesh, const eng::MaterialPtr& m) {
      s.root.emplace_child<eng::MeshInstance>(mesh, m)->set_position(p);
    };
    // On the camera's line of sight through the origin: far, middle, near.
    add({0, -12, -16}, pane, glass);
    add({c.middle_x, 0, 0}, s.meshes.sphere(1, 2, 8, 4), tint);
    add({0, 12, 16}, pane, tint);
    eng::RenderList list;
    list.build(s.root, *s.camera, {540, 960}, 2048);
    EXPECT_EQ(list.transparent.size(), c.draws) << c.what;
  }
}

TEST(RenderList, AdditiveDrawsMergeAcrossOtherAdditiveOnes) {
  struct Case {
    const char* what;
    bool middle_additive;  // the other shape standing between the two glows
    std::size_t draws;
  } cases[] = {{"light adds in any order: the glows share a draw", true, 2},
               {"an alpha-blended shape between them keeps the order", false, 3}};
  for (const auto& c : cases) {
    ListScene s;
    auto glow = eng::Material::unshaded_color({.color = {1, 0.5f, 0.2f, 0.4f}, .additive = true});
    auto middle = eng::Material::unshaded_color({.color = {0.2f, 0.5f, 1, 0.4f}, .additive = c.middle_additive});
    auto add = [&](Vec3 p, const eng::MeshPtr& mesh, const eng::MaterialPtr& m) {
      s.root.emplace_child<eng::MeshInstance>(mesh, m)->set_position(p);
    };
    const auto dome = s.meshes.sphere(2, 4, 12, 6);
    add({0, -12, -16}, dome, glow);
    add({0, 0, 0}, s.meshes.cylinder(0.2f, 1, 6, 8), middle);
    add({0, 12, 16}, dome, glow);
    eng::RenderList list;
    list.build(s.root, *s.camera, {540, 960}, 2048);
    EXPECT_EQ(list.transparent.size(), c.draws) << c.what;
  }
}

}  // namespace

// A row of boxes and spheres merged once they have been quiet: what changes afterwards
// costs its own vertices, what keeps changing is drawn instanced until it settles, and
// what leaves leaves a hole until the chunk is compacted.
TEST(RenderList, GeometryThatStaysPutIsMergedAndRewrittenOnlyWhereItChanges) {
  ListScene s;
  auto red = eng::Material::lit({.albedo = {1, 0, 0}});
  auto blue = eng::Material::lit({.albedo = {0, 0, 1}});
  std::vector<eng::MeshInstance*> objects;
  for (int i = 0; i < 40; ++i) {
    auto mesh = i % 2 ? s.meshes.sphere(0.5f, 1, 8, 6) : s.meshes.box({1, 1 + 0.1f * static_cast<float>(i), 1});
    auto* m = s.root.emplace_child<eng::MeshInstance>(mesh, i % 3 ? red : blue);
    m->set_position({static_cast<float>(i % 8) * 2 - 8, 0, static_cast<float>(i / 8) * 2 - 4});
    m->set_cast_shadow(i % 4 != 0);
    objects.push_back(m);
  }
  eng::RenderList list;
  eng::StaticMerge& merge = list.merge();
  auto frames = [&](std::uint64_t n) {
    for (std::uint64_t i = 0; i < n; ++i) list.build(s.root, *s.camera, {540, 960}, 2048);
  };
  frames(1);
  EXPECT_EQ(merge.merged_count(), 0u);  // new: drawn instanced for now
  EXPECT_EQ(list.instances.size(), 40u);
  frames(eng::StaticMerge::kSettleFrames);
  EXPECT_EQ(merge.merged_count(), 40u);
  EXPECT_TRUE(list.opaque.empty());
  EXPECT_TRUE(list.shadow_draws.empty());
  EXPECT_EQ(list.merged_opaque.size(), 2u);  // casters and the rest
  EXPECT_EQ(list.merged_shadow.size(), 1u);
  std::size_t vertices = 0;
  for (const auto& c : merge.chunks()) vertices += c.vertices.size();
  std::size_t expected = 0;
  for (const auto* m : objects) expected += m->mesh()->vertices().size();
  EXPECT_EQ(vertices, expected);
  merge.take_written_vertices();

  // A move and a material switch after a quiet spell: only those vertices are rewritten,
  // in world space and in the new colour.
  eng::MeshInstance* box = objects[2];
  box->set_position({10, 1, 0});
  objects[6]->set_material(red);
  frames(1);
  EXPECT_EQ(merge.merged_count(), 40u);
  EXPECT_EQ(merge.take_written_vertices(), box->mesh()->vertices().size() * 2);
  bool moved = false, recoloured = false;
  for (const auto& chunk : merge.chunks()) {
    for (const auto& v : chunk.vertices) {
      moved = moved || std::abs(v.position.x - 10.5f) < 1e-4f;
      recoloured = recoloured || (v.albedo.r > 0.99f && std::abs(v.position.x - 4.5f) < 1e-4f);
    }
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(recoloured);

  // Changing again at once: drawn instanced, and merged again once quiet.
  box->set_position({11, 1, 0});
  frames(1);
  EXPECT_EQ(merge.merged_count(), 39u);
  ASSERT_EQ(list.opaque.size(), 1u);
  EXPECT_EQ(list.opaque[0].instance_count, 1u);
  EXPECT_EQ(list.instances[0].model[3], eng::Vec4(11, 1, 0, 1));
  frames(eng::StaticMerge::kSettleFrames);
  EXPECT_EQ(merge.merged_count(), 40u);
  EXPECT_TRUE(list.opaque.empty());

  // Hidden, removed or turned translucent: gone from the chunks; once holes fill half a
  // chunk it is compacted to what is left.
  objects[1]->hide();
  objects[3]->queue_free();
  objects[5]->set_opacity(0.5f);
  frames(1);
  EXPECT_EQ(merge.merged_count(), 37u);
  EXPECT_EQ(list.transparent.size(), 1u);
  for (int i = 6; i < 30; ++i) objects[static_cast<std::size_t>(i)]->queue_free();
  frames(1);
  EXPECT_EQ(merge.merged_count(), 13u);
  vertices = 0;
  std::size_t dead = 0;
  for (const auto& c : merge.chunks()) {
    vertices += c.vertices.size();
    dead += c.dead_vertices;
    EXPECT_LE(c.dead_vertices * 2, c.vertices.size());
  }
  EXPECT_LT(vertices - dead, expected / 2);
}

// Seen from above a surface hides what lies under it, so merged geometry goes in highest
// top first, whatever the order of the tree: markings, then the road, then the ground.
// A compacted chunk keeps that order.
TEST(RenderList, MergedGeometryIsOrderedFromTheHighestTopDown) {
  ListScene s;
  auto paint = eng::Material::lit({});
  const struct {
    Vec3 size;
    float y;
  } layers[] = {{{60, 0.4f, 60}, -0.2f},   // ground
                {{4, 0.06f, 40}, 0.03f},    // road
                {{0.3f, 0.02f, 1}, 0.07f},  // markings
                {{10, 0.12f, 10}, 0.06f},   // plate
                {{0.3f, 0.1f, 10}, 0.05f}}; // kerb
  std::vector<eng::MeshInstance*> nodes;
  for (const auto& l : layers) {
    nodes.push_back(s.root.emplace_child<eng::MeshInstance>(s.meshes.box(l.size), paint));
    nodes.back()->set_position({0, l.y, 0});
    nodes.back()->set_cast_shadow(false);
  }
  eng::RenderList list;
  auto tops = [&list] {
    std::vector<float> out;
    const auto& chunks = list.merge().chunks();
    EXPECT_EQ(chunks.size(), 1u);
    const auto& v = chunks[0].vertices;
    for (std::size_t i = 0; i < v.size(); i += 24) {  // 24 vertices to a box
      float top = -1e9f;
      for (std::size_t k = i; k < i + 24; ++k) top = std::max(top, v[k].position.y);
      out.push_back(top);
    }
    return out;
  };
  for (std::uint64_t i = 0; i <= eng::StaticMerge::kSettleFrames; ++i) list.build(s.root, *s.camera, {540, 960}, 2048);
  ASSERT_EQ(list.merge().merged_count(), 5u);
  std::vector<float> want{0.12f, 0.1f, 0.08f, 0.06f, 0.f};
  auto got = tops();
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << i;

  for (std::size_t i : {2, 3, 4}) nodes[i]->queue_free();  // most of the chunk is holes: compacted
  list.build(s.root, *s.camera, {540, 960}, 2048);
  ASSERT_EQ(list.merge().merged_count(), 2u);
  got = tops();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NEAR(got[0], 0.06f, 1e-5f);
  EXPECT_NEAR(got[1], 0.f, 1e-5f);
}

// The shadow map spans the part of the shadowed slice of the view where something
// stands, not the whole slice: a lone box gets fine texels; a ground that fills the view
// widens the map to it; either way everything seen lies inside the map.
TEST(RenderList, ShadowMapCoversWhatIsSeenRatherThanTheWholeSlice) {
  struct Case {
    const char* what;
    Vec3 size;
    float max_texel, min_texel;
  } cases[] = {{"a lone box", {2, 2, 2}, 0.01f, 0.f}, {"a ground filling the view", {400, 0.2f, 400}, 0.2f, 0.02f}};
  for (const auto& c : cases) {
    ListScene s;
    auto* m = s.root.emplace_child<eng::MeshInstance>(s.meshes.box(c.size), eng::Material::lit({}));
    eng::RenderList list(kInstancedOnly);
    list.build(s.root, *s.camera, {540, 960}, 2048);
    ASSERT_TRUE(list.shadow_fit.active) << c.what;
    EXPECT_LT(list.shadow_fit.texel_world, c.max_texel) << c.what;
    EXPECT_GT(list.shadow_fit.texel_world, c.min_texel) << c.what;
    // The visible part (here: within 20 units of the origin) maps inside the shadow map.
    const eng::Aabb b = m->global_bounds();
    for (int i = 0; i < 8; ++i) {
      const Vec3 p{std::clamp((i & 1) ? b.max.x : b.min.x, -20.f, 20.f), (i & 2) ? b.max.y : b.min.y,
                   std::clamp((i & 4) ? b.max.z : b.min.z, -20.f, 20.f)};
      const eng::Vec4 q = list.shadow_fit.view_proj * eng::Vec4(p, 1.f);
      EXPECT_LE(std::abs(q.x), 1.f) << c.what;
      EXPECT_LE(std::abs(q.y), 1.f) << c.what;
      EXPECT_LE(std::abs(q.z), 1.f) << c.what;
    }
  }
}
