#pragma once
// The ring that marks the selected site or march: an inner ring in the relation's colour
// and an outer gold ring, lying on the ground, turning while shown. It stands under the
// node it marks and follows it (a moving convoy) until it is hidden or told to let go;
// it updates after everything it can mark has moved.

#include "engine/core/Color.hpp"
#include "engine/scene/Material.hpp"
#include "engine/scene/Node3D.hpp"
#include "game/world/WorldStyleContext.hpp"

namespace game {

class WorldSelectionRing : public eng::Node3D {
 public:
  static constexpr float SPIN_RATE = 1.6f;  // radians per second
  static constexpr float INNER_ALPHA = 0.95f;

  // Hidden until shown.
  explicit WorldSelectionRing(WorldStyleContext& ctx);

  // Shows the ring under `marked` with the scale and the inner ring's colour.
  void show_under(const eng::Node3D& marked, float scale, eng::Color color);
  // Stops following; the ring stays where it is.
  void let_go() { marked_ = nullptr; }
  void hide_ring();

  bool shown() const { return visible(); }
  const eng::Node3D* marked() const { return marked_; }
  eng::Color inner_color() const { return inner_material_->albedo; }

  void update(double dt) override;

 private:
  void stand_under_marked();

  eng::MaterialPtr inner_material_;  // the ring's own, recoloured at each selection
  const eng::Node3D* marked_ = nullptr;
  double clock_ = 0.0;
};

}  // namespace game
