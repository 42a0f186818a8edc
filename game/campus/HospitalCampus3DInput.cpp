// The campus's own input (what the interface did not take) and what a tap picks.

#include "engine/scene/Camera.hpp"
#include "game/campus/CampusSlots.hpp"
#include "game/campus/HospitalCampus3D.hpp"
#include "game/campus/InteriorGrid3D.hpp"

#include <array>

namespace game {

float HospitalCampus3D::pan_limit() const {
  return mode_ == "interior" ? INTERIOR_PAN_LIMIT : EXTERIOR_PAN_LIMIT;
}

void HospitalCampus3D::handle_input(const eng::InputEvent& event) {
  // Hidden (the map is shown): no input, and no gesture half-way either.
  if (!is_visible_in_tree()) {
    gestures_.reset();
    return;
  }
  const std::optional<eng::ui::Gesture> g = gestures_.handle(event);
  if (!g) return;
  switch (g->type) {
    case eng::ui::GestureType::Tap: resolve_tap(g->position); break;
    case eng::ui::GestureType::Drag: rig_->pan(g->delta, pan_limit()); break;
    case eng::ui::GestureType::Pinch: rig_->zoom_by(-g->spread * PINCH_FACTOR); break;
    case eng::ui::GestureType::Zoom: rig_->zoom_by(-g->steps * WHEEL_STEP); break;
    case eng::ui::GestureType::Hover:
      if (mode_ == "interior" && grid_) grid_->handle_world_hover(rig_->ground_point(g->position, viewport_size()));
      break;
    case eng::ui::GestureType::AltPress:
      if (mode_ == "interior") rotate_room_placement();
      break;
  }
}

void HospitalCampus3D::resolve_tap(eng::Vec2 screen_px) {
  const eng::Vec3 point = rig_->ground_point(screen_px, viewport_size());
  if (mode_ == "interior") {
    if (grid_) grid_->handle_world_tap(point);
    return;
  }
  if (const Building* b = building_near(point)) {
    select_building(*b);
  } else {
    clear_selection();
  }
}

const HospitalCampus3D::Building* HospitalCampus3D::building_near(const eng::Vec3& p) const {
  std::array<eng::Vec3, BUILDING_SLOTS.size()> at{};
  for (std::size_t i = 0; i < buildings_.size(); ++i) at[i] = buildings_[i].node->global_position();
  const int pick = nearest_on_ground(std::span(at).first(buildings_.size()), p, PICK_RADIUS);
  return pick < 0 ? nullptr : &buildings_[static_cast<std::size_t>(pick)];
}

void HospitalCampus3D::select_building(const Building& b) {
  selected_ = b.id;
  ring_->set_position({b.node->position().x, 0.05f, b.node->position().z});
  ring_->show();
  // Copies: a listener may refresh the campus, which replaces the building.
  const std::string id = b.id;
  const eng::Json record = b.record;
  building_selected.emit(id, record);
  play("click");
}

void HospitalCampus3D::clear_selection() {
  selected_.clear();
  ring_->hide();
}

void HospitalCampus3D::collect(const std::string& id, const std::string& key, double amount) {
  // Copies: the announcement may rebuild the badges that hold these texts.
  const std::string building = id, resource = key;
  resource_collected.emit(building, resource, amount);
  play("collect");
  badges_->remove_bubble(building);
}

}  // namespace game
