/*
 * Builds a red zone hub around one of three landmark buildings and keeps its colours and texts in
 * step with the record. infer_subtype() chooses the building; build() lays the common plinth,
 * flags, dome, rings and labels and calls the matching build function for the middle. Parts in the
 * holder's colour are gathered in flag_parts_, which paint_flag() walks whenever show_record() has
 * settled a new flag_. animate() then works only on the rings and the dome, through pointers that
 * build() has set.
 */
#include "game/world/MapRedZoneHub.hpp"

#include "engine/text/TextCase.hpp"
#include "game/core/GameState.hpp"
#include "game/world/MapPalette.hpp"
#include "game/world/MapRecord.hpp"
#include "game/world/MapMotion.hpp"
#include "game/world/WorldMapStyles.hpp"
#include "game/world/WorldSiteRules.hpp"

#include <cmath>

namespace game {

namespace {
using S = WorldMapStyles;
// The plinth fills 0 to 0.42 and the trim 0.42 to 0.58. The buildings stand on this height, so a
// change to either cylinder in build() must be matched here.
constexpr float kTop = 0.58f;  // plinth and trim
// Used both when the dome is made and when it pulses, so that the pulse keeps the flattened shape.
constexpr float kHubDomeFlat = 0.72f;
constexpr float kHubLabelHeight = 6.2f;
constexpr eng::Color kBuff{0.92f, 0.96f, 1.0f};
}  // namespace

std::string MapRedZoneHub::infer_subtype(const eng::Json& record) {
  const std::string sub = MapRecord::lower_text(record, {"subType", "sub_type"});
  // A subtype that is given settles the matter: an unknown one means the central hospital, and id
  // and name are not consulted.
  if (!sub.empty()) return sub == "ministry_grant" || sub == "airport_cargo" ? sub : "central_hospital";
  const std::string id = MapRecord::lower_text(record, {"id"});
  const std::string name = MapRecord::lower_text(record, {"name"});
  // The ministry test comes first, so a name with both "grant" and "cargo" in it gives the
  // ministry. The words are in lower case because id and name were lower-cased above.
  if (MapRecord::contains(id, "ministry") || MapRecord::contains(name, "bakanlık") ||
      MapRecord::contains(name, "grant")) {
    return "ministry_grant";
  }
  if (MapRecord::contains(id, "airport") || MapRecord::contains(name, "havaliman") ||
      MapRecord::contains(name, "cargo")) {
    return "airport_cargo";
  }
  return "central_hospital";
}

void MapRedZoneHub::build() {
  subtype_ = infer_subtype(get_node_data());
  // build() can run more than once, and paint_flag() must reach only parts of the model now being
  // built, so the list starts empty.
  flag_parts_.clear();
  WorldStyleContext& ctx = style();
  eng::Node3D& slot = model_slot();
  const auto flag = MapPalette::glow(ctx, flag_);

  S::make_cyl(ctx, slot, 4.4f, 4.85f, 0.42f, {0, 0.21f, 0}, MapPalette::surface(ctx, MapSurface::Slate), 8, false)
      ->set_name("Plinth");
  S::make_cyl(ctx, slot, 4.0f, 4.2f, 0.16f, {0, 0.5f, 0}, MapPalette::surface(ctx, MapSurface::SlateLight), 8, false);
  auto* flag_ring = S::make_torus(ctx, slot, 4.55f, 4.78f, {0, 0.44f, 0}, flag, 24);
  flag_ring->set_name("FlagRing");
  flag_parts_.push_back(flag_ring);
  S::make_torus(ctx, slot, 3.85f, 4.0f, {0, kTop + 0.02f, 0}, MapPalette::surface(ctx, MapSurface::GoldAccent), 24);
  const auto pole = MapPalette::surface(ctx, MapSurface::SlateLight);
  for (float side : {-1.f, 1.f}) {
    S::make_cyl(ctx, slot, 0.05f, 0.06f, 2.8f, {side * 3.15f, kTop + 1.4f, 2.75f}, pole, 6, false);
    // The flag's centre is 0.52 further out than the pole and its half width is 0.5, so its inner
    // edge meets the pole and it flies away from the hub on both sides.
    auto* f = S::make_box(ctx, slot, {1.0f, 0.58f, 0.05f}, {side * 3.67f, kTop + 2.45f, 2.75f}, flag, false);
    f->set_name("Flag");
    flag_parts_.push_back(f);
  }

  if (subtype_ == "ministry_grant") {
    build_ministry_grant();
  } else if (subtype_ == "airport_cargo") {
    build_airport_cargo();
  } else {
    build_central_hospital();
  }

  dome_ = S::make_dome(ctx, slot, 4.35f, kHubDomeFlat, {0, kTop, 0}, MapPalette::glow(ctx, flag_, 0.09f, true));
  dome_->set_name("ShieldDome");
  // animate() overwrites the whole rotation of this node, so the tilt belongs to the band inside
  // it. Turning the upright node then carries the tilted band round, which makes it sway.
  ring_a_ = slot.emplace_child<eng::Node3D>("RingA");
  ring_a_->set_position({0, 2.35f, 0});
  auto* a = S::make_band(ctx, *ring_a_, 4.36f, false, {}, flag);
  a->set_rotation_degrees({5.f, 0.f, 0.f});
  flag_parts_.push_back(a);
  ring_b_ = slot.emplace_child<eng::Node3D>("RingB");
  ring_b_->set_position({0, 3.3f, 0});
  // Left out of flag_parts_ on purpose: this ring stays red-gold whoever holds the hub.
  S::make_band(ctx, *ring_b_, 3.98f, false, {}, MapPalette::glow(ctx, S::COL_RED_GOLD))
      ->set_rotation_degrees({-4.f, 0.f, 3.f});
  beam_ = S::make_beam(ctx, slot, 1.1f, 10.5f, {0, 7.6f, 0}, MapPalette::glow(ctx, flag_, 0.15f, true));
  beam_->set_name("SkyBeam");

  // These three texts are placeholders until show_record() writes the record's own.
  title_ = add_label("TitleLabel", "MERKEZ HASTANE", kHubLabelHeight, S::COL_RED_GOLD, 28, 92.f);
  owner_ = add_label("OwnerLabel", "[MDF] RAKİP", kHubLabelHeight, flag_, 22, 44.f);
  buff_ = add_label("BuffLabel", "+15% İYİLEŞME HIZI", kHubLabelHeight, kBuff, 18, 4.f);
  add_hit_area(4.8f, 6.5f);
}

void MapRedZoneHub::build_central_hospital() {
  WorldStyleContext& ctx = style();
  eng::Node3D& slot = model_slot();
  const auto white = MapPalette::surface(ctx, MapSurface::White);
  const auto glass = MapPalette::surface(ctx, MapSurface::Glass);
  const auto slate = MapPalette::surface(ctx, MapSurface::Slate);
  const auto gold = MapPalette::surface(ctx, MapSurface::GoldAccent);
  const auto red = MapPalette::surface(ctx, MapSurface::RedCross);
  const float tower_h = 4.4f;
  for (float side : {-1.f, 1.f}) {
    const eng::Vec3 c{side * 1.15f, kTop + tower_h / 2, -0.55f};
    S::make_box(ctx, slot, {1.25f, tower_h, 1.25f}, c, white)->set_name("Tower");
    // Deeper than the tower by 0.03 but narrower, so the glass shows front and back between white
    // edges.
    S::make_box(ctx, slot, {0.9f, tower_h - 0.5f, 1.28f}, c + eng::Vec3(0, 0.1f, 0), glass, false);
    S::make_cyl(ctx, slot, 0.5f, 0.5f, 0.06f, {c.x, kTop + tower_h + 0.03f, c.z}, slate, 10, false);
  }
  // The towers' inner walls stand at x = 0.525 on either side, and the bridge reaches 0.55, so its
  // ends sink slightly into them and leave no gap.
  S::make_box(ctx, slot, {1.1f, 0.42f, 0.62f}, {0, kTop + 3.3f, -0.55f}, glass)->set_name("Skybridge");
  S::make_box(ctx, slot, {1.14f, 0.1f, 0.68f}, {0, kTop + 3.56f, -0.55f}, gold, false);
  S::make_box(ctx, slot, {3.7f, 1.0f, 1.4f}, {0, kTop + 0.5f, 0.75f}, white)->set_name("Podium");
  S::make_box(ctx, slot, {3.72f, 0.22f, 1.42f}, {0, kTop + 0.72f, 0.75f}, glass, false);
  // The podium's face is at z = 1.45 and its glass band at 1.46. The cross overlaps the band in
  // height, so its centre at 1.47 brings it out in front of both.
  S::make_box(ctx, slot, {0.62f, 0.2f, 0.05f}, {0, kTop + 0.42f, 1.47f}, red, false);
  S::make_box(ctx, slot, {0.2f, 0.62f, 0.05f}, {0, kTop + 0.42f, 1.47f}, red, false);
  S::make_cyl(ctx, slot, 0.05f, 0.07f, 1.6f, {0, kTop + 4.6f, -0.55f}, gold, 6, false)->set_name("Mast");
}

void MapRedZoneHub::build_ministry_grant() {
  WorldStyleContext& ctx = style();
  eng::Node3D& slot = model_slot();
  const auto white = MapPalette::surface(ctx, MapSurface::White);
  const auto gold = MapPalette::surface(ctx, MapSurface::GoldAccent);
  S::make_box(ctx, slot, {3.6f, 0.3f, 2.6f}, {0, kTop + 0.15f, 0}, white, false);
  S::make_box(ctx, slot, {2.8f, 1.7f, 1.7f}, {0, kTop + 0.3f + 0.85f, -0.25f}, white)->set_name("Hall");
  for (int i = 0; i < 5; ++i) {
    // Five columns at x = -1.3, -0.65, 0, 0.65 and 1.3, as tall as the hall behind them, so that
    // they end at kTop + 2.0, where the entablature begins.
    const float x = -1.3f + 0.65f * static_cast<float>(i);
    S::make_cyl(ctx, slot, 0.13f, 0.15f, 1.7f, {x, kTop + 0.3f + 0.85f, 0.9f}, white, 8, false);
  }
  S::make_box(ctx, slot, {3.3f, 0.32f, 2.3f}, {0, kTop + 2.16f, 0}, gold)->set_name("Entablature");
  S::make_box(ctx, slot, {2.4f, 0.3f, 1.6f}, {0, kTop + 2.47f, -0.1f}, white);
  auto* dome = S::make_sphere(ctx, slot, 0.95f, {0, kTop + 2.62f, -0.1f}, gold, 16, true);
  // Stretched, the dome rises 0.95 * 1.1 = 1.045 above its centre, to kTop + 3.665. The spire
  // starts at kTop + 3.6, just inside it, so no gap opens between them.
  dome->set_scale({1.f, 1.1f, 1.f});
  dome->set_name("Dome");
  S::make_cyl(ctx, slot, 0.f, 0.13f, 1.2f, {0, kTop + 4.2f, -0.1f}, gold, 8, false)->set_name("Spire");
  // This height is measured from the ground, unlike its neighbours: the spire ends at 0.58 + 4.8 =
  // 5.38, so the cube sits on its tip.
  auto* cube = S::make_box(ctx, slot, {0.32f, 0.32f, 0.32f}, {0, 5.4f, -0.1f}, MapPalette::glow(ctx, flag_), false);
  cube->set_rotation_degrees({45.f, 0.f, 45.f});
  // Added to the list so that a change of holder recolours the cube too.
  flag_parts_.push_back(cube);
}

void MapRedZoneHub::build_airport_cargo() {
  WorldStyleContext& ctx = style();
  eng::Node3D& slot = model_slot();
  const auto white = MapPalette::surface(ctx, MapSurface::White);
  const auto glass = MapPalette::surface(ctx, MapSurface::Glass);
  const auto slate = MapPalette::surface(ctx, MapSurface::Slate);
  const auto gold = MapPalette::surface(ctx, MapSurface::GoldAccent);
  const eng::Vec3 terminal{-0.5f, kTop + 0.7f, -0.7f};
  S::make_box(ctx, slot, {3.4f, 1.4f, 1.5f}, terminal, white)->set_name("Terminal");
  S::make_box(ctx, slot, {3.42f, 0.42f, 1.52f}, terminal + eng::Vec3(0, 0.1f, 0), glass, false);
  // A light roof with a gold rim, so that the terminal reads from above.
  S::make_box(ctx, slot, {3.6f, 0.12f, 1.7f}, terminal + eng::Vec3(0, 0.76f, 0), gold, false);
  // Smaller than the gold slab by 0.08 on each side and 0.03 higher at the top, which leaves the
  // gold visible as a rim.
  S::make_box(ctx, slot, {3.44f, 0.14f, 1.54f}, terminal + eng::Vec3(0, 0.78f, 0),
              MapPalette::surface(ctx, MapSurface::SlateLight), false);
  const eng::Vec3 tower{1.9f, kTop, -1.1f};
  S::make_cyl(ctx, slot, 0.3f, 0.42f, 3.6f, tower + eng::Vec3(0, 1.8f, 0), white, 12)->set_name("ControlTower");
  // The glass cab begins at 3.59, just below the shaft's top at 3.6, so the two join without a
  // gap.
  S::make_cyl(ctx, slot, 0.72f, 0.52f, 0.62f, tower + eng::Vec3(0, 3.9f, 0), glass, 12, false);
  S::make_torus(ctx, slot, 0.66f, 0.8f, tower + eng::Vec3(0, 4.24f, 0), gold, 16);
  S::make_cyl(ctx, slot, 0.7f, 0.72f, 0.12f, tower + eng::Vec3(0, 4.3f, 0), slate, 12, false);
  // Runway with a small white aircraft, its wing in red.
  S::make_box(ctx, slot, {5.0f, 0.04f, 0.95f}, {0, kTop + 0.02f, 1.75f}, MapPalette::surface(ctx, MapSurface::Asphalt), false)
      ->set_name("Runway");
  for (float x : {-1.8f, -0.6f, 0.6f, 1.8f}) {
    // The runway's top is at kTop + 0.04 and the stripes fill the 0.02 above it, so the two
    // surfaces don't coincide.
    S::make_box(ctx, slot, {0.55f, 0.02f, 0.08f}, {x, kTop + 0.05f, 1.75f}, white, false);
  }
  // The aircraft's parts are placed relative to this node, so moving or turning it takes fuselage,
  // wing and tail along together.
  auto* plane = slot.emplace_child<eng::Node3D>("Aircraft");
  plane->set_position({0.9f, kTop + 0.3f, 1.75f});
  plane->set_rotation_degrees({0.f, -8.f, 0.f});
  S::make_box(ctx, *plane, {1.6f, 0.3f, 0.32f}, {}, white, false);
  S::make_box(ctx, *plane, {0.42f, 0.05f, 1.5f}, {0.05f, 0.f, 0}, MapPalette::surface(ctx, MapSurface::RedCross), false);
  S::make_box(ctx, *plane, {0.3f, 0.42f, 0.05f}, {-0.7f, 0.28f, 0}, white, false);
}

// Dome and beam need materials of their own, because they are additive and faint. Their alphas
// repeat those in build(); change both places together, or the look shifts with the first record.
void MapRedZoneHub::paint_flag() {
  WorldStyleContext& ctx = style();
  const auto flag = MapPalette::glow(ctx, flag_);
  for (eng::MeshInstance* part : flag_parts_) part->set_material(flag);
  dome_->set_material(MapPalette::glow(ctx, flag_, 0.09f, true));
  beam_->set_material(MapPalette::glow(ctx, flag_, 0.15f, true));
  owner_->color = flag_;
}

void MapRedZoneHub::show_record(const eng::Json& record) {
  // This comes first because a rebuild replaces the parts and labels that the rest of the method
  // writes to.
  if (infer_subtype(record) != subtype_) rebuild();
  std::string relation = MapRecord::lower_text(record, {"relation"});
  const std::string tag = MapRecord::clip(
      MapRecord::text(record, {"ownerAllianceTag", "alliance_tag", "allianceTag"}), MapRecord::MAX_TAG_CHARS);
  // Only a missing or empty relation is worked out from the tag. With the player's tag "TR112", a
  // hub tagged "TR112" is "alliance", one tagged "MDF" is "rival" and one without a tag is
  // "red_zone".
  if (relation.empty()) {
    const std::string own = PlayerIdentity::from(state_ ? state_->player : eng::Json()).site_tag;
    relation = tag.empty() ? "red_zone" : tag == own ? "alliance" : "rival";
  }
  flag_ = S::faction_color(relation);
  paint_flag();
  // The map's texts are Turkish, and so are its upper-case letters.
  title_->text = eng::upper_case(MapRecord::name(record, {"name"}, "RED ZONE HUB"), "tr");
  owner_->text = tag.empty() ? "TARAFSIZ — ELE GEÇİR" : "[" + tag + "] KONTROLÜNDE";
  const std::string buff = MapRecord::name(record, {"buffDesc", "reward_summary"}, "", 40);
  buff_->text = buff;
  // A missing or blank bonus comes back as empty text, and its label is hidden.
  buff_->set_visible(!buff.empty());
}

void MapRedZoneHub::animate(double t) {
  ring_a_->set_rotation_degrees({0.f, MapMotion::spin_degrees(0.65, t), 0.f});
  // The opposite sign turns this ring against the other one.
  ring_b_->set_rotation_degrees({0.f, MapMotion::spin_degrees(-0.85, t), 0.f});
  MapMotion::pulse_dome(*dome_, 1.0 + 0.025 * std::sin(2.0 * t), kHubDomeFlat);
}

}  // namespace game
