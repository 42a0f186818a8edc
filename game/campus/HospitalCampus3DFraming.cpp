// How the campus fits its mode's view to the screen: the marks it keeps in the free part
// of the picture, and the refit after the picture or its free part changes.

#include "engine/core/Viewport.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/campus/HospitalCampus3D.hpp"
#include "game/campus/InteriorGrid3D.hpp"

#include <array>

namespace game {

namespace {

// Badges drawn before their first layout count as this big (design units).
constexpr eng::Vec2 kPillEstimate{180.f, 36.f};
constexpr float kFramedBubbleLift = 18.f * CampusBadges::UNITS_PER_PIXEL;
// Clear room kept between what is framed and the edges of the free part (design units).
constexpr float kFrameMargin = 16.f;
// A building stands within its scaffold's frame.
constexpr float kFootHalfX = 3.1f, kFootHalfZ = 2.6f;
// The interior plan with its rim, the entrance mat before its front, and the height of
// its back and left walls.
constexpr float kPlanHalfX = 11.2f, kPlanHalfZ = 8.6f, kWallTop = 3.2f;
constexpr float kMatX = -5.2f, kMatHalfX = 1.7f, kMatFront = 9.4f;

eng::Vec2 drawn_size(const eng::ui::Control* c, eng::Vec2 estimate) {
  return c && c->size().x > 0.f ? c->size() : estimate;
}

}  // namespace

float HospitalCampus3D::pixels_per_unit() const {
  if (ctx_.ui) return ctx_.ui->to_window({1.f, 0.f}).x;
  return viewport_size().y / eng::ui::UiRoot::kDesignHeight;
}

std::vector<FrameMark> HospitalCampus3D::frame_marks() const {
  std::vector<FrameMark> marks;
  if (mode_ == "interior") {
    for (float x : {-kPlanHalfX, kPlanHalfX}) {
      for (float z : {-kPlanHalfZ, kPlanHalfZ}) marks.push_back({.world = {x, 0.f, z}});
    }
    for (float x : {kMatX - kMatHalfX, kMatX + kMatHalfX}) marks.push_back({.world = {x, 0.f, kMatFront}});
    for (const eng::Vec3 top : {eng::Vec3{-kPlanHalfX, kWallTop, -kPlanHalfZ}, eng::Vec3{kPlanHalfX, kWallTop, -kPlanHalfZ},
                                eng::Vec3{-kPlanHalfX, kWallTop, kPlanHalfZ}}) {
      marks.push_back({.world = top});
    }
    return marks;
  }
  const float ppu = pixels_per_unit();
  for (const Building& b : buildings_) {
    const eng::Vec3 at = b.node->global_position();
    for (float dx : {-kFootHalfX, kFootHalfX}) {
      for (float dz : {-kFootHalfZ, kFootHalfZ}) marks.push_back({.world = at + eng::Vec3{dx, 0.f, dz}});
    }
    const eng::Vec3 anchor = at + eng::Vec3{0.f, b.badge_height, 0.f};
    const eng::Vec2 pill = drawn_size(badges_->pill(b.id), kPillEstimate) * ppu;
    marks.push_back({.world = anchor, .half_px = pill * 0.5f});
    if (const eng::ui::Control* bubble = badges_->bubble(b.id); bubble && bubble->size().x > 0.f) {
      const eng::Vec2 size = bubble->size() * ppu;
      marks.push_back({.world = anchor, .half_px = size * 0.5f, .offset_px = {0.f, -kFramedBubbleLift * ppu - size.y * 0.5f}});
    }
  }
  return marks;
}

CameraView HospitalCampus3D::framed_view() const {
  const bool inside = mode_ == "interior";
  const std::vector<FrameMark> marks = frame_marks();
  FrameSpace space{.viewport = viewport_size(),
                   .free = ctx_.viewport ? ctx_.viewport->free_rect() : eng::Rect{},
                   .covered = ctx_.viewport ? ctx_.viewport->covered() : std::vector<eng::Rect>{},
                   .margin_px = kFrameMargin * pixels_per_unit(),
                   .max_distance = MAX_DISTANCE,
                   .max_fov = MAX_FOV_DEGREES,
                   .pan_limit = pan_limit()};
  return fit_view(inside ? INTERIOR_VIEW : EXTERIOR_VIEW, marks, space);
}

// A camera the player has not moved since the view was fitted follows the new picture;
// one that was moved stays where the player left it.
void HospitalCampus3D::reframe() {
  if (rig_->target() != framed_) return;
  const bool settled = rig_->current() == rig_->target();
  framed_ = framed_view();
  rig_->apply_view(framed_, settled);
}

}  // namespace game
