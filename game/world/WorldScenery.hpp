#pragma once
// The props of the city around the sites: blocks in the urban ring, houses and trees in
// the suburban belt, placed by fixed-seed generators so that the same sites always give
// the same city, kept off the roads and away from the sites, and drawn as three instanced
// batches (blocks and houses with the lit window rows of the blocks, trunks, crowns).

#include "engine/core/Color.hpp"
#include "engine/core/Geometry.hpp"
#include "engine/scene/InstancedBatch.hpp"
#include "engine/scene/Node3D.hpp"
#include "game/world/WorldStyleContext.hpp"

#include <cstdint>
#include <vector>

namespace game {

struct PropInstance {
  eng::Vec2 ground{0.f};  // where it stands (x, z)
  eng::Mat4 transform{1.f};
  eng::Color color{1, 1, 1, 1};
  eng::Color light{0, 0, 0, 1};  // light of its own, `glow` strong
  float glow = 0.f;
};

struct SceneryLayout {
  std::vector<PropInstance> blocks;   // city blocks, then suburban houses
  std::vector<PropInstance> windows;  // the lit window rows of the taller blocks
  std::vector<PropInstance> trunks;
  std::vector<PropInstance> crowns;  // one per trunk, in the same order
};

class WorldScenery {
 public:
  WorldScenery() = delete;

  static constexpr std::uint64_t BLOCK_SEED = 1122026;
  static constexpr std::uint64_t TREE_SEED = 4049112;
  static constexpr int BLOCK_ATTEMPTS = 280;
  static constexpr int HOUSE_ATTEMPTS = 110;
  static constexpr int TREE_ATTEMPTS = 260;
  static constexpr float BLOCK_SITE_DISTANCE = 4.3f;
  static constexpr float HOUSE_SITE_DISTANCE = 4.5f;
  static constexpr float TREE_SITE_DISTANCE = 3.6f;

  // Whether a prop may stand at ground point `p`: off the four avenues, the cross
  // streets and the ring road, and at least `min_site_distance` from every keep-clear point.
  static bool is_clear_for_prop(eng::Vec2 p, float min_site_distance, const std::vector<eng::Vec2>& keep_clear);

  static SceneryLayout layout(const std::vector<eng::Vec2>& keep_clear);

  // The three batches under `parent` ("Blocks", "TreeTrunks", "TreeCrowns"); a batch with
  // no instance is left out.
  static void build(eng::Node3D& parent, WorldStyleContext& ctx, const SceneryLayout& layout);

  // The props of `full` that keep their distance from every keep-clear point. The city is
  // laid out once, around the sites of the start; a site that arrives later clears the
  // ground under it instead of standing in a block, and nothing else moves.
  static SceneryLayout clear_of(const SceneryLayout& full, const std::vector<eng::Vec2>& keep_clear);
  // Puts `layout` into the batches that build made under `parent`.
  static void refill(eng::Node3D& parent, const SceneryLayout& layout);
};

}  // namespace game
