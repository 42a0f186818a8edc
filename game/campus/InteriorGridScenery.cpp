// The fixed parts of the interior grid: the cut-away floor and walls, the placement
// overlay, the selection footprint and ghost, the code blue effects and the corridor staff.

#include "engine/scene/Label3D.hpp"
#include "engine/scene/MeshCache.hpp"
#include "engine/scene/MeshInstance.hpp"
#include "engine/scene/ParticleEmitter.hpp"
#include "engine/scene/PointLight.hpp"
#include "game/campus/InteriorGrid3D.hpp"
#include "game/campus/MeshKit.hpp"
#include "game/campus/StaffNPC3D.hpp"

#include <cmath>
#include <string>

namespace game {

namespace {

constexpr float kW = InteriorGrid3D::GRID_W * InteriorGrid3D::TILE_SIZE;  // 20.8
constexpr float kD = InteriorGrid3D::GRID_H * InteriorGrid3D::TILE_SIZE;  // 15.6
constexpr float kWallHeight = 2.95f;
constexpr float kWallThickness = 0.36f;
constexpr std::string_view kStaffPrefab = "scenes/campus/prefabs/StaffNPC3D";

}  // namespace

// Fills floor_, which must exist by now. Boxes are placed by their centre, so a piece that has to
// rest on a height is given that height plus half its own.
void InteriorGrid3D::build_floor() {
  eng::Node3D& f = *floor_;
  // The top lies at -0.01, and the slab reaches 0.7 past the plan on each side.
  kit_.add_box(f, {kW + 1.4f, 0.9f, kD + 1.4f}, {0.f, -0.01f - 0.45f, 0.f}, "concrete_dark");
  // Wider than the slab by 0.08 on each side, so it shows as a coloured band around the slab's
  // edge.
  kit_.add_box(f, {kW + 1.56f, 0.14f, kD + 1.56f}, {0.f, -0.13f, 0.f}, "emergency_blue", eng::Vec3(0.f), false);

  const eng::Vec3 tile{TILE_SIZE - 0.06f, 0.1f, TILE_SIZE - 0.06f};
  for (int gy = 0; gy < GRID_H; ++gy) {
    for (int gx = 0; gx < GRID_W; ++gx) {
      const bool corridor = gy == 2 || gy == 3;
      // The corridor test comes first; elsewhere the parity of gx + gy gives a checkerboard.
      const char* key = corridor ? "floor_corridor" : (gx + gy) % 2 == 0 ? "floor_tile" : "floor_tile_alt";
      kit_.add_box(f, tile, grid_to_local(gx, gy), key, eng::Vec3(0.f), false);
    }
  }
  // z = 0 is the border between rows 2 and 3, so the line runs along the middle of the corridor.
  kit_.add_box(f, {kW - 0.8f, 0.02f, 0.22f}, {0.f, 0.06f, 0.f}, "neon_teal", eng::Vec3(0.f), false);

  // Back wall (-z), built around its four window openings so that the glass shows what
  // lies behind it.
  const float back_z = -kD * 0.5f - kWallThickness * 0.5f;
  // The wall starts one wall thickness left of the plan, at -10.76, to fill the corner behind the
  // left wall, and ends flush with the plan at 10.4.
  const float back_len = kW + kWallThickness;
  const float back_x0 = -kW * 0.5f - kWallThickness;
  constexpr float kWinW = 2.8f, kWinH = 1.05f, kWinY = 1.88f;
  constexpr float kWindowX[] = {-6.8f, -1.6f, 3.6f, 7.8f};
  const float sill = kWinY - kWinH * 0.5f, lintel = kWinY + kWinH * 0.5f;
  // One strip below and one above the windows run the whole length: up to 1.355, and from 2.405 to
  // 2.95. The band between them is filled by piers and glass.
  kit_.add_box(f, {back_len, sill, kWallThickness}, {back_x0 + back_len * 0.5f, sill * 0.5f, back_z}, "wall_interior");
  kit_.add_box(f, {back_len, kWallHeight - lintel, kWallThickness},
               {back_x0 + back_len * 0.5f, (lintel + kWallHeight) * 0.5f, back_z}, "wall_interior");
  // The left end of the next pier; each window moves it to its own right edge. The first pier runs
  // from -10.76 to -8.2, the window at -6.8 ends at -5.4, and the next pier runs from there to
  // -3.0. Window centres must therefore ascend and lie more than 2.8 apart, or a pier gets no
  // width or a negative one.
  float pier_from = back_x0;
  for (float wx : kWindowX) {
    const float pier_to = wx - kWinW * 0.5f;
    kit_.add_box(f, {pier_to - pier_from, kWinH, kWallThickness}, {(pier_from + pier_to) * 0.5f, kWinY, back_z},
                 "wall_interior");
    kit_.add_box(f, {kWinW, kWinH, 0.06f}, {wx, kWinY, back_z}, "glass_blue", eng::Vec3(0.f), false);
    kit_.add_box(f, {kWinW + 0.1f, 0.06f, kWallThickness + 0.08f}, {wx, sill + 0.03f, back_z}, "concrete_light",
                 eng::Vec3(0.f), false);
    pier_from = wx + kWinW * 0.5f;
  }
  const float back_x1 = kW * 0.5f;
  // The loop only builds piers to the left of a window, so the stretch after the last one, 9.2 to
  // 10.4, is closed here.
  kit_.add_box(f, {back_x1 - pier_from, kWinH, kWallThickness}, {(pier_from + back_x1) * 0.5f, kWinY, back_z},
               "wall_interior");
  kit_.add_box(f, {back_len + 0.08f, 0.14f, kWallThickness + 0.08f}, {back_x0 + back_len * 0.5f, kWallHeight + 0.07f, back_z},
               "concrete_dark");

  // Left wall (-x), meeting the back wall at the corner.
  const float left_x = -kW * 0.5f - kWallThickness * 0.5f;
  kit_.add_box(f, {kWallThickness, kWallHeight, kD}, {left_x, kWallHeight * 0.5f, 0.f}, "wall_interior");
  // The shift of 0.04 keeps the cap's back end at -7.8, level with the wall's, and puts the whole
  // 0.08 of extra length at the front.
  kit_.add_box(f, {kWallThickness + 0.08f, 0.14f, kD + 0.08f}, {left_x, kWallHeight + 0.07f, 0.04f}, "concrete_dark");

  // The open sides: low curbs the camera looks over, and the entrance mat in front.
  kit_.add_box(f, {kW + kWallThickness + 0.32f, 0.32f, 0.32f}, {-kWallThickness * 0.5f + 0.16f, 0.16f, kD * 0.5f + 0.16f},
               "concrete_light");
  // Ends at the plan's front edge, where the front curb takes over; that one reaches x = 10.72 and
  // so closes the corner.
  kit_.add_box(f, {0.32f, 0.32f, kD}, {kW * 0.5f + 0.16f, 0.16f, 0.f}, "concrete_light");
  // The mat lies on an apron of the base slab that reaches out in front of the entrance.
  const float mat_z = kD * 0.5f + 0.32f + 0.45f;
  // The mat spans z 8.12 to 9.02 but the base slab ends at 8.5, so without the apron its front
  // half would hang in the air. The apron's top and the mat's underside are both at -0.01.
  kit_.add_box(f, {3.8f, 0.9f, 1.3f}, {-5.2f, -0.01f - 0.45f, mat_z}, "concrete_dark");
  kit_.add_box(f, {3.4f, 0.03f, 0.9f}, {-5.2f, 0.005f, mat_z}, "emergency_red", eng::Vec3(0.f), false);

  kit_.make_label_3d(f, "112 İÇ MEKAN PLANI (8×6)", {0.f, 3.45f, -kD * 0.5f - 0.12f}, {0.82f, 0.96f, 1.0f, 1.f}, 0.014f,
                     48, false);
}

// Lays one thin plate over each tile, corridor included, under a single parent, so the whole grid
// is shown or hidden through overlay_.
void InteriorGrid3D::build_overlay() {
  const eng::Vec3 tile{TILE_SIZE - 0.18f, 0.03f, TILE_SIZE - 0.18f};
  for (int gy = 0; gy < GRID_H; ++gy) {
    for (int gx = 0; gx < GRID_W; ++gx) {
      // Half see-through, so that the floor and the corridor line read under the grid.
      kit_.add_box(*overlay_, tile, grid_to_local(gx, gy) + eng::Vec3(0.f, 0.09f, 0.f), "glass_glow_cyan",
                   eng::Vec3(0.f), false)
          ->set_opacity(0.5f);
    }
  }
  overlay_->hide();
}

void InteriorGrid3D::build_selection() {
  // A 2 x 2 room measures 5.2, so the slab shows 0.08 beyond it on each side.
  const float side = 2.f * TILE_SIZE + 0.16f;
  footprint_ = kit_.add_box(*selection_, {side, 0.08f, side}, {0.f, 0.11f, 0.f}, "neon_teal", eng::Vec3(0.f), false,
                            "SelectionFootprint");
  // A glowing frame on top of the room's curbs, so that the selection shows on every side
  // of the room, also where the slab lies under a neighbour or the plan's curb.
  const float edge = TILE_SIZE + 0.07f, frame_y = 0.3f, bar = 0.14f, long_side = 2.f * edge + bar;
  // Bars are children of the footprint and move and hide with it; their height of 0.3 counts from
  // its centre. The length 2 * edge + bar makes crossing bars end flush at the corners, at 2.74
  // from the centre.
  for (float sign : {-1.f, 1.f}) {
    kit_.add_box(*footprint_, {long_side, 0.08f, bar}, {0.f, frame_y, sign * edge}, "neon_teal", eng::Vec3(0.f), false);
    kit_.add_box(*footprint_, {bar, 0.08f, long_side}, {sign * edge, frame_y, 0.f}, "neon_teal", eng::Vec3(0.f), false);
  }
  footprint_->hide();
  ghost_ = selection_->emplace_child<eng::Node3D>("GhostPreview");
  // The box is a child of ghost_ with its own lift, spanning 0.05 to 1.95, so moving the ghost
  // needs only a point on the floor. It is 0.06 smaller than the room's block on each side.
  ghost_box_ = kit_.add_box(*ghost_, {2.f * TILE_SIZE - 0.12f, 1.9f, 2.f * TILE_SIZE - 0.12f}, {0.f, 1.0f, 0.f},
                            "ghost_valid", eng::Vec3(0.f), false, "GhostBox");
  ghost_->hide();
}

// Hangs all the crisis parts under crisis_, so that hiding that one node hides the lights, rings,
// sparks, banner and crew together.
void InteriorGrid3D::build_code_blue() {
  eng::Node3D& c = *crisis_;
  const eng::Vec3 light_at[] = {{5.2f, 4.4f, -5.0f}, {0.0f, 4.8f, 0.0f}, {5.2f, 4.4f, 4.8f}};
  // The loops here run over the member arrays, so the local position tables must have at least as
  // many entries.
  for (std::size_t i = 0; i < lights_.size(); ++i) {
    auto* light = c.emplace_child<eng::PointLight>("AlarmLight_" + std::to_string(i));
    light->color = {1.0f, 0.1f, 0.12f, 1.f};
    light->range = 16.f;
    light->energy = 1.8f;
    light->set_position(light_at[i]);
    lights_[i] = light;
  }
  // These are x and z on the ground. With the plan centred on the origin, they are the middles of
  // the blocks at (6, 0) and (4, 0), the showcase slots of quarantine_cell and icu: -10.4 + 6 *
  // 2.6 + 2.6 = 7.8 for the first.
  const eng::Vec2 ring_at[] = {{7.8f, -5.2f}, {2.6f, -5.2f}};
  for (std::size_t i = 0; i < rings_.size(); ++i) {
    rings_[i] = kit_.add_torus(c, 1.35f, 1.78f, {ring_at[i].x, 0.25f, ring_at[i].y}, "red_zone_glow", 28,
                               "SirenRing_" + std::to_string(i));
  }

  sparks_ = c.emplace_child<eng::ParticleEmitter>("Sparks");
  sparks_->set_position({7.6f, 1.8f, -5.2f});
  sparks_->configure({.amount = 30,
                      .lifetime = 1.6f,
                      .emission_box = {2.2f, 0.3f, 2.2f},
                      .direction = {0.f, 1.f, 0.f},
                      .spread_degrees = 22.f,
                      .acceleration = {0.f, 0.4f, 0.f},
                      .speed_min = 1.2f,
                      .speed_max = 2.6f,
                      .scale_min = 0.18f,
                      .scale_max = 0.36f});
  sparks_->set_mesh(kit_.meshes().box(eng::Vec3(0.28f)));
  sparks_->set_material(kit_.mat("emissive_red"));
  // The emitter has a switch of its own besides the group's visibility, and starts switched off.
  sparks_->set_emitting(false);

  banner_ = kit_.make_label_3d(c, "⚠ KOD MAVİ AKTİF", {2.2f, 4.15f, -4.4f}, {1.0f, 0.2f, 0.2f, 1.f}, 0.016f, 54);

  // Starts and targets pair up by index, and all lie within the corridor, whose z runs from -2.6
  // to 2.6.
  const eng::Vec2 from[] = {{-8.2f, -0.4f}, {-9.4f, 0.35f}, {-7.4f, 0.55f}};
  const eng::Vec2 to[] = {{6.6f, -2.0f}, {7.8f, -1.6f}, {3.4f, -1.8f}};
  for (std::size_t i = 0; i < crew_.size(); ++i) {
    Runner& r = crew_[i];
    r.start = {from[i].x, 0.1f, from[i].y};
    r.target = {to[i].x, 0.1f, to[i].y};
    auto figure = instantiate_model<StaffNPC3D>(context_, kStaffPrefab);
    // A prefab that fails to load costs only its own runner: the figure stays null while start and
    // target are already set. Code that uses crew_ must check the pointer.
    if (!figure) continue;
    figure->set_role("code_blue");
    // Phases of 0, 1.4 and 2.8 keep the three from stepping in unison.
    figure->walk_phase = 1.4f * static_cast<float>(i);
    figure->set_name("CodeBlueCrew_" + std::to_string(i));
    figure->set_transform(r.start, {0.f, 90.f, 0.f}, eng::Vec3(1.f));
    // Ownership passes to the scene tree and the runner keeps a plain pointer, so the figure has
    // to be set up before the move.
    r.figure = c.add_child(std::move(figure));
  }
  c.hide();
}

// Hangs the walkers under floor_ rather than crisis_, so hiding the crisis group leaves them in
// view. As with the crew, a failed prefab leaves a null figure beside a filled-in path.
void InteriorGrid3D::build_ambient_staff() {
  struct Path {
    std::string_view role;
    eng::Vec2 p0, p1;
    float phase;
  };
  constexpr Path paths[] = {{"doctor", {-6.2f, -0.35f}, {2.8f, -0.35f}, 0.0f},
                            {"paramedic", {-1.5f, 0.55f}, {6.8f, 0.55f}, 2.1f},
                            {"doctor", {4.6f, -0.6f}, {-3.2f, -0.6f}, 4.0f}};
  for (std::size_t i = 0; i < walkers_.size(); ++i) {
    const Path& p = paths[i];
    Walker& w = walkers_[i];
    w.p0 = {p.p0.x, 0.08f, p.p0.y};
    w.p1 = {p.p1.x, 0.08f, p.p1.y};
    // The fractional part of a quarter of the phase spreads the walkers along their paths: 2.1
    // gives 0.525, just past halfway, while 0 and 4.0 both give 0. Taking the fraction keeps u
    // below 1 for larger phases.
    w.u = p.phase * 0.25f - std::floor(p.phase * 0.25f);
    w.direction = 1.f;
    auto figure = instantiate_model<StaffNPC3D>(context_, kStaffPrefab);
    if (!figure) continue;
    figure->set_role(p.role);
    figure->walk_phase = p.phase;
    figure->set_name("CorridorStaff_" + std::to_string(i));
    figure->set_position(w.p0);
    w.figure = floor_->add_child(std::move(figure));
  }
}

}  // namespace game
