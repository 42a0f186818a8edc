#pragma once
// The toolbox every world map piece shares: the map's size constants and zone radii, the
// relation colours and the other named colours, the material builders with their cache,
// the shape builders the procedural markers are assembled from (boxes, cylinders, domes,
// flat rings, billboard labels, pick areas) and the countdown text of moving marches.
//
// A kit of static functions: the cache, the shared meshes and the logical extent live in
// a WorldStyleContext (see there). Shapes are added to the parent they are given and
// returned; their meshes come from the context, so equal shapes share one mesh.

#include "engine/core/Color.hpp"
#include "engine/core/Geometry.hpp"
#include "engine/scene/Label3D.hpp"
#include "engine/scene/Material.hpp"
#include "engine/scene/MeshInstance.hpp"
#include "engine/scene/PickArea.hpp"
#include "game/world/WorldStyleContext.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// A lit surface; the defaults are the kit's.
struct MapLook {
  eng::Color color{1, 1, 1, 1};
  float roughness = 0.65f;
  float metallic = 0.f;
  eng::Color emission{0, 0, 0, 1};
  float emission_energy = 0.f;
  float alpha = 1.f;
};

class WorldMapStyles {
 public:
  WorldMapStyles() = delete;

  // ---- sizes (world units) ---------------------------------------------------------------
  static constexpr float MAP_WORLD_SIZE = 120.f;
  static constexpr float MAP_HALF_SIZE = 60.f;
  static constexpr float RED_ZONE_RADIUS = 21.8f;
  static constexpr float MID_ZONE_RADIUS = 42.f;

  // ---- named colours -----------------------------------------------------------------------
  static constexpr eng::Color COL_SELF{0.05f, 0.85f, 0.96f};
  static constexpr eng::Color COL_ALLIANCE{0.16f, 0.86f, 0.46f};
  static constexpr eng::Color COL_RIVAL{1.0f, 0.34f, 0.18f};
  static constexpr eng::Color COL_NEUTRAL{0.75f, 0.82f, 0.9f};
  static constexpr eng::Color COL_RED_ZONE{0.95f, 0.16f, 0.22f};
  static constexpr eng::Color COL_RED_GOLD{1.0f, 0.76f, 0.2f};
  static constexpr eng::Color COL_AMBER{1.0f, 0.62f, 0.08f};
  static constexpr eng::Color COL_SUPPLY{0.1f, 0.88f, 0.76f};
  static constexpr eng::Color COL_BOSS_QUAKE{0.92f, 0.42f, 0.14f};
  static constexpr eng::Color COL_BOSS_PANDEMIC{0.68f, 0.18f, 0.92f};
  static constexpr eng::Color COL_BOSS_CHEM{0.62f, 0.92f, 0.12f};

  // ---- pick areas ---------------------------------------------------------------------------
  static constexpr std::uint32_t PICK_LAYER = 2;
  static constexpr std::string_view SITE_TAG = "map_node";
  static constexpr std::string_view MARCH_TAG = "march_node";

  // The colour of a relation text ("self", "alliance", "rival", "red_zone" and their
  // synonyms, any letter case); anything else is neutral.
  static eng::Color faction_color(std::string_view relation);

  // ---- materials ----------------------------------------------------------------------------
  // The material cached under `key`. The first request fixes it for the run: a copy of the
  // key's packaged material when there is a lit one, else one made from `fallback`;
  // later requests get it whatever fallback they pass.
  static eng::MaterialPtr get_asset_mat(WorldStyleContext& ctx, std::string_view key,
                                        const MapLook& fallback);
  // The material cached under `key`, made by `make` on the first request.
  template <class Make>
  static eng::MaterialPtr cached_mat(WorldStyleContext& ctx, std::string_view key, Make&& make) {
    if (auto it = ctx.materials.find(key); it != ctx.materials.end()) return it->second;
    eng::MaterialPtr material = make();
    ctx.materials.emplace(std::string(key), material);
    return material;
  }
  // New, uncached materials. A lit one blends below alpha 0.999 and glows with a positive
  // emission energy; an unshaded one ignores light, blends below alpha 0.999 or when
  // additive, and draws both faces when double-sided.
  static eng::MaterialPtr make_mat(const MapLook& look);
  static eng::MaterialPtr make_unshaded_mat(eng::Color color, float alpha = 1.f,
                                            bool additive = false, bool double_sided = true);

  // ---- shapes -------------------------------------------------------------------------------
  static eng::MeshInstance* make_box(WorldStyleContext& ctx, eng::Node& parent,
                                     const eng::Vec3& size, const eng::Vec3& pos,
                                     eng::MaterialPtr material, bool cast_shadow = true);
  // Upright cylinder or cone frustum (a top radius of 0 makes a cone).
  static eng::MeshInstance* make_cyl(WorldStyleContext& ctx, eng::Node& parent, float top_radius,
                                     float bottom_radius, float height, const eng::Vec3& pos,
                                     eng::MaterialPtr material, int radial_segments = 16,
                                     bool cast_shadow = true);
  // A round dome or ball of the radius; flatten it with the node's scale.
  static eng::MeshInstance* make_sphere(WorldStyleContext& ctx, eng::Node& parent, float radius,
                                        const eng::Vec3& pos, eng::MaterialPtr material,
                                        int radial_segments = 20, bool cast_shadow = false);
  // The translucent domes and light beams of the markers: one round shape and one taper
  // for all of them, so that every dome and every beam on the map is the same mesh.
  // A dome of the radius flattened to `flat` of its height, standing on `pos`.
  static eng::MeshInstance* make_dome(WorldStyleContext& ctx, eng::Node& parent, float radius,
                                      float flat, const eng::Vec3& pos, eng::MaterialPtr material);
  // An upright beam narrowing upward from `bottom_radius`, centred on `pos`.
  static eng::MeshInstance* make_beam(WorldStyleContext& ctx, eng::Node& parent,
                                      float bottom_radius, float height, const eng::Vec3& pos,
                                      eng::MaterialPtr material);
  // A ring that turns or pulses: one of two thicknesses (bold or fine) for all of them,
  // so that every such ring on the map is one of two meshes.
  static eng::MeshInstance* make_band(WorldStyleContext& ctx, eng::Node& parent, float outer_radius,
                                      bool bold, const eng::Vec3& pos, eng::MaterialPtr material);
  // A flat ring lying in the horizontal plane; never casts a shadow.
  static eng::MeshInstance* make_torus(WorldStyleContext& ctx, eng::Node& parent,
                                       float inner_radius, float outer_radius,
                                       const eng::Vec3& pos, eng::MaterialPtr material,
                                       int rings = 32);
  // A camera-facing label drawn over everything, outlined in dark navy, centred on its
  // position; `pixel_size` is world units per label pixel.
  static eng::Label3D* make_label3d(eng::Node& parent, std::string text, const eng::Vec3& pos,
                                    eng::Color color = {1, 1, 1, 1}, int font_size = 34,
                                    float pixel_size = 0.015f);
  // The invisible tap target `HitArea` on the pick layer: an upright cylinder standing on
  // the parent's origin. The caller tags it and names its subject.
  static eng::PickArea* make_hitbox(eng::Node& parent, float radius, float height = 3.f);

  // "mm:ss", or "hh:mm:ss" from an hour on, of the seconds rounded up; never negative.
  static std::string format_countdown(double seconds);
};

}  // namespace game
