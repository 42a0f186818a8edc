#pragma once
// Fitting a mode's camera view to the screen it is seen on. The stated views suit a
// picture with room to spare; on a narrow phone, or where the HUD covers the sides, the
// campus's buildings and badges (or the interior plan) would run off the free part of
// the picture. A fitted view keeps the pitch and the yaw: when the marks do not all lie
// inside the free part it first moves the target on the ground to centre them there, then,
// only as far as needed, takes the camera back, and, where even the farthest distance is
// not enough and the space allows it, opens the lens.

#include "engine/core/Geometry.hpp"
#include "game/campus/CampusCameraRig.hpp"

#include <span>
#include <vector>

namespace game {

// A point to keep in the picture, with the half size in pixels of what is drawn around
// it (a badge; zero for a bare point) and where that is centred from the point.
struct FrameMark {
  eng::Vec3 world{0.f};
  eng::Vec2 half_px{0.f};
  eng::Vec2 offset_px{0.f};
};

struct FrameSpace {
  eng::Vec2 viewport{540.f, 960.f};  // the whole picture, in pixels
  eng::Rect free{};                  // between the interface's bars; empty: all of it
  std::vector<eng::Rect> covered;    // what still covers parts of it (side rails)
  float margin_px = 0.f;             // kept clear inside the free part
  float max_distance = 0.f;          // the farthest the camera may go back
  float max_fov = 0.f;               // the widest lens, degrees; below the view's: keep it
  float pan_limit = 0.f;             // the target stays within x ±L, z ±(L + 2)
};

// `base` when every mark already fits; otherwise the view as described above. When even
// the farthest distance and the widest lens cannot hold them all, they are centred there.
CameraView fit_view(const CameraView& base, std::span<const FrameMark> marks, const FrameSpace& space);

// The smallest box around the marks as seen through `view` (marks behind the camera are
// left out); empty when none is in front.
eng::Rect marks_on_screen(const CameraView& view, std::span<const FrameMark> marks, eng::Vec2 viewport);

}  // namespace game
