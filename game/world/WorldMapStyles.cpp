/*
 * Supplies the colours, materials and mesh nodes that map markers are put together from. A shape
 * builder takes its mesh from the context, so equal shapes share it, then adds a new node under
 * the given parent and returns it for further changes. Materials from get_asset_mat are shared by
 * key, so a change to one shows wherever that key is used, while make_mat and make_unshaded_mat
 * return a new one per call. Bands have a cache of their own, on top of the context's mesh
 * library.
 */
#include "game/world/WorldMapStyles.hpp"

#include "game/ui/UiStyle.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace game {

namespace {

constexpr float kLitOpaqueAlpha = 0.999f;
constexpr eng::Color kLabelOutline{0.03f, 0.06f, 0.12f, 0.92f};
constexpr float kLabelOutlineSize = 10.f;
constexpr int kTorusTubeSegments = 8;
constexpr int kDomeSegments = 24;
constexpr int kBeamSegments = 10;
constexpr float kBeamTaper = 0.185f;  // top radius over bottom radius
constexpr float kBoldBand = 0.925f, kFineBand = 0.962f;  // inner radius over outer radius
constexpr int kBandRings = 32;
// A countdown beyond this many seconds (999 hours) is not a real march; it stops there.
constexpr double kLongestCountdown = 999.0 * 3600.0 + 59.0 * 60.0 + 59.0;

// Folds ASCII capitals in `text` alone, so `lower` must already be in lower case. The
// four-iterator std::equal also compares lengths, so "Ally" matches "ally" but not "alliance".
bool equals_lower(std::string_view text, std::string_view lower) {
  return std::equal(text.begin(), text.end(), lower.begin(), lower.end(), [](char a, char b) {
    return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
  });
}

bool is_any(std::string_view text, std::initializer_list<std::string_view> names) {
  return std::any_of(names.begin(), names.end(),
                     [text](std::string_view n) { return equals_lower(text, n); });
}

eng::MeshInstance* add_mesh(eng::Node& parent, eng::MeshPtr mesh, const eng::Vec3& pos,
                            eng::MaterialPtr material, bool cast_shadow) {
  auto* m = parent.emplace_child<eng::MeshInstance>(std::move(mesh), std::move(material));
  m->set_position(pos);
  m->set_cast_shadow(cast_shadow);
  return m;
}

}  // namespace

// The lists share no word, so the order of the tests does not change the result. An empty text
// matches none of them and comes out neutral.
eng::Color WorldMapStyles::faction_color(std::string_view relation) {
  if (is_any(relation, {"self", "own", "player", "ally_self"})) return COL_SELF;
  if (is_any(relation, {"alliance", "ally", "friendly"})) return COL_ALLIANCE;
  if (is_any(relation, {"rival", "enemy", "hostile"})) return COL_RIVAL;
  if (is_any(relation, {"red_zone", "crimson"})) return COL_RED_ZONE;
  return COL_NEUTRAL;
}

// ---- materials -------------------------------------------------------------------------

eng::MaterialPtr WorldMapStyles::get_asset_mat(WorldStyleContext& ctx, std::string_view key,
                                               const MapLook& fallback) {
  // The lambda runs inside this call, and only when the key is not cached yet, so capturing the
  // arguments by reference is sound and the packaged lookup is not repeated for a known key.
  return cached_mat(ctx, key, [&]() -> eng::MaterialPtr {
    if (ctx.packaged_material) {
      const eng::MaterialPtr packaged = ctx.packaged_material(key);
      // A private copy: nothing done to the map's materials reaches the packaged one.
      if (packaged && !packaged->unshaded) return std::make_shared<eng::Material>(*packaged);
    }
    // Reached when there is no lookup function, when it finds nothing under the key, or when what
    // it finds is unshaded.
    return make_mat(fallback);
  });
}

eng::MaterialPtr WorldMapStyles::make_mat(const MapLook& look) {
  auto m = eng::Material::lit({.albedo = look.color.with_alpha(look.alpha),
                               .roughness = look.roughness,
                               .metallic = look.metallic,
                               .emission = look.emission,
                               .emission_energy = look.emission_energy});
  // The blend settings are forced for a see-through look that the material does not already count
  // as blended. Without depth writes, a translucent dome does not hide what is drawn after it and
  // stands behind it.
  if (look.alpha < kLitOpaqueAlpha && !m->blended()) {
    m->blend = eng::BlendMode::Alpha;
    m->double_sided = true;
    m->depth_write = false;
  }
  return m;
}

eng::MaterialPtr WorldMapStyles::make_unshaded_mat(eng::Color color, float alpha, bool additive,
                                                   bool double_sided) {
  return eng::Material::unshaded_color(
      {.color = color.with_alpha(alpha), .additive = additive, .double_sided = double_sided});
}

// ---- shapes ----------------------------------------------------------------------------

eng::MeshInstance* WorldMapStyles::make_box(WorldStyleContext& ctx, eng::Node& parent,
                                            const eng::Vec3& size, const eng::Vec3& pos,
                                            eng::MaterialPtr material, bool cast_shadow) {
  return add_mesh(parent, ctx.meshes.box(size), pos, std::move(material), cast_shadow);
}

eng::MeshInstance* WorldMapStyles::make_cyl(WorldStyleContext& ctx, eng::Node& parent,
                                            float top_radius, float bottom_radius, float height,
                                            const eng::Vec3& pos, eng::MaterialPtr material,
                                            int radial_segments, bool cast_shadow) {
  return add_mesh(parent, ctx.meshes.cylinder(top_radius, bottom_radius, height, radial_segments),
                  pos, std::move(material), cast_shadow);
}

eng::MeshInstance* WorldMapStyles::make_sphere(WorldStyleContext& ctx, eng::Node& parent,
                                               float radius, const eng::Vec3& pos,
                                               eng::MaterialPtr material, int radial_segments,
                                               bool cast_shadow) {
  // Half as many rings as segments keeps the faces roughly square; 20 segments give 10 rings, and
  // 6 give the minimum of 4.
  const int rings = std::max(4, radial_segments / 2);
  return add_mesh(parent, ctx.meshes.sphere(radius, radius * 2.f, radial_segments, rings), pos,
                  std::move(material), cast_shadow);
}

eng::MeshInstance* WorldMapStyles::make_dome(WorldStyleContext& ctx, eng::Node& parent, float radius,
                                             float flat, const eng::Vec3& pos, eng::MaterialPtr material) {
  eng::MeshInstance* dome = make_sphere(ctx, parent, radius, pos, std::move(material), kDomeSegments);
  // Flattening is done on the node, not in the mesh, so domes of one radius share a sphere
  // whatever their `flat`. It is a whole ball centred on `pos`, whose lower half goes below that
  // point.
  dome->set_scale({1.f, flat, 1.f});
  return dome;
}

eng::MeshInstance* WorldMapStyles::make_beam(WorldStyleContext& ctx, eng::Node& parent, float bottom_radius,
                                             float height, const eng::Vec3& pos, eng::MaterialPtr material) {
  // The top radius follows from the bottom one: 2 at the foot gives 0.37 at the top.
  return make_cyl(ctx, parent, bottom_radius * kBeamTaper, bottom_radius, height, pos, std::move(material),
                  kBeamSegments, false);
}

eng::MeshInstance* WorldMapStyles::make_band(WorldStyleContext& ctx, eng::Node& parent, float outer_radius,
                                             bool bold, const eng::Vec3& pos, eng::MaterialPtr material) {
  // Each band is its unit ring stretched by the outer radius, so that all bands of one
  // thickness share the unit whatever their size.
  eng::MeshPtr& mesh = ctx.bands[{outer_radius, bold}];
  if (!mesh) {
    const eng::MeshPtr& unit = ctx.meshes.torus(bold ? kBoldBand : kFineBand, 1.f, kBandRings, kTorusTubeSegments)->unit();
    // The floor on the scale keeps a zero or negative radius from collapsing or mirroring the
    // ring.
    mesh = std::make_shared<const eng::Mesh>(unit, eng::Vec3(std::max(outer_radius, 1e-3f)));
  }
  return add_mesh(parent, mesh, pos, std::move(material), false);
}

eng::MeshInstance* WorldMapStyles::make_torus(WorldStyleContext& ctx, eng::Node& parent,
                                              float inner_radius, float outer_radius,
                                              const eng::Vec3& pos, eng::MaterialPtr material,
                                              int rings) {
  return add_mesh(parent, ctx.meshes.torus(inner_radius, outer_radius, rings, kTorusTubeSegments),
                  pos, std::move(material), false);
}

eng::Label3D* WorldMapStyles::make_label3d(eng::Node& parent, std::string text,
                                           const eng::Vec3& pos, eng::Color color, int font_size,
                                           float pixel_size) {
  auto* label = parent.emplace_child<eng::Label3D>();
  label->text = std::move(text);
  label->set_position(pos);
  label->color = color;
  label->font_size = font_size;
  label->pixel_size = pixel_size;
  label->outline_color = kLabelOutline;
  label->outline_size = kLabelOutlineSize;
  label->billboard = true;
  // Without the depth test, terrain and markers in front of the label do not cover it.
  label->depth_test = false;
  return label;
}

eng::PickArea* WorldMapStyles::make_hitbox(eng::Node& parent, float radius, float height) {
  auto* area = parent.emplace_child<eng::PickArea>("HitArea");
  area->set_cylinder(radius, height);
  // The cylinder is centred on its node, so raising it by half its height puts its foot on the
  // parent's origin: a height of 3 gives 1.5.
  area->set_position({0.f, height * 0.5f, 0.f});
  area->layers = PICK_LAYER;
  return area;
}

std::string WorldMapStyles::format_countdown(double seconds) {
  // NaN is caught first because clamp would let it through, and casting it to an integer is
  // undefined. Rounding up shows 1 for 0.2 seconds, so zero appears once the time is really up; -3
  // becomes 0 and infinity stops at 3599999.
  const double whole = std::isnan(seconds) ? 0.0 : std::clamp(std::ceil(seconds), 0.0, kLongestCountdown);
  return UiStyle::fmt_time(static_cast<std::int64_t>(whole));
}

}  // namespace game
