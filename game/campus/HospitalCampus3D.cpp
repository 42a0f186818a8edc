/*
 * Runs the campus scene: the lasting parts are built once, buildings and badges are rebuilt when
 * the store reports a change, and motion follows elapsed_. Store signals lead to
 * refresh_from_state and set_code_blue, viewport signals to reframe. mode_ decides which group is
 * visible, which view is fitted and whether badges are placed. Placement calls are passed on to
 * grid_, which may be null; then no placement starts.
 */
#include "game/campus/HospitalCampus3D.hpp"

#include "engine/core/Args.hpp"
#include "engine/core/Viewport.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/DirectionalLight.hpp"
#include "game/campus/AnimationMath.hpp"
#include "game/campus/CampusSlots.hpp"
#include "game/campus/ExteriorBuildingVisual.hpp"
#include "game/campus/InteriorGrid3D.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameState.hpp"

#include <cmath>

namespace game {

namespace {

const eng::Color kSunColour{1.0f, 0.94f, 0.84f};
constexpr double kSunPulseRate = 8.5;
constexpr double kCraneRate = 0.55, kCraneSwing = 0.85;  // radians
constexpr double kRingTurnRate = 0.9;                      // radians per second

}  // namespace

// The order matters. refresh_from_state needs the building group, the grid and badges_, and
// set_mode needs the rig and the finished buildings, because the exterior view is fitted around
// them. The preview options come last so that "--mode=" overrides the exterior start.
HospitalCampus3D::HospitalCampus3D(const ViewContext& context) : ctx_(context) {
  build_environment();
  rig_ = emplace_child<CampusCameraRig>();
  build_exterior();
  build_interior_grid();
  badges_ = std::make_unique<CampusBadges>(
      ctx_.overlay, [this](const std::string& id, const std::string& key, double amount) { collect(id, key, amount); });
  if (ctx_.viewport) {
    connections_ += ctx_.viewport->resized.connect([this](eng::Vec2) { reframe(); });
    connections_ += ctx_.viewport->free_area_changed.connect([this] { reframe(); });
  }
  if (GameState* state = ctx_.services.state) {
    connections_ += state->buildings_changed.connect([this](const eng::Json&) { refresh_from_state(); });
    connections_ += state->code_blue_changed.connect([this](bool active) { set_code_blue(active); });
  }
  refresh_from_state();
  set_mode("exterior", true);
  apply_preview_options();
}

// Disconnects before the members go, so that a signal raised during teardown cannot call into a
// half-destroyed campus.
HospitalCampus3D::~HospitalCampus3D() { connections_.clear(); }

void HospitalCampus3D::on_enter_tree() {
  // The camera is made current on the first entry; entering the tree again leaves the current
  // camera as it is.
  if (entered_) return;
  entered_ = true;
  rig_->camera().make_current();
}

eng::Camera* HospitalCampus3D::view_camera() const { return &rig_->camera(); }

void HospitalCampus3D::play(std::string_view cue) const {
  if (ctx_.services.audio) ctx_.services.audio->play_sfx(cue);
}

eng::Vec2 HospitalCampus3D::viewport_size() const {
  return ctx_.viewport ? ctx_.viewport->size() : eng::Vec2(540.f, 960.f);
}

// ---- refresh -------------------------------------------------------------------------------

void HospitalCampus3D::refresh_from_state() {
  const GameState* state = ctx_.services.state;
  // A missing store, a value that is not an array and an empty array all lead to the demo
  // buildings.
  const bool stored = state && state->buildings.is_array() && !state->buildings.as_array().empty();
  rebuild_buildings(stored ? state->buildings : demo_buildings());
  // Follows rebuild_buildings because the badge list is made from its nodes and from pointers to
  // its records.
  rebuild_badges();
  if (grid_) grid_->refresh_from_state();
  if (state) set_code_blue(state->code_blue_active);
}

void HospitalCampus3D::rebuild_badges() {
  std::vector<CampusBadges::Building> list;
  list.reserve(buildings_.size());
  // The record pointers lead into buildings_ and hold until the next rebuild_buildings clears it.
  for (const Building& b : buildings_) list.push_back({b.node, b.id, &b.record, b.badge_height});
  badges_->rebuild(list);
}

const HospitalCampus3D::Building* HospitalCampus3D::building(std::string_view id) const {
  for (const Building& b : buildings_) {
    if (b.id == id) return &b;
  }
  return nullptr;
}

eng::Node3D* HospitalCampus3D::scaffold(std::string_view id) const {
  for (const auto& [building_id, node] : scaffolds_) {
    if (building_id == id) return node;
  }
  return nullptr;
}

// ---- modes and alarms ----------------------------------------------------------------------

void HospitalCampus3D::set_mode(std::string_view new_mode, bool instant) {
  mode_ = new_mode == "interior" ? "interior" : "exterior";
  const bool outside = mode_ == "exterior";
  exterior_->set_visible(outside);
  badges_->set_visible(outside);
  if (grid_) grid_->set_visible(!outside);
  if (outside) cancel_room_placement();
  // framed_view reads mode_, so the mode is set first. framed_ is kept because reframe compares
  // the camera's target with it to tell whether the player has moved the view.
  framed_ = framed_view();
  rig_->apply_view(framed_, instant);
}

void HospitalCampus3D::set_code_blue(bool active) {
  code_blue_ = active;
  if (grid_) grid_->set_code_blue(active);
  // Reaches the models that exist now; rebuild_buildings hands code_blue_ to those made later.
  // Prefabs of another class are passed over.
  for (const Building& b : buildings_) {
    if (auto* model = dynamic_cast<ExteriorBuildingVisual*>(b.node)) model->set_alert_pulse(active);
  }
}

void HospitalCampus3D::start_room_placement(std::string_view room_type) {
  if (mode_ != "interior") set_mode("interior");
  if (grid_) grid_->start_placement(room_type);
}

void HospitalCampus3D::cancel_room_placement() {
  if (grid_) grid_->cancel_placement();
}

void HospitalCampus3D::rotate_room_placement() {
  if (grid_) grid_->rotate_placement();
}

void HospitalCampus3D::focus_building(std::string_view building_id) {
  if (mode_ != "exterior") set_mode("exterior");
  const Building* b = building(building_id);
  // An unknown id still leaves the campus in exterior mode, with the camera target and the
  // selection otherwise untouched.
  if (!b) return;
  rig_->focus_on(b->node->position());
  // Marks the building as selected without emitting building_selected or playing the click, unlike
  // a tap.
  selected_ = b->id;
  ring_->set_position({b->node->position().x, 0.05f, b->node->position().z});
  ring_->show();
}

// ---- command-line preview --------------------------------------------------------------------

void HospitalCampus3D::apply_preview_options() {
  if (!ctx_.args) return;
  if (auto mode = ctx_.args->value("mode")) {
    // "code_blue" is a preview of its own: the interior with the alarm on. Other values except
    // "interior" show the exterior.
    if (*mode == "code_blue") {
      set_mode("interior", true);
      set_code_blue(true);
    } else {
      set_mode(*mode == "interior" ? "interior" : "exterior", true);
    }
  }
  shot_.arm(ctx_);
}

// ---- frame ---------------------------------------------------------------------------------

void HospitalCampus3D::update(double dt) {
  elapsed_ += dt;
  shot_.step(ctx_);
  animate(dt);
}

void HospitalCampus3D::animate(double dt) {
  rig_->step(dt);
  if (code_blue_ && mode_ == "interior") {
    // p runs from 0 to 1 and back about every 0.74 s; green and blue fall from 0.58 at p = 0 to
    // 0.36 at p = 1, which deepens the red.
    const float p = 0.5f + 0.5f * static_cast<float>(std::sin(kSunPulseRate * elapsed_));
    sun_->color = {1.0f, 0.58f - 0.22f * p, 0.58f - 0.22f * p};
  } else {
    sun_->color = kSunColour;
  }
  traffic_->step(dt, elapsed_);
  // Swings about 49 degrees to either side; the scaffolds share this one angle and so move in
  // step.
  const float crane = to_degrees(std::sin(kCraneRate * elapsed_) * kCraneSwing);
  for (const auto& [id, node] : scaffolds_) {
    // The cast relies on build_scaffold making "CraneArm" as an eng::Node3D.
    if (auto* arm = static_cast<eng::Node3D*>(node->find_child("CraneArm"))) arm->set_rotation_degrees({0.f, crane, 0.f});
  }
  if (ring_->visible()) ring_->set_rotation_degrees({0.f, turn_degrees(kRingTurnRate * elapsed_), 0.f});
  // Placed after the rig's step, so that the badges are projected with this frame's camera.
  if (mode_ == "exterior") badges_->place(rig_->camera(), viewport_size(), ctx_.ui, elapsed_);
}

}  // namespace game
