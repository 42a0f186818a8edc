#include "game/campus/CampusFraming.hpp"

#include "engine/scene/Camera.hpp"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr int kCentreSteps = 6;
constexpr int kSearchSteps = 14;
constexpr float kCentredPx = 0.5f;

eng::Rect free_part(const FrameSpace& space) {
  const eng::Rect whole{0.f, 0.f, space.viewport.x, space.viewport.y};
  const eng::Rect free = space.free.empty() ? whole : space.free.intersect(whole);
  const float m = space.margin_px;
  return {free.x + m, free.y + m, std::max(0.f, free.w - 2.f * m), std::max(0.f, free.h - 2.f * m)};
}

bool inside(const eng::Rect& box, const eng::Rect& room) {
  return box.x >= room.x && box.y >= room.y && box.right() <= room.right() &&
         box.bottom() <= room.bottom();
}

eng::Rect grown(const eng::Rect& r, float by) { return {r.x - by, r.y - by, r.w + 2.f * by, r.h + 2.f * by}; }

bool overlaps(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

eng::Rect bounds(std::span<const eng::Rect> boxes) {
  if (boxes.empty()) return {};
  float l = boxes[0].x, t = boxes[0].y, r = boxes[0].right(), b = boxes[0].bottom();
  for (const eng::Rect& x : boxes) {
    l = std::min(l, x.x);
    t = std::min(t, x.y);
    r = std::max(r, x.right());
    b = std::max(b, x.bottom());
  }
  return {l, t, r - l, b - t};
}

// A rig seen alone: the same camera and pivot as the campus's, at any view.
class Probe {
 public:
  // Each mark's box on the screen; marks behind the camera are left out.
  const std::vector<eng::Rect>& boxes(const CameraView& view, std::span<const FrameMark> marks, eng::Vec2 viewport) {
    rig_.apply_view(view, true);
    const eng::Camera& camera = rig_.camera();
    boxes_.clear();
    for (const FrameMark& m : marks) {
      if (camera.is_position_behind(m.world)) continue;
      const eng::Vec2 p = camera.project(m.world, viewport) + m.offset_px;
      boxes_.push_back({p.x - m.half_px.x, p.y - m.half_px.y, 2.f * m.half_px.x, 2.f * m.half_px.y});
    }
    return boxes_;
  }
  eng::Rect box(const CameraView& view, std::span<const FrameMark> marks, eng::Vec2 viewport) {
    return bounds(boxes(view, marks, viewport));
  }

  // Moves the view's target on the ground until the marks' box is centred in `room`.
  CameraView centred(CameraView view, std::span<const FrameMark> marks, const FrameSpace& space, const eng::Rect& room) {
    for (int i = 0; i < kCentreSteps; ++i) {
      const eng::Rect seen = box(view, marks, space.viewport);
      if (seen.empty()) break;
      const eng::Vec2 off = room.center() - seen.center();
      if (std::abs(off.x) < kCentredPx && std::abs(off.y) < kCentredPx) break;
      // The ground seen at the box's centre is to be seen at the room's centre.
      const eng::Vec3 from = rig_.ground_point(seen.center(), space.viewport);
      const eng::Vec3 to = rig_.ground_point(room.center(), space.viewport);
      eng::Vec3& t = view.target;
      t.x = std::clamp(t.x + from.x - to.x, -space.pan_limit, space.pan_limit);
      t.z = std::clamp(t.z + from.z - to.z, -space.pan_limit - 2.f, space.pan_limit + 2.f);
    }
    return view;
  }

  // Inside the room (give or take the last step of the centring) and clear of what covers
  // it, by the margin.
  bool fits(const CameraView& view, std::span<const FrameMark> marks, const FrameSpace& space, const eng::Rect& room) {
    const std::vector<eng::Rect>& seen = boxes(view, marks, space.viewport);
    if (seen.empty() || !inside(bounds(seen), grown(room, 2.f * kCentredPx))) return false;
    for (const eng::Rect& cover : space.covered) {
      const eng::Rect keep_off = grown(cover, space.margin_px);
      for (const eng::Rect& b : seen) {
        if (overlaps(b, keep_off)) return false;
      }
    }
    return true;
  }

  // Between a view that does not hold the marks and one that does, differing in `field`
  // (the distance or the lens): the one nearest the first that holds them, found by halving
  // the gap.
  CameraView closest_fit(CameraView lacking, CameraView holding, float CameraView::*field,
                         std::span<const FrameMark> marks, const FrameSpace& space, const eng::Rect& room) {
    for (int i = 0; i < kSearchSteps; ++i) {
      CameraView mid = holding;
      mid.*field = 0.5f * (lacking.*field + holding.*field);
      mid = centred(mid, marks, space, room);
      (fits(mid, marks, space, room) ? holding : lacking) = mid;
    }
    return holding;
  }

 private:
  CampusCameraRig rig_;
  std::vector<eng::Rect> boxes_;
};

// `narrow` is at the farthest distance and does not hold the marks: the narrowest lens up
// to the widest allowed that does, or the widest.
CameraView open_lens(Probe& probe, CameraView narrow, std::span<const FrameMark> marks, const FrameSpace& space,
                     const eng::Rect& room) {
  if (space.max_fov <= narrow.fov) return narrow;
  CameraView wide = narrow;
  wide.fov = space.max_fov;
  wide = probe.centred(wide, marks, space, room);
  if (!probe.fits(wide, marks, space, room)) return wide;
  return probe.closest_fit(narrow, wide, &CameraView::fov, marks, space, room);
}

}  // namespace

eng::Rect marks_on_screen(const CameraView& view, std::span<const FrameMark> marks, eng::Vec2 viewport) {
  return Probe().box(view, marks, viewport);
}

CameraView fit_view(const CameraView& base, std::span<const FrameMark> marks, const FrameSpace& space) {
  const eng::Rect room = free_part(space);
  Probe probe;
  if (marks.empty() || room.empty() || probe.fits(base, marks, space, room)) return base;

  CameraView near = probe.centred(base, marks, space, room);
  if (probe.fits(near, marks, space, room)) return near;
  CameraView far = base;
  far.distance = std::max(base.distance, space.max_distance);
  far = probe.centred(far, marks, space, room);
  if (!probe.fits(far, marks, space, room)) return open_lens(probe, far, marks, space, room);
  return probe.closest_fit(near, far, &CameraView::distance, marks, space, room);
}

}  // namespace game
