/*
 * Scatters blocks, houses and trees over the map from fixed seeds and draws them as three
 * instanced batches. layout produces plain lists of props, build turns them into batches under a
 * parent, and refill replaces the contents of those batches later. clear_of thins a finished
 * layout around new sites without drawing random numbers, so the props that remain keep their
 * places. Running layout again with other sites would instead shift the random sequence and move
 * props elsewhere. Trunks and crowns are parallel lists and must keep the same order.
 */
#include "game/world/WorldScenery.hpp"

#include "engine/core/Random.hpp"
#include "game/world/WorldMapStyles.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace game {

namespace {

using S = WorldMapStyles;
constexpr float kTurn = 2.f * std::numbers::pi_v<float>;
// Props reach a little below the ground, so that no gap shows where the grass lies low.
constexpr float kSink = 0.1f;

constexpr std::array<eng::Color, 6> kBlockTones{{{0.36f, 0.41f, 0.5f},
                                                {0.43f, 0.48f, 0.57f},
                                                {0.3f, 0.35f, 0.45f},
                                                {0.48f, 0.52f, 0.6f},
                                                {0.39f, 0.45f, 0.53f},
                                                {0.33f, 0.38f, 0.49f}}};
constexpr std::array<eng::Color, 3> kHouseTones{{{0.64f, 0.58f, 0.52f}, {0.56f, 0.51f, 0.47f}, {0.7f, 0.64f, 0.57f}}};
constexpr std::array<eng::Color, 4> kTreeGreens{
    {{0.2f, 0.45f, 0.24f}, {0.15f, 0.37f, 0.2f}, {0.27f, 0.51f, 0.28f}, {0.22f, 0.42f, 0.31f}}};
constexpr eng::Color kTrunkBrown{0.36f, 0.24f, 0.16f};
// Window rows of the city at night: warm and cool light, a row every storey.
constexpr std::array<eng::Color, 2> kWindowLight{{{1.0f, 0.8f, 0.45f}, {0.55f, 0.75f, 1.0f}}};
constexpr eng::Color kWindowGlass{0.2f, 0.22f, 0.28f};
constexpr float kWindowGlow = 0.5f;
constexpr float kStorey = 0.8f;
constexpr float kWindowRow = 0.16f;

float uniform(eng::Random& r, float lo, float hi) { return static_cast<float>(r.range_real(lo, hi)); }

// The radius is drawn evenly, not by area, so props stand denser toward the inner edge. The angle
// is drawn before the radius; swapping the two would change the whole layout for a given seed.
eng::Vec2 polar_point(eng::Random& r, float r_min, float r_max, float& radius) {
  const float angle = static_cast<float>(r.randf()) * kTurn;
  radius = uniform(r, r_min, r_max);
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

// A prop of `size` standing on ground point `at`, turned by `yaw_degrees`.
eng::Mat4 standing(eng::Vec2 at, float yaw_degrees, const eng::Vec3& size, float centre_y) {
  // Read from the right: the unit mesh is scaled, turned about its own axis, then moved into
  // place. Another order would skew the prop or swing it around the map's centre.
  return glm::translate(eng::Mat4(1.f), {at.x, centre_y, at.y}) *
         glm::rotate(eng::Mat4(1.f), glm::radians(yaw_degrees), {0.f, 1.f, 0.f}) * glm::scale(eng::Mat4(1.f), size);
}

PropInstance box_prop(eng::Vec2 at, float w, float d, float h, float yaw, eng::Color color) {
  // The box runs from -kSink to h: for h = 2 it is 2.1 tall and centred at 0.95, which puts its
  // top at exactly 2.
  return {at, standing(at, yaw, {w, h + kSink, d}, (h - kSink) * 0.5f), color};
}

// Rows of lit windows around a block, a storey apart, just proud of its walls; the roof
// storey stays dark. Taken from the block's own size, so they draw nothing at random.
void add_windows(eng::Vec2 at, float w, float d, float h, float yaw, std::size_t index,
                 std::vector<PropInstance>& out) {
  const eng::Color light = kWindowLight[index % kWindowLight.size()];
  // A row needs half a storey of wall above it. A block 3 high gets rows at 0.6, 1.4 and 2.2, and
  // one 0.9 high gets none.
  for (float y = kStorey * 0.75f; y + kStorey * 0.5f < h; y += kStorey) {
    // One thin box wraps all four walls. It stores the block's own ground point, so clear_of keeps
    // or drops it together with the block.
    out.push_back({at, standing(at, yaw, {w + 0.04f, kWindowRow, d + 0.04f}, y), kWindowGlass, light, kWindowGlow});
  }
}

void place_blocks(eng::Random& r, const std::vector<eng::Vec2>& keep_clear, std::vector<PropInstance>& out,
                  std::vector<PropInstance>& windows) {
  for (int i = 0; i < WorldScenery::BLOCK_ATTEMPTS; ++i) {
    float radius = 0.f;
    const eng::Vec2 p = polar_point(r, S::RED_ZONE_RADIUS + 2.4f, S::MID_ZONE_RADIUS - 1.5f, radius);
    // A rejected attempt has used two draws and skips the rest, so one more site changes the props
    // that follow it.
    if (!WorldScenery::is_clear_for_prop(p, WorldScenery::BLOCK_SITE_DISTANCE, keep_clear)) continue;
    const float w = uniform(r, 1.4f, 3.f);
    const float d = uniform(r, 1.4f, 3.f);
    // Since is_clear_for_prop rejects radii between 26.2 and 30.4, the taller range in effect
    // applies to blocks from 24.2 to 26.2 out.
    const float h = radius < 29.f ? uniform(r, 1.2f, 4.8f) : uniform(r, 0.9f, 2.6f);
    // Whole quarter turns keep the walls parallel to the map's axes; a draw of 0.4 gives 1.2,
    // which rounds to one turn of 90 degrees.
    const float quarter_turns = std::round(static_cast<float>(r.randf()) * 3.f);
    const eng::Color tone = kBlockTones[r.randi() % kBlockTones.size()];
    out.push_back(box_prop(p, w, d, h, quarter_turns * 90.f, tone));
    // The size is read after the push, so it goes up by one per placed block and the window light
    // alternates between the two tints.
    add_windows(p, w, d, h, quarter_turns * 90.f, out.size(), windows);
  }
}

void place_houses(eng::Random& r, const std::vector<eng::Vec2>& keep_clear, std::vector<PropInstance>& out) {
  for (int i = 0; i < WorldScenery::HOUSE_ATTEMPTS; ++i) {
    float radius = 0.f;
    // The band from 44.6 to 54.5 lies wholly outside MID_ZONE_RADIUS, which is how
    // site_distance_of_building later tells houses from blocks.
    const eng::Vec2 p = polar_point(r, S::MID_ZONE_RADIUS + 2.6f, 54.5f, radius);
    if (!WorldScenery::is_clear_for_prop(p, WorldScenery::HOUSE_SITE_DISTANCE, keep_clear)) continue;
    const float w = uniform(r, 1.3f, 2.3f);
    const float d = uniform(r, 1.3f, 2.3f);
    const float h = uniform(r, 0.75f, 1.55f);
    const float yaw = static_cast<float>(r.randf()) * 360.f;
    const eng::Color tone = kHouseTones[r.randi() % kHouseTones.size()];
    out.push_back(box_prop(p, w, d, h, yaw, tone));
  }
}

void place_trees(eng::Random& r, const std::vector<eng::Vec2>& keep_clear, SceneryLayout& out) {
  for (int i = 0; i < WorldScenery::TREE_ATTEMPTS; ++i) {
    float radius = 0.f;
    const eng::Vec2 p = polar_point(r, S::MID_ZONE_RADIUS + 1.2f, 57.5f, radius);
    if (!WorldScenery::is_clear_for_prop(p, WorldScenery::TREE_SITE_DISTANCE, keep_clear)) continue;
    const float s = uniform(r, 0.65f, 1.35f);
    const eng::Color green = kTreeGreens[r.randi() % kTreeGreens.size()];
    const float trunk_h = 0.7f * s;
    // Trunk and crown are pushed as a pair, so one index finds both. At s = 1 the trunk ends at
    // 0.7, while the crown, 1.1 * 1.35 tall around 1.15, starts near 0.41 and hides the joint.
    out.trunks.push_back(
        {p, standing(p, 0.f, {0.22f * s, trunk_h + kSink, 0.22f * s}, (trunk_h - kSink) * 0.5f), kTrunkBrown});
    out.crowns.push_back({p, standing(p, 0.f, {0.95f * s, 1.35f * s, 0.95f * s}, 1.15f * s), green});
  }
}

void fill(eng::InstancedBatch& batch, const std::vector<PropInstance>& props) {
  batch.clear_instances();
  for (const PropInstance& p : props) {
    batch.add_instance(p.transform, p.color);
    // Emission is set by index, so it must follow the add; the last index is the copy just added.
    if (p.glow > 0.f) batch.set_instance_emission(batch.instance_count() - 1, p.light, p.glow);
  }
}

eng::InstancedBatch* add_batch(eng::Node3D& parent, const char* name, eng::MeshPtr mesh, eng::MaterialPtr material,
                               const std::vector<PropInstance>& props) {
  // With no props there is no batch, and refill cannot fill one that was not made, so build should
  // get the fullest layout.
  if (props.empty()) return nullptr;
  auto* batch = parent.emplace_child<eng::InstancedBatch>(std::move(mesh), std::move(material), name);
  fill(*batch, props);
  return batch;
}

// The blocks and their window rows in one list, as the "Blocks" batch draws them.
std::vector<PropInstance> blocks_and_windows(const SceneryLayout& layout) {
  std::vector<PropInstance> out = layout.blocks;
  out.insert(out.end(), layout.windows.begin(), layout.windows.end());
  return out;
}

bool far_from_all(eng::Vec2 p, float distance, const std::vector<eng::Vec2>& points) {
  // A prop exactly at the distance stays, as in is_clear_for_prop, and an empty list of points
  // keeps everything.
  return std::none_of(points.begin(), points.end(), [&](eng::Vec2 k) { return glm::distance(p, k) < distance; });
}

// Houses stand beyond the urban ring, blocks (and their windows) within it.
float site_distance_of_building(const PropInstance& p) {
  return glm::length(p.ground) > S::MID_ZONE_RADIUS ? WorldScenery::HOUSE_SITE_DISTANCE
                                                     : WorldScenery::BLOCK_SITE_DISTANCE;
}

}  // namespace

// Rejects strips along both axes and both diagonals, bands around the square at 22, and a ring,
// before it looks at the sites. The point (25, 10) passes the strips but has radius 26.9 and fails
// on the ring; (30, 10), at 31.6, passes them all.
bool WorldScenery::is_clear_for_prop(eng::Vec2 p, float min_site_distance, const std::vector<eng::Vec2>& keep_clear) {
  const float x = p.x, z = p.y;
  if (std::abs(x) < 2.9f || std::abs(z) < 2.9f) return false;
  if (std::abs(x - z) < 2.2f || std::abs(x + z) < 2.2f) return false;
  if (std::abs(std::abs(x) - 22.f) < 1.9f || std::abs(std::abs(z) - 22.f) < 1.9f) return false;
  const float r = glm::length(p);
  if (r > 26.2f && r < 30.4f) return false;
  for (const eng::Vec2& k : keep_clear) {
    if (glm::distance(p, k) < min_site_distance) return false;
  }
  return true;
}

SceneryLayout WorldScenery::layout(const std::vector<eng::Vec2>& keep_clear) {
  SceneryLayout out;
  eng::Random blocks(BLOCK_SEED);
  place_blocks(blocks, keep_clear, out.blocks, out.windows);
  // Houses go on with the blocks' generator, so they depend on how many draws the blocks used.
  // Trees have their own seed and are unaffected by either.
  place_houses(blocks, keep_clear, out.blocks);
  eng::Random trees(TREE_SEED);
  place_trees(trees, keep_clear, out);
  return out;
}

void WorldScenery::build(eng::Node3D& parent, WorldStyleContext& ctx, const SceneryLayout& layout) {
  // White surfaces: each copy's colour is its albedo.
  auto walls = S::make_mat({.color = {1, 1, 1}, .roughness = 0.72f, .metallic = 0.12f});
  // The meshes are shared by all copies of a batch, and size comes from the instance transform.
  add_batch(parent, "Blocks", ctx.meshes.box({1.f, 1.f, 1.f}), walls, blocks_and_windows(layout));
  auto bark = S::make_mat({.color = {1, 1, 1}, .roughness = 0.95f});
  add_batch(parent, "TreeTrunks", ctx.meshes.cylinder(0.4f, 0.5f, 1.f, 6), bark, layout.trunks);
  auto leaves = S::make_mat({.color = {1, 1, 1}, .roughness = 0.88f});
  add_batch(parent, "TreeCrowns", ctx.meshes.cylinder(0.08f, 0.78f, 1.1f, 7), leaves, layout.crowns);
}

SceneryLayout WorldScenery::clear_of(const SceneryLayout& full, const std::vector<eng::Vec2>& keep_clear) {
  SceneryLayout out;
  for (const PropInstance& b : full.blocks) {
    if (far_from_all(b.ground, site_distance_of_building(b), keep_clear)) out.blocks.push_back(b);
  }
  for (const PropInstance& w : full.windows) {
    if (far_from_all(w.ground, BLOCK_SITE_DISTANCE, keep_clear)) out.windows.push_back(w);
  }
  // Walks by index and tests the trunk alone, so a tree is kept or dropped whole.
  for (std::size_t i = 0; i < full.trunks.size(); ++i) {
    if (!far_from_all(full.trunks[i].ground, TREE_SITE_DISTANCE, keep_clear)) continue;
    out.trunks.push_back(full.trunks[i]);
    out.crowns.push_back(full.crowns[i]);
  }
  return out;
}

void WorldScenery::refill(eng::Node3D& parent, const SceneryLayout& layout) {
  // The names must match those given in build. A missing child, or one of another type, gives null
  // and is skipped.
  const auto batch = [&](const char* name) { return dynamic_cast<eng::InstancedBatch*>(parent.find_child(name)); };
  if (auto* b = batch("Blocks")) fill(*b, blocks_and_windows(layout));
  if (auto* b = batch("TreeTrunks")) fill(*b, layout.trunks);
  if (auto* b = batch("TreeCrowns")) fill(*b, layout.crowns);
}

}  // namespace game
