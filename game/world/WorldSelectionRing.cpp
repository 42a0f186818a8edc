/*
 * Builds the two tori of the mark once and keeps them hidden; each selection then only recolours
 * the inner one, rescales the node and places it. The marked node is held as a plain pointer, so
 * let_go or hide_ring must come before that node is freed, or the next visible update reads it.
 */
#include "game/world/WorldSelectionRing.hpp"

#include "game/world/MapMotion.hpp"
#include "game/world/MapPalette.hpp"
#include "game/world/WorldMapStyles.hpp"

namespace game {

namespace {
using S = WorldMapStyles;
constexpr int kRingSegments = 36;
}  // namespace

WorldSelectionRing::WorldSelectionRing(WorldStyleContext& ctx) : eng::Node3D("SelectionRing") {
  inner_material_ = S::make_unshaded_mat(S::COL_SELF, INNER_ALPHA, true);
  S::make_torus(ctx, *this, 2.35f, 2.62f, {0.f, 0.34f, 0.f}, inner_material_, kRingSegments)->set_name("InnerRing");
  S::make_torus(ctx, *this, 2.85f, 2.98f, {0.f, 0.3f, 0.f}, MapPalette::glow(ctx, S::COL_RED_GOLD, 0.72f, true),
                kRingSegments)
      ->set_name("OuterRing");
  hide();
}

void WorldSelectionRing::show_under(const eng::Node3D& marked, float scale, eng::Color color) {
  inner_material_->albedo = color.with_alpha(INNER_ALPHA);
  set_scale(scale);
  marked_ = &marked;
  stand_under_marked();
  show();
}

void WorldSelectionRing::hide_ring() {
  marked_ = nullptr;
  hide();
}

void WorldSelectionRing::stand_under_marked() {
  if (!marked_) return;
  const eng::Node3D* parent = parent_3d();
  // The marked node may hang under another parent, so its global position is converted first; its
  // height is dropped.
  const eng::Vec3 at = parent ? parent->to_local(marked_->global_position()) : marked_->global_position();
  set_position({at.x, 0.f, at.z});
}

void WorldSelectionRing::update(double dt) {
  clock_ += dt;
  if (!visible()) return;
  stand_under_marked();
  set_rotation_degrees({0.f, MapMotion::spin_degrees(SPIN_RATE, clock_), 0.f});
}

}  // namespace game
