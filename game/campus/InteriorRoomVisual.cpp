/*
 * Builds a room's model from its type and size, and animates its pulse lights. A setter that
 * changes a value stores it and asks for a rebuild; build() then refreshes the cached materials
 * and the steady look of each light, which update() uses to recolour them.
 */
#include "game/campus/InteriorRoomVisual.hpp"

#include "game/campus/RoomDesigns.hpp"

#include <cmath>

namespace game {

namespace {
constexpr double kAlarmRate = 9.5;  // radians per second
}  // namespace

InteriorRoomVisual::InteriorRoomVisual(const MeshKit& kit, std::string_view room_type, std::string name)
    : ProceduralModel(kit, std::move(name)), room_type_(room_type) {}

void InteriorRoomVisual::set_room_type(std::string_view type) {
  if (type == room_type_) return;
  room_type_ = std::string(type);
  rebuild_if_entered();
}

void InteriorRoomVisual::set_grid_size(glm::ivec2 size) {
  if (size == grid_size_) return;
  grid_size_ = size;
  rebuild_if_entered();
}

void InteriorRoomVisual::set_tile_size(float size) {
  if (size == tile_size_) return;
  tile_size_ = size;
  rebuild_if_entered();
}

eng::Vec2 InteriorRoomVisual::shell_size() const {
  return {static_cast<float>(grid_size_.x) * tile_size_ - 0.14f,
          static_cast<float>(grid_size_.y) * tile_size_ - 0.14f};
}

void InteriorRoomVisual::build(eng::Node3D& group) {
  lamps_ = LampMaterials::from(kit().palette());
  teal_ = kit().palette().get_mat("neon_teal");
  const eng::Vec2 size = shell_size();
  build_room_design(room_type_, {kit(), group, size.x, size.y, pulses_});
  amber_.clear();
  // Runs parallel to pulses_, since update() indexes both with the same i, so it must be refilled
  // whenever that list is. A node name containing "amber" selects amber, any other teal.
  for (const auto* light : pulses_) amber_.push_back(light->name().find("amber") != std::string::npos);
}

void InteriorRoomVisual::update(double dt) {
  if (!code_blue_ && pulses_.empty()) return;
  t_ += dt;
  // The sine changes sign every pi / 9.5, about 0.33 seconds, so each colour holds that long.
  const bool high = std::sin(kAlarmRate * t_) > 0.0;
  for (std::size_t i = 0; i < pulses_.size(); ++i) {
    const eng::MaterialPtr& look =
        code_blue_ ? (high ? lamps_.red : lamps_.amber) : (amber_[i] ? lamps_.amber : teal_);
    LampMaterials::show(*pulses_[i], look);
  }
}

}  // namespace game
