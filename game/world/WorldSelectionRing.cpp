#include "game/world/WorldSelectionRing.hpp"

#include "game/world/MapMotion.hpp"
#include "game/world/MapPalette.hpp"
#include "game/world/WorldMapStyles.hpp"

namespace game {

namespace {
using S = WorldMapStyles;
constexpr int kRingSegments = 36;
}  // namespace

void WorldSelectionRing::build(eng::Node3D& parent, WorldStyleContext& ctx) {
  group_ = parent.emplace_child<eng::Node3D>("SelectionRing");
  inner_material_ = S::make_unshaded_mat(S::COL_SELF, INNER_ALPHA, true);
  S::make_torus(ctx, *group_, 2.35f, 2.62f, {0.f, 0.34f, 0.f}, inner_material_, kRingSegments)->set_name("InnerRing");
  S::make_torus(ctx, *group_, 2.85f, 2.98f, {0.f, 0.3f, 0.f}, MapPalette::glow(ctx, S::COL_RED_GOLD, 0.72f, true),
                kRingSegments)
      ->set_name("OuterRing");
  group_->hide();
}

void WorldSelectionRing::show_at(const eng::Vec3& at, float scale, eng::Color color) {
  if (!group_) return;
  inner_material_->albedo = color.with_alpha(INNER_ALPHA);
  group_->set_scale(scale);
  move_to(at);
  group_->show();
}

void WorldSelectionRing::move_to(const eng::Vec3& at) {
  if (group_) group_->set_position({at.x, 0.f, at.z});
}

void WorldSelectionRing::hide() {
  if (group_) group_->hide();
}

void WorldSelectionRing::spin(double t) {
  if (shown()) group_->set_rotation_degrees({0.f, MapMotion::spin_degrees(SPIN_RATE, t), 0.f});
}

}  // namespace game
