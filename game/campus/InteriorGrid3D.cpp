/*
 * Shows the hospital's rooms on a tile plan, with risk markers, walking staff, code blue effects
 * and the placement of new rooms. Store signals rebuild rooms and markers; world points from the
 * campus become tiles and then a ghost position, a confirmed placement or a selected room. rooms_
 * holds the records, while room_slots_ holds the drawn objects with pointers into rooms_, so the
 * two must be renewed together and before the markers that look rooms up. update moves what is
 * already built.
 */
#include "game/campus/InteriorGrid3D.hpp"

#include "engine/scene/Label3D.hpp"
#include "engine/scene/MeshCache.hpp"
#include "engine/scene/MeshInstance.hpp"
#include "engine/scene/ParticleEmitter.hpp"
#include "engine/scene/PointLight.hpp"
#include "game/campus/InteriorGridLayout.hpp"
#include "game/campus/InteriorRoomVisual.hpp"
#include "game/campus/MeshKit.hpp"
#include "game/campus/StaffNPC3D.hpp"
#include "game/core/GameState.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/constants.hpp>

namespace game {

namespace js = eng::js;

namespace {

// Half the plan's width and depth: local coordinates have their origin at the centre, tile
// coordinates at the -x, -z corner.
constexpr float kHalfW = InteriorGrid3D::GRID_W * InteriorGrid3D::TILE_SIZE * 0.5f;
constexpr float kHalfD = InteriorGrid3D::GRID_H * InteriorGrid3D::TILE_SIZE * 0.5f;
// The ghost's first cell; update_ghost still clamps it to suit the footprint.
constexpr glm::ivec2 kPlacementStart{2, 4};

// The room type a quarantine patient's tier points at when it names no room.
constexpr std::string_view kTierRoom[] = {"triage", "er_bay", "icu", "quarantine_cell"};
// Indexed with tier - 1 like kTierRoom, from green for tier 1 to red for tier 4.
constexpr eng::Color kTierColor[] = {
    {0.25f, 1.0f, 0.6f, 1.f}, {1.0f, 0.9f, 0.25f, 1.f}, {1.0f, 0.56f, 0.18f, 1.f}, {1.0f, 0.2f, 0.24f, 1.f}};

// These two room types show the alarm; the others keep their normal look during code blue.
bool alarm_concerns(std::string_view type) { return type == "quarantine_cell" || type == "icu"; }

float fract_of(float v) { return v - std::floor(v); }

}  // namespace

// The groups come first because the later steps fill them. refresh_from_state runs last, since it
// also applies the alarm state to the finished code blue objects.
InteriorGrid3D::InteriorGrid3D(const ViewContext& context, const MeshKit& kit)
    : eng::Node3D("InteriorGrid3D"), context_(context), kit_(kit) {
  floor_ = emplace_child<eng::Node3D>("Floor");
  overlay_ = emplace_child<eng::Node3D>("GridOverlay");
  rooms_group_ = emplace_child<eng::Node3D>("Rooms");
  markers_group_ = emplace_child<eng::Node3D>("RiskMarkers");
  selection_ = emplace_child<eng::Node3D>("Selection");
  crisis_ = emplace_child<eng::Node3D>("CodeBlue");
  build_floor();
  build_overlay();
  build_selection();
  build_code_blue();
  build_ambient_staff();
  subscribe();
  refresh_from_state();
}

InteriorGrid3D::~InteriorGrid3D() = default;

void InteriorGrid3D::subscribe() {
  GameState* state = context_.services.state;
  // Without a store the grid keeps its demo rooms and markers and hears of no changes.
  if (!state) return;
  connections_.push_back(state->rooms_changed.connect([this](const eng::Json&) { refresh_from_state(); }));
  connections_.push_back(state->quarantine_changed.connect([this](const eng::Json&) { rebuild_markers(); }));
  connections_.push_back(state->code_blue_changed.connect([this](bool active) { set_code_blue(active); }));
}

// ---- coordinates and types ------------------------------------------------------------

std::string_view InteriorGrid3D::resolve_room_type(std::string_view raw) { return interior::resolve_room_type(raw); }

// Gives the centre of a block of w by h tiles whose lowest corner is (gx, gy). With gx = 2 and w =
// 2 the centre lies 3 tiles from the left edge.
eng::Vec3 InteriorGrid3D::grid_to_local(int gx, int gy, int w, int h) {
  return {-kHalfW + (static_cast<float>(gx) + static_cast<float>(w) * 0.5f) * TILE_SIZE, 0.f,
          -kHalfD + (static_cast<float>(gy) + static_cast<float>(h) * 0.5f) * TILE_SIZE};
}

glm::ivec2 InteriorGrid3D::local_to_grid(const eng::Vec3& p) {
  // Clamped as reals first, so that points far off the plan (or not numbers) stay in range.
  const float cx = std::clamp((p.x + kHalfW) / TILE_SIZE, 0.f, static_cast<float>(GRID_W - 1));
  // The lower bound of 0 makes the later cast round down, and the upper bound puts a point on the
  // far edge into the last tile. clamp passes a NaN through, so the return line turns it into 0.
  const float cz = std::clamp((p.z + kHalfD) / TILE_SIZE, 0.f, static_cast<float>(GRID_H - 1));
  return {std::isnan(cx) ? 0 : static_cast<int>(cx), std::isnan(cz) ? 0 : static_cast<int>(cz)};
}

// ---- rooms and markers ----------------------------------------------------------------

void InteriorGrid3D::refresh_from_state() {
  // Replacing rooms_ invalidates the record pointers in room_slots_, so rebuild_rooms must follow
  // at once; rebuild_markers then needs the new slots to find its rooms.
  take_rooms();
  rebuild_rooms();
  rebuild_markers();
  if (const GameState* state = context_.services.state) set_code_blue(state->code_blue_active);
}

void InteriorGrid3D::take_rooms() {
  const GameState* state = context_.services.state;
  const eng::JsonArray* stored = state && state->rooms.is_array() ? &state->rooms.get_array() : nullptr;
  // A missing, malformed or empty list gives the demo rooms, so the plan is not bare.
  rooms_ = stored && !stored->empty() ? interior::lay_out_rooms(*stored) : interior::demo_rooms();
}

eng::Node3D* InteriorGrid3D::room_object(std::string_view id) const {
  for (const RoomSlot& slot : room_slots_) {
    if (slot.id == id) return slot.object;
  }
  return nullptr;
}

// Clears the slots before freeing their objects, then draws rooms in list order until MAX_DRAWN is
// reached. A room whose prefab cannot be made gets no slot and does not count towards the limit.
void InteriorGrid3D::rebuild_rooms() {
  room_slots_.clear();
  rooms_group_->free_children();
  char level_text[32];
  for (const eng::Json& record : rooms_) {
    // Past the limit every room lies over others already drawn (the plan holds eight);
    // such rooms still count for taps and the free test.
    if (room_slots_.size() == MAX_DRAWN) break;
    const std::string_view type = interior::resolve_room_type(js::get_text(record, "type", "triage"));
    const int gx = static_cast<int>(js::get_int(record, "gx", 0));
    const int gy = static_cast<int>(js::get_int(record, "gy", 0));
    std::string id = js::get_text(record, "id");
    // Builds an id from type and cell, for example "icu_3_4", so that a room without one can still
    // be named and found.
    if (id.empty()) id = std::string(type) + "_" + std::to_string(gx) + "_" + std::to_string(gy);
    const int rot = interior::quarter_turns(js::get_int(record, "rot", 0));
    // The footprint after turning; the centre, the visual's grid size and the label's place all
    // depend on it.
    const glm::ivec2 size = interior::turned(
        {static_cast<int>(js::get_int(record, "w", 2)), static_cast<int>(js::get_int(record, "h", 2))}, rot);

    std::unique_ptr<eng::Node3D> made = instantiate_model<eng::Node3D>(context_, interior::room_type_of(type).prefab);
    if (!made) continue;
    made->set_name(id);
    if (auto* visual = dynamic_cast<InteriorRoomVisual*>(made.get())) {
      visual->set_grid_size(size);
      visual->set_tile_size(TILE_SIZE);
    }
    made->set_position(grid_to_local(gx, gy, size.x, size.y) + eng::Vec3(0.f, 0.05f, 0.f));
    made->set_rotation_degrees({0.f, static_cast<float>(rot) * 90.f, 0.f});
    eng::Node3D* object = rooms_group_->add_child(std::move(made));

    // Keeps the number within int and the text short: even "Lv.-999999" fits the buffer easily.
    const auto level = std::clamp<std::int64_t>(js::get_int(record, "level", 1), -999999, 999999);
    std::snprintf(level_text, sizeof level_text, "Lv.%d", static_cast<int>(level));
    kit_.make_label_3d(*object, level_text,
                       {-static_cast<float>(size.x) * TILE_SIZE * 0.36f, 1.98f, static_cast<float>(size.y) * TILE_SIZE * 0.36f},
                       {1.0f, 0.9f, 0.35f, 1.f}, 0.0085f, 36);
    // &record stays good because rooms_ is not changed until the next take_rooms.
    room_slots_.push_back({&record, object, std::string(type), std::move(id)});
  }
  // The new visuals have not yet been told about a running alarm.
  apply_room_alarms();
}

void InteriorGrid3D::apply_room_alarms() {
  for (const RoomSlot& slot : room_slots_) {
    if (auto* visual = dynamic_cast<InteriorRoomVisual*>(slot.object)) {
      visual->set_code_blue(code_blue_ && alarm_concerns(slot.type));
    }
  }
}

// Gives a patient a marker above the named room or, if that is not drawn, above the first drawn
// room of the tier's type. Patients with neither get none. An empty or missing list is replaced by
// four demo patients, one per tier.
void InteriorGrid3D::rebuild_markers() {
  markers_.clear();
  markers_group_->free_children();
  const GameState* state = context_.services.state;
  const eng::JsonArray* stored = state ? js::find_array(state->quarantine, "patients") : nullptr;
  static const eng::JsonArray demo_patients{eng::JsonObject{{"risk_tier", 4}}, eng::JsonObject{{"risk_tier", 3}},
                                            eng::JsonObject{{"risk_tier", 2}}, eng::JsonObject{{"risk_tier", 1}}};
  const eng::JsonArray& patients = stored && !stored->empty() ? *stored : demo_patients;
  char text[32];
  int i = 0;
  for (const eng::Json& patient : patients) {
    // Counts skipped patients too, so the name keeps the position in the list: if patient 1 has no
    // room, RiskMarker_0 is followed by RiskMarker_2.
    const int index = i++;
    // Clamped to 1 to 4, because tier - 1 indexes the two tables.
    const int tier = static_cast<int>(std::clamp<std::int64_t>(js::get_int(patient, "risk_tier", 1), 1, 4));
    const eng::Node3D* target = nullptr;
    const std::string room_id = js::get_text(patient, "room_id");
    if (!room_id.empty()) target = room_object(room_id);
    if (!target) {
      const auto slot = std::find_if(room_slots_.begin(), room_slots_.end(),
                                     [&](const RoomSlot& s) { return s.type == kTierRoom[tier - 1]; });
      if (slot != room_slots_.end()) target = slot->object;
    }
    if (!target) continue;
    if (markers_.size() == MAX_DRAWN) break;

    std::snprintf(text, sizeof text, "RiskMarker_%d", index);
    auto* root = markers_group_->emplace_child<eng::Node3D>(text);
    // The marker stands in its own group instead of under the room, so the room's rotation does
    // not swing the offset around.
    root->set_position(target->position() + eng::Vec3(0.f, 2.55f, 0.2f));
    std::snprintf(text, sizeof text, "risk_%d", tier);
    auto* cube = kit_.add_box(*root, eng::Vec3(0.46f), eng::Vec3(0.f), std::string_view(text), {45.f, 45.f, 0.f}, false);
    std::snprintf(text, sizeof text, "RİSK %d", tier);
    auto* label = kit_.make_label_3d(*root, text, {0.f, 0.52f, 0.f}, kTierColor[tier - 1], 0.0085f, 36);
    markers_.push_back({root, cube, label, tier});
  }
}

// ---- code blue ------------------------------------------------------------------------

void InteriorGrid3D::set_code_blue(bool active) {
  // Calling this with true during an alarm, as refresh_from_state does, sends the crew back to the
  // start of its run.
  code_blue_ = active;
  crisis_->set_visible(active);
  apply_room_alarms();
  if (sparks_) sparks_->set_emitting(active);
  if (!active) return;
  for (Runner& r : crew_) {
    r.progress = 0.f;
    if (!r.figure) continue;
    r.figure->set_position(r.start);
    r.figure->walking = true;
  }
}

// ---- placement ------------------------------------------------------------------------

void InteriorGrid3D::start_placement(std::string_view room_type) {
  // Also restarts a placement already under way: the rotation and the cell go back to their
  // starting values.
  placement_active_ = true;
  placement_type_ = std::string(room_type);
  placement_rot_ = 0;
  placement_gx_ = kPlacementStart.x;
  placement_gy_ = kPlacementStart.y;
  overlay_->show();
  ghost_->show();
  update_ghost();
}

void InteriorGrid3D::rotate_placement() {
  if (!placement_active_) return;
  // Four quarter turns come back to 0. update_ghost follows because the turned footprint may
  // overlap a room or reach past the edge.
  placement_rot_ = (placement_rot_ + 1) % 4;
  update_ghost();
}

void InteriorGrid3D::cancel_placement() {
  // Type, cell and rotation keep their last values; the flag alone decides whether hover, rotation
  // and taps act on them.
  placement_active_ = false;
  overlay_->hide();
  ghost_->hide();
}

glm::ivec2 InteriorGrid3D::placement_footprint() const {
  return interior::turned(interior::room_size(placement_type_), placement_rot_);
}

// Brings the ghost in line with the type, cell and rotation: it shifts the cell until the
// footprint fits, tests it against rooms_, then sets position, size and colour. Run it after any
// change to those values, since placement_valid_ decides whether a tap confirms.
void InteriorGrid3D::update_ghost() {
  const glm::ivec2 fp = placement_footprint();
  // On a plan 12 tiles wide, a footprint of 3 stops at gx = 9. The inner max keeps the upper bound
  // from going below 0 for an oversized footprint, which std::clamp does not allow.
  placement_gx_ = std::clamp(placement_gx_, 0, std::max(GRID_W - fp.x, 0));
  placement_gy_ = std::clamp(placement_gy_, 0, std::max(GRID_H - fp.y, 0));
  placement_valid_ = interior::is_free({{placement_gx_, placement_gy_}, fp}, rooms_);
  ghost_->set_position(grid_to_local(placement_gx_, placement_gy_, fp.x, fp.y));
  // The box is 0.12 smaller than its tiles, which leaves a gap of 0.06 on each side.
  ghost_box_->set_mesh(kit_.meshes().box(
      {static_cast<float>(fp.x) * TILE_SIZE - 0.12f, 1.9f, static_cast<float>(fp.y) * TILE_SIZE - 0.12f}));
  ghost_box_->set_material(kit_.mat(placement_valid_ ? "ghost_valid" : "ghost_invalid"));
}

void InteriorGrid3D::handle_world_hover(const eng::Vec3& world_point) {
  if (!placement_active_) return;
  const glm::ivec2 tile = local_to_grid(to_local(world_point));
  // Skips the free test and the mesh lookup while the pointer stays within the ghost's cell.
  if (tile == placement_cell()) return;
  placement_gx_ = tile.x;
  placement_gy_ = tile.y;
  update_ghost();
}

const eng::Json* InteriorGrid3D::room_at(glm::ivec2 tile) const {
  // The first match in list order wins where rooms overlap, and rooms past the drawing limit are
  // found as well.
  for (const eng::Json& room : rooms_) {
    if (interior::block_of(room).contains(tile)) return &room;
  }
  return nullptr;
}

bool InteriorGrid3D::handle_world_tap(const eng::Vec3& world_point) {
  const eng::Vec3 p = to_local(world_point);
  // Also false for points that are not numbers.
  if (!(std::abs(p.x) <= 0.55f * 2.f * kHalfW && std::abs(p.z) <= 0.55f * 2.f * kHalfD)) return false;
  // The limit above is 1.1 times the half size, so with a half width of 10 a tap at 10.8 still
  // counts and is clamped into the edge tile.
  const glm::ivec2 tile = local_to_grid(p);
  if (placement_active_) {
    placement_gx_ = tile.x;
    placement_gy_ = tile.y;
    update_ghost();
    // On an occupied spot the ghost just moves there and the placement goes on; the tap counts as
    // handled either way.
    if (placement_valid_) {
      // Copies: a listener may start another placement while this one is announced.
      const std::string type = placement_type_;
      const glm::ivec2 cell = placement_cell();
      const int rot = placement_rot_;
      // Ends before the announcement; afterwards it would cancel a placement that a listener has
      // just started.
      cancel_placement();
      room_placement_confirmed.emit(type, cell.x, cell.y, rot);
    }
    return true;
  }
  const eng::Json* room = room_at(tile);
  if (!room) {
    footprint_->hide();
    return false;
  }
  const interior::Block b = interior::block_of(*room);
  // Uses the room's whole block, so the mark covers the full room whichever tile was tapped.
  footprint_->set_position(grid_to_local(b.corner.x, b.corner.y, b.size.x, b.size.y) + eng::Vec3(0.f, 0.11f, 0.f));
  footprint_->show();
  // The listener may refresh the grid, which replaces the room list: announce a copy.
  const eng::Json record = *room;
  room_selected.emit(record);
  return true;
}

// ---- per frame ------------------------------------------------------------------------

void InteriorGrid3D::update(double dt) {
  t_ += dt;
  const float t = static_cast<float>(t_);
  // The turn accumulates, so that the markers speed up without a jump when the alarm starts.
  marker_turn_ = std::fmod(marker_turn_ + (code_blue_ ? 2.6 : 1.2) * dt, 2.0 * glm::pi<double>());
  for (std::size_t i = 0; i < markers_.size(); ++i) {
    const RiskMarker& m = markers_[i];
    // Each marker is 1.3 rad ahead of the one before it, so they bob in a wave instead of
    // together.
    m.cube->set_position({0.f, std::sin(3.0f * t + 1.3f * static_cast<float>(i)) * 0.12f, 0.f});
    m.cube->set_rotation_degrees({45.f, 45.f + static_cast<float>(glm::degrees(marker_turn_)), 0.f});
  }
  // The selection breathes, so that its rim shows around the room it lies under.
  if (footprint_->visible()) {
    // Ranges from 1 to 1.06, so the mark never becomes smaller than its block.
    const float grow = 1.f + 0.06f * (0.5f + 0.5f * std::sin(5.f * t));
    footprint_->set_scale({grow, 1.f, grow});
  }
  update_walkers(dt);
  if (code_blue_) update_crisis(dt);
}

void InteriorGrid3D::update_walkers(double dt) {
  for (Walker& w : walkers_) {
    if (!w.figure) continue;
    w.u += 0.12f * static_cast<float>(dt) * w.direction;
    if (w.u >= 1.f) {
      // Set exactly to the end, so that a long frame cannot carry the figure past it.
      w.u = 1.f;
      w.direction = -1.f;
    } else if (w.u <= 0.f) {
      w.u = 0.f;
      w.direction = 1.f;
    }
    w.figure->set_position(w.p0 + (w.p1 - w.p0) * w.u);
    // The product gives the present heading along x, so this also holds for paths whose p1 lies to
    // the left of p0. Movement along z does not affect the facing.
    const bool toward_plus_x = (w.p1.x - w.p0.x) * w.direction > 0.f;
    w.figure->set_rotation_degrees({0.f, toward_plus_x ? 90.f : -90.f, 0.f});
  }
}

void InteriorGrid3D::update_crisis(double dt) {
  const float t = static_cast<float>(t_);
  const float p = 0.5f + 0.5f * std::sin(9.5f * t);
  for (eng::PointLight* light : lights_) light->energy = 1.8f + 5.2f * p;
  for (std::size_t i = 0; i < rings_.size(); ++i) {
    // s climbs from 0 to 1 about every 0.69 s and starts over; the second ring is half a cycle
    // ahead. Over one cycle a ring grows from 0.65 to 2.9 and rises from 0.25 to 1.0.
    const float s = fract_of(1.45f * t + 0.5f * static_cast<float>(i));
    eng::MeshInstance& ring = *rings_[i];
    ring.set_scale({0.65f + 2.25f * s, 1.f, 0.65f + 2.25f * s});
    ring.set_position({ring.position().x, 0.25f + 0.75f * s, ring.position().z});
    // Fades as it swells, so that each ring dissolves instead of vanishing at full size
    // (and barely shows where it spreads past the plan).
    ring.set_opacity((1.f - s) * (1.f - s));
  }
  banner_->color = {1.0f, 0.2f + 0.5f * p, 0.2f + 0.5f * p, 1.f};
  for (Runner& r : crew_) {
    if (!r.figure) continue;
    // The run takes about 2.1 s at 0.48 per second. The cap then holds the runner at the target
    // until set_code_blue starts it again.
    r.progress = std::min(1.f, r.progress + 0.48f * static_cast<float>(dt));
    r.figure->set_position(r.start + (r.target - r.start) * r.progress);
    // Stops the walk just before arrival, at 99 percent of the way.
    r.figure->walking = r.progress < 0.99f;
  }
}

}  // namespace game
