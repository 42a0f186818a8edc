#pragma once
// The ring that marks the selected site or march: an inner ring in the relation's colour
// and an outer gold ring, lying on the ground, turning while shown.

#include "engine/core/Color.hpp"
#include "engine/scene/Material.hpp"
#include "engine/scene/MeshInstance.hpp"
#include "engine/scene/Node3D.hpp"
#include "game/world/WorldStyleContext.hpp"

namespace game {

class WorldSelectionRing {
 public:
  static constexpr float SPIN_RATE = 1.6f;  // radians per second
  static constexpr float INNER_ALPHA = 0.95f;

  // The hidden group `SelectionRing` under `parent`.
  void build(eng::Node3D& parent, WorldStyleContext& ctx);

  // Shows the ring on the ground under `at` with the scale and the inner ring's colour.
  void show_at(const eng::Vec3& at, float scale, eng::Color color);
  void move_to(const eng::Vec3& at);
  void hide();
  // The ring's turn at map clock `t` seconds, while it is shown.
  void spin(double t);

  eng::Node3D* group() const { return group_; }
  bool shown() const { return group_ && group_->visible(); }
  eng::Color inner_color() const { return inner_material_ ? inner_material_->albedo : eng::Color{}; }

 private:
  eng::Node3D* group_ = nullptr;
  eng::MaterialPtr inner_material_;  // the ring's own, recoloured at each selection
};

}  // namespace game
