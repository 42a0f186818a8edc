#pragma once
// Small value types shared by every interface element: edges, placement presets, size
// flags, press modes, pointer events and the 2D transform from an element to the screen.

#include "engine/core/Geometry.hpp"
#include "engine/ui/BoxStyle.hpp"  // Sides: anchors, offsets and margins

#include <cstdint>

namespace eng::ui {

// Where a rectangle grows when its anchored size is below its minimum size.
enum class Grow : std::uint8_t { Begin, End, Both };

enum class Preset : std::uint8_t {
  TopLeft, TopRight, BottomLeft, BottomRight,
  CenterLeft, CenterTop, CenterRight, CenterBottom, Center,
  LeftWide, TopWide, RightWide, BottomWide, VCenterWide, HCenterWide,
  FullRect,
};

// How a container places an element along one axis. Fill takes the whole slot; the
// other modes keep the minimum size at the start, middle or end of the slot. Expand asks
// for a share of the free space, in proportion to `ratio`.
enum class SizeMode : std::uint8_t { Fill, Begin, Center, End };

struct SizeFlags {
  SizeMode mode = SizeMode::Fill;
  bool expand = false;
  float ratio = 1.0f;

  static constexpr SizeFlags fill() { return {}; }
  static constexpr SizeFlags expand_fill(float ratio = 1.0f) { return {SizeMode::Fill, true, ratio}; }
  static constexpr SizeFlags shrink(SizeMode mode) { return {mode, false, 1.0f}; }
  static constexpr SizeFlags begin() { return shrink(SizeMode::Begin); }
  static constexpr SizeFlags center() { return shrink(SizeMode::Center); }
  static constexpr SizeFlags end() { return shrink(SizeMode::End); }
  friend constexpr bool operator==(const SizeFlags&, const SizeFlags&) = default;
};

// How an element takes pointer presses: Stop takes them (nothing below sees them), Pass
// reacts and lets them through to what lies below, Ignore is invisible to presses.
enum class PressMode : std::uint8_t { Stop, Pass, Ignore };

enum class Cursor : std::uint8_t { Arrow, PointingHand, IBeam };

// Pointer ids: the mouse, or a finger index from 0.
inline constexpr int kMousePointer = -1;

struct PointerEvent {
  int pointer = kMousePointer;
  Vec2 position{0, 0};  // design units, screen space
  Vec2 local{0, 0};     // inside the receiving element's own rectangle
};

// Maps an element's local units to screen design units: p * scale + offset.
struct Xform {
  Vec2 scale{1, 1};
  Vec2 offset{0, 0};

  Vec2 apply(Vec2 p) const { return p * scale + offset; }
  Rect apply(const Rect& r) const {
    const Vec2 a = apply(Vec2{r.x, r.y});
    return {a.x, a.y, r.w * scale.x, r.h * scale.y};
  }
  bool invertible() const { return scale.x != 0 && scale.y != 0; }
  Vec2 inverse(Vec2 q) const { return (q - offset) / scale; }
  // This transform followed by `inner` (inner's output is this one's input).
  Xform then(const Xform& inner) const { return {scale * inner.scale, apply(inner.offset)}; }
};

}  // namespace eng::ui
