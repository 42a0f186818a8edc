/*
 * Builds a large disaster site in one of three forms and keeps its labels, rally signs and motion
 * current. The subtype is worked out first, because the accent colour, the model and the fallback
 * title all follow from it; a record of another subtype therefore forces a rebuild before its
 * values are written. Building also assigns the node pointers that the record and animation code
 * use without checking. The rally flag is kept apart from the nodes, so it can be set before they
 * exist.
 */
#include "game/world/MapDisasterBoss.hpp"

#include "game/world/MapPalette.hpp"
#include "game/world/MapRecord.hpp"
#include "game/world/MapMotion.hpp"
#include "game/world/WorldMapStyles.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

namespace {
using S = WorldMapStyles;
// Top of the base plate. The model parts standing on it add their own half height to this, so
// changing it moves them together.
constexpr float kBossBaseTop = 0.28f;
constexpr float kBeaconHeight = 4.8f;
// Used both to make the dome and to pulse it; the two must agree or the dome would change its
// flatness once animated.
constexpr float kAuraFlat = 0.52f;
constexpr float kLabelHeight = 5.2f;

// Gives the title for a record without a name. Its last line covers the earthquake and anything
// else, matching the fallback in infer_subtype().
std::string_view title_of(std::string_view subtype) {
  if (subtype == "pandemic") return "PANDEMİ BOSS";
  if (subtype == "chemical_spill") return "KİMYASAL SIZINTI";
  return "DEPREM MERKEZİ";
}

// Where a rotation about y of `deg` degrees takes the point (0, 0, r).
eng::Vec3 around(float deg, float r, float y) {
  // At 0 degrees the point lies on +z and at 90 on +x; 45 degrees with r = 3.1 gives x and z of
  // about 2.19.
  const float a = deg * std::numbers::pi_v<float> / 180.f;
  return {std::sin(a) * r, y, std::cos(a) * r};
}
}  // namespace

// The name is searched only when no subtype key has text. A subtype of "flood" on a boss named
// "Virus" is thus an earthquake. Comparisons are in lower case, and the pandemic words are tried
// first, so a name with both "virus" and "spill" is a pandemic.
std::string MapDisasterBoss::infer_subtype(const eng::Json& record) {
  std::string sub = MapRecord::lower_text(record, {"subType", "sub_type", "subtype"});
  if (sub.empty()) {
    const std::string name = MapRecord::lower_text(record, {"name"});
    auto has = [&name](std::string_view part) { return MapRecord::contains(name, part); };
    if (has("pandem") || has("virus") || has("salgın")) return "pandemic";
    if (has("chem") || has("kimya") || has("spill")) return "chemical_spill";
    return "earthquake";
  }
  if (sub == "pandemic" || sub == "chemical_spill") return sub;
  return "earthquake";
}

// Expects a value returned by infer_subtype(); the strings must stay the same here, in title_of()
// and in build().
eng::Color MapDisasterBoss::accent_of(std::string_view subtype) {
  if (subtype == "pandemic") return S::COL_BOSS_PANDEMIC;
  if (subtype == "chemical_spill") return S::COL_BOSS_CHEM;
  return S::COL_BOSS_QUAKE;
}

void MapDisasterBoss::build() {
  // Taken from the marker's node data, not from an argument, and set before anything is made,
  // since the accent below and the choice of model depend on it.
  subtype_ = infer_subtype(get_node_data());
  accent_ = accent_of(subtype_);
  WorldStyleContext& ctx = style();
  eng::Node3D& slot = model_slot();
  const auto dark = MapPalette::surface(ctx, MapSurface::Slate);
  const auto gold = MapPalette::glow(ctx, S::COL_RED_GOLD);

  S::make_cyl(ctx, slot, 3.65f, 4.15f, kBossBaseTop, {0, kBossBaseTop / 2, 0}, dark, 14, false)->set_name("Base");
  outer_ring_ = S::make_band(ctx, slot, 4.05f, true, {0, kBossBaseTop + 0.02f, 0}, MapPalette::glow(ctx, accent_));
  outer_ring_->set_name("OuterRing");
  // Wider than the base, whose larger radius is 4.15, so the ring shows around its foot.
  rally_ring_ = S::make_band(ctx, slot, 4.55f, false, {0, 0.2f, 0}, gold);
  rally_ring_->set_name("RallyRing");
  const auto pylon = MapPalette::surface(ctx, MapSurface::Dark);
  const auto gold_accent = MapPalette::surface(ctx, MapSurface::GoldAccent);
  for (float deg : {45.f, 135.f, 225.f, 315.f}) {
    S::make_cyl(ctx, slot, 0.13f, 0.2f, 1.5f, around(deg, 3.1f, kBossBaseTop + 0.75f), pylon, 6, false);
    // The pylon is 1.5 high, and the cube's centre at 1.65 less its half size of 0.15 puts it
    // right on top.
    S::make_box(ctx, slot, {0.3f, 0.3f, 0.3f}, around(deg, 3.1f, kBossBaseTop + 1.65f), gold_accent, false);
  }

  if (subtype_ == "pandemic") {
    build_pandemic();
  } else if (subtype_ == "chemical_spill") {
    build_chemical_spill();
  } else {
    build_earthquake();
  }

  aura_ = S::make_dome(ctx, slot, 3.2f, kAuraFlat, {0, kBossBaseTop, 0}, MapPalette::glow(ctx, accent_, 0.14f, true));
  aura_->set_name("AuraDome");
  rally_beacon_ = slot.emplace_child<eng::Node3D>("RallyBeacon");
  // The cube and the beam are children of this node, so animate() moves and spins both by changing
  // it alone. The cube's own tilt is kept on the child, where the spin does not overwrite it.
  rally_beacon_->set_position({0, kBeaconHeight, 0});
  S::make_box(ctx, *rally_beacon_, {0.5f, 0.5f, 0.5f}, {}, gold, false)->set_rotation_degrees({45.f, 0.f, 45.f});
  S::make_beam(ctx, *rally_beacon_, 0.55f, 3.6f, {0, -1.9f, 0}, MapPalette::glow(ctx, S::COL_RED_GOLD, 0.18f, true));

  // The three labels share one height; the last argument, 62, 28 and -4, is what sets them apart.
  rally_label_ = add_label("RallyLabel", "RALLY AKTİF", kLabelHeight, S::COL_RED_GOLD, 24, 62.f);
  title_ = add_label("TitleLabel", std::string(title_of(subtype_)), kLabelHeight, accent_, 30, 28.f);
  hp_ = add_label("HpLabel", "HP 100%", kLabelHeight, {1, 1, 1}, 22, -4.f);
  add_hit_area(4.2f, 5.2f);
  // Has to come after the ring, beacon and label are assigned, because set_rally_active() may use
  // all three.
  set_rally_active(rally_);
}

void MapDisasterBoss::build_pandemic() {
  WorldStyleContext& ctx = style();
  eng::Node3D& slot = model_slot();
  const auto accent = MapPalette::emissive(ctx, accent_, 1.8f);
  S::make_cyl(ctx, slot, 0.95f, 1.6f, 2.3f, {0, kBossBaseTop + 1.15f, 0},
              MapPalette::surface(ctx, MapSurface::Dark), 12);
  // The core reaches from 1.3 to 3.6 and the pedestal ends at 2.58, so the sphere is sunk into it
  // and leaves no gap.
  S::make_sphere(ctx, slot, 1.15f, {0, 2.45f, 0}, accent, 16, true)->set_name("Core");
  for (int i = 0; i < 6; ++i) {
    // Six spikes 60 degrees apart, at 30, 90 and so on up to 330. Each is yawed by the angle it is
    // placed at, so the same 28 degree lean points the same way relative to the centre for all of
    // them.
    const float deg = static_cast<float>(i) * 60.f + 30.f;
    auto* spike = S::make_cyl(ctx, slot, 0.f, 0.17f, 1.3f, around(deg, 1.95f, kBossBaseTop + 0.6f), accent, 6, false);
    spike->set_rotation_degrees({28.f, deg, 0.f});
  }
}

void MapDisasterBoss::build_chemical_spill() {
  WorldStyleContext& ctx = style();
  eng::Node3D& slot = model_slot();
  S::make_cyl(ctx, slot, 2.2f, 2.2f, 0.04f, {0.5f, kBossBaseTop + 0.02f, 0.7f},
              MapPalette::emissive(ctx, accent_, 0.7f), 24, false)
      ->set_name("Puddle");
  auto* tank = slot.emplace_child<eng::Node3D>("Tank");
  // The height above the base equals the tank's radius of 0.78, so the lying tank rests on the
  // plate.
  tank->set_position({-0.3f, kBossBaseTop + 0.78f, -0.4f});
  // The 90 degree roll lays the cylinder on its side. Its length still runs along the node's own y
  // axis, which is why the bands and the end cap below are spaced in y.
  tank->set_rotation_degrees({0.f, 18.f, 90.f});
  const auto metal = MapPalette::surface(ctx, MapSurface::TankMetal);
  const auto dark = MapPalette::surface(ctx, MapSurface::Dark);
  S::make_cyl(ctx, *tank, 0.78f, 0.78f, 3.2f, {}, metal, 12);
  for (float y : {-1.1f, 1.1f}) S::make_cyl(ctx, *tank, 0.82f, 0.82f, 0.14f, {0, y, 0}, dark, 12, false);
  S::make_cyl(ctx, *tank, 0.5f, 0.5f, 0.1f, {0, -1.62f, 0}, MapPalette::surface(ctx, MapSurface::HazardYellow), 12, false);
  S::make_cyl(ctx, slot, 0.55f, 0.75f, 0.9f, {1.8f, kBossBaseTop + 0.45f, -1.3f},
              MapPalette::surface(ctx, MapSurface::Concrete), 7);
  const auto barrel = MapPalette::surface(ctx, MapSurface::HazardYellow);
  S::make_cyl(ctx, slot, 0.26f, 0.26f, 0.6f, {-1.9f, kBossBaseTop + 0.3f, 1.2f}, barrel, 8, false);
  S::make_cyl(ctx, slot, 0.26f, 0.26f, 0.6f, {-1.35f, kBossBaseTop + 0.3f, 1.65f}, barrel, 8, false);
}

void MapDisasterBoss::build_earthquake() {
  WorldStyleContext& ctx = style();
  eng::Node3D& slot = model_slot();
  const auto fissure = MapPalette::emissive(ctx, accent_, 1.8f);
  // The strip is 0.06 thick and centred 0.02 above the plate, so it is slightly sunk and shows
  // 0.05 of glow.
  auto* a = S::make_box(ctx, slot, {4.6f, 0.06f, 0.26f}, {0, kBossBaseTop + 0.02f, 0.3f}, fissure, false);
  a->set_rotation_degrees({0.f, 28.f, 0.f});
  a->set_name("Fissure0");
  auto* b = S::make_box(ctx, slot, {4.2f, 0.06f, 0.22f}, {0.2f, kBossBaseTop + 0.02f, 0.1f}, fissure, false);
  b->set_rotation_degrees({0.f, -38.f, 0.f});
  b->set_name("Fissure1");
  const auto concrete = MapPalette::surface(ctx, MapSurface::Concrete);
  const auto dark = MapPalette::surface(ctx, MapSurface::Dark);
  const struct {
    eng::Vec3 pos, rot, size;
  } towers[] = {
      {{-1.05f, kBossBaseTop, -0.7f}, {0.f, 14.f, 11.f}, {1.3f, 3.2f, 1.2f}},
      {{1.25f, kBossBaseTop, -0.35f}, {-6.f, -20.f, -15.f}, {1.1f, 2.45f, 1.0f}},
  };
  for (const auto& t : towers) {
    auto* tower = slot.emplace_child<eng::Node3D>("RubbleTower");
    tower->set_position(t.pos);
    tower->set_rotation_degrees(t.rot);
    // The node sits at the tower's foot and the box is raised by half its height, so the lean
    // tilts the tower about its foot and not its middle.
    S::make_box(ctx, *tower, t.size, {0, t.size.y / 2, 0}, concrete);
    // Dark window rows and a broken top.
    for (float f : {0.35f, 0.62f}) {
      // Made 0.02 wider than the tower, so each row stands out by 0.01 per side and its faces do
      // not coincide with the concrete. On the 3.2 high tower the rows are at 1.12 and about 1.98.
      S::make_box(ctx, *tower, {t.size.x + 0.02f, 0.2f, t.size.z + 0.02f}, {0, t.size.y * f, 0}, dark, false);
    }
    auto* top = S::make_box(ctx, *tower, {t.size.x * 0.6f, 0.35f, t.size.z * 0.7f},
                            {t.size.x * 0.15f, t.size.y + 0.1f, 0}, concrete, false);
    top->set_rotation_degrees({0.f, 0.f, 24.f});
  }
  const struct {
    eng::Vec3 pos;
    float size, turn;
  } rubble[] = {{{0.2f, kBossBaseTop + 0.2f, 1.6f}, 0.4f, 20.f},
                {{-2.0f, kBossBaseTop + 0.16f, 1.0f}, 0.32f, 50.f},
                {{2.2f, kBossBaseTop + 0.18f, 1.2f}, 0.36f, 10.f}};
  for (const auto& r : rubble) {
    S::make_box(ctx, slot, {r.size, r.size, r.size}, r.pos, concrete, false)->set_rotation_degrees({r.turn, r.turn, 0.f});
  }
}

// Before the marker is built only the flag is stored, since the ring, beacon and label are still
// null.
void MapDisasterBoss::set_rally_active(bool on) {
  rally_ = on;
  if (!built()) return;
  rally_ring_->set_visible(on);
  rally_beacon_->set_visible(on);
  rally_label_->set_visible(on);
}

void MapDisasterBoss::show_record(const eng::Json& record) {
  // Done before the labels are touched, because the title, its colour and its fallback text below
  // depend on the subtype and accent that build() sets.
  if (infer_subtype(record) != subtype_) rebuild();
  const std::string name = MapRecord::name(record, {"name"}, title_of(subtype_));
  title_->text = name + " • LV " + std::to_string(MapRecord::level(record, 5));
  title_->color = accent_;
  const double hp = MapRecord::real(record, {"hp"}, 100000.0);
  const double max_hp = MapRecord::real(record, {"maxHp", "max_hp"}, 100000.0);
  // Dividing by at least 1 avoids a zero maximum. 37600 of 80000 gives 47; a result outside 0 to
  // 100, such as hp above the maximum, is held at the limit. With neither value in the record the
  // defaults give 100.
  const double percent = std::clamp(std::round(hp / std::max(1.0, max_hp) * 100.0), 0.0, 100.0);
  hp_->text = "HP " + std::to_string(static_cast<int>(percent)) + "%";
  // Either sign is enough: the flag under one of its two keys, or a status of "rally". A record
  // with neither turns the rally signs off.
  set_rally_active(MapRecord::flag(record, {"rallyActive", "rally_active"}) ||
                   MapRecord::lower_text(record, {"status"}) == "rally");
}

void MapDisasterBoss::animate(double t) {
  const double phi = phase();
  MapMotion::pulse(*outer_ring_, 1.0 + 0.05 * std::sin(2.2 * t + phi));
  MapMotion::pulse_dome(*aura_, 0.96 + 0.08 * std::sin(1.8 * t + phi), kAuraFlat);
  // The rest moves only the rally parts, which are hidden while no rally is on.
  if (!rally_) return;
  rally_ring_->set_rotation_degrees({0.f, MapMotion::spin_degrees(-0.9, t), 0.f});
  MapMotion::pulse(*rally_ring_, 1.0 + 0.08 * std::sin(4.0 * t));
  rally_beacon_->set_rotation_degrees({0.f, MapMotion::spin_degrees(2.2, t), 0.f});
  // Computed from kBeaconHeight each time, so the beacon bobs between 4.55 and 5.05 without
  // drifting. It spins against the ring, whose rate has the opposite sign.
  rally_beacon_->set_position({0, static_cast<float>(kBeaconHeight + 0.25 * std::sin(3.0 * t)), 0});
}

}  // namespace game
