/*
 * Assembles the hospital model once from boxes, cylinders and glow bands, then recolours and
 * relabels it for each record. build() stores pointers to the ring, cube, beam and two labels;
 * show_record() and animate() use them without a null check, so build() has to come first. The
 * record's relation picks one faction colour that reaches ring, cube, beam and name alike, while
 * the white, glass and slate parts keep their materials.
 */
#include "game/world/MapPlayerHospital.hpp"

#include "game/world/MapPalette.hpp"
#include "game/world/MapRecord.hpp"
#include "game/world/MapMotion.hpp"
#include "game/world/WorldMapStyles.hpp"

#include <cmath>
#include <string>

namespace game {

namespace {
using S = WorldMapStyles;
constexpr float kHospitalBaseTop = 0.3f;
// Its y is 0, so the heights added to it in build() count from the ground, not from the top of the
// base.
constexpr eng::Vec3 kTower{0.78f, 0.f, -0.3f};
constexpr float kTowerTop = 3.0f;
constexpr eng::Color kCream{1.0f, 0.96f, 0.8f};
}  // namespace

void MapPlayerHospital::build() {
  WorldStyleContext& ctx = style();
  eng::Node3D& slot = model_slot();
  const auto white = MapPalette::surface(ctx, MapSurface::White);
  const auto glass = MapPalette::surface(ctx, MapSurface::Glass);
  const auto red = MapPalette::surface(ctx, MapSurface::RedCross);
  const auto slate = MapPalette::surface(ctx, MapSurface::Slate);
  const eng::Color colour = S::COL_NEUTRAL;

  S::make_cyl(ctx, slot, 2.3f, 2.45f, kHospitalBaseTop, {0, kHospitalBaseTop / 2, 0}, slate, 8, false)->set_name("Base");
  ring_ = S::make_band(ctx, slot, 2.55f, true, {0, kHospitalBaseTop, 0}, MapPalette::glow(ctx, colour));
  ring_->set_name("BeaconRing");

  // Main block with a glass band, a roof slab with a red cross, a red cross on the front.
  const float block_h = 1.85f;
  // Boxes are placed by their centre, hence the half height: 0.3 + 1.85 / 2 puts the middle at
  // 1.225, and the walls run from 0.3 to 2.15.
  const eng::Vec3 block{-0.4f, kHospitalBaseTop + block_h / 2, 0.15f};
  S::make_box(ctx, slot, {2.1f, block_h, 1.5f}, block, white)->set_name("MainBlock");
  S::make_box(ctx, slot, {2.13f, 0.34f, 1.53f}, block + eng::Vec3(0, 0.35f, 0), glass, false);
  const float roof_y = kHospitalBaseTop + block_h + 0.06f;
  S::make_box(ctx, slot, {2.22f, 0.12f, 1.62f}, {block.x, roof_y, block.z}, white, false);
  S::make_box(ctx, slot, {0.95f, 0.05f, 0.3f}, {block.x, roof_y + 0.08f, block.z}, red, false);
  S::make_box(ctx, slot, {0.3f, 0.05f, 0.95f}, {block.x, roof_y + 0.08f, block.z}, red, false);
  // The wall's front face lies 0.75 from the block's centre, so at 0.77 the 0.05 thick cross
  // sticks out of it instead of flickering in the same plane.
  const eng::Vec3 front{block.x - 0.45f, kHospitalBaseTop + 0.62f, block.z + 0.77f};
  S::make_box(ctx, slot, {0.56f, 0.18f, 0.05f}, front, red, false);
  S::make_box(ctx, slot, {0.18f, 0.56f, 0.05f}, front, red, false);
  // Entrance canopy beside the cross.
  S::make_box(ctx, slot, {0.7f, 0.08f, 0.4f}, {block.x + 0.4f, kHospitalBaseTop + 0.62f, block.z + 0.92f}, slate, false);

  // Tower with a glass face, a helipad and the beacon cube on top.
  const float tower_h = kTowerTop - kHospitalBaseTop;
  S::make_box(ctx, slot, {1.05f, tower_h, 1.05f}, kTower + eng::Vec3(0, kHospitalBaseTop + tower_h / 2, 0), white)
      ->set_name("Tower");
  // Narrower than the tower but 0.03 deeper, so the glass shows on the front and back faces only.
  S::make_box(ctx, slot, {0.7f, tower_h - 0.4f, 1.08f}, kTower + eng::Vec3(0, kHospitalBaseTop + tower_h / 2 + 0.1f, 0),
              glass, false);
  S::make_cyl(ctx, slot, 0.5f, 0.5f, 0.06f, kTower + eng::Vec3(0, kTowerTop + 0.03f, 0), slate, 10, false)
      ->set_name("Helipad");
  beacon_ = S::make_box(ctx, slot, {0.22f, 0.22f, 0.22f}, kTower + eng::Vec3(0.36f, kTowerTop + 0.17f, 0.36f),
                        MapPalette::glow(ctx, colour), false);
  beacon_->set_name("BeaconCube");
  beam_ = S::make_beam(ctx, slot, 0.65f, 5.2f, kTower + eng::Vec3(0, 5.6f, 0), MapPalette::glow(ctx, colour, 0.16f, true));
  beam_->set_name("Beam");

  badge_ = add_label("Badge", "LV 12", 3.6f, kCream, 30, 32.f);
  name_label_ = add_label("NameLabel", "112 HQ", 3.6f, colour, 24);
  add_hit_area(2.6f, 3.6f);
}

void MapPlayerHospital::show_record(const eng::Json& record) {
  WorldStyleContext& ctx = style();
  std::string relation = MapRecord::lower_text(record, {"relation"}, "neutral");
  // The isSelf flag counts only when the relation is neutral or absent; a record that says "rival"
  // stays rival even with the flag set.
  if (relation == "neutral" && MapRecord::flag(record, {"isSelf"})) relation = "self";
  const bool self = relation == "self";
  const eng::Color colour = S::faction_color(relation);
  ring_->set_material(MapPalette::glow(ctx, colour));
  beacon_->set_material(MapPalette::glow(ctx, colour));
  beam_->set_material(MapPalette::glow(ctx, colour, self ? 0.24f : 0.16f, true));
  beam_->set_visible(relation != "neutral");

  badge_->text = std::string(self ? "112 • " : "") + "LV " + std::to_string(MapRecord::level(record, 1));
  const std::string name = MapRecord::name(record, {"name"}, "Hospital");
  const std::string tag = MapRecord::clip(MapRecord::text(record, {"allianceTag"}), MapRecord::MAX_TAG_CHARS);
  // With tag "TR112" and name "Defne 112 HQ" the label reads "[TR112] Defne 112 HQ"; without a tag
  // the brackets go too.
  name_label_->text = tag.empty() ? name : "[" + tag + "] " + name;
  name_label_->color = colour;
}

void MapPlayerHospital::animate(double t) {
  // The scale swings between 0.94 and 1.06, and phase() shifts the swing in time.
  MapMotion::pulse(*ring_, 1.0 + 0.06 * std::sin(2.8 * t + phase()));
  beam_->set_rotation_degrees({0.f, MapMotion::spin_degrees(0.7, t), 0.f});
}

}  // namespace game
