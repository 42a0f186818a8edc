#pragma once
// The part of the screen the HUD leaves to the 3D picture, as it was last laid out, in
// design units: the band between its top group and its navigation, and the side rails
// that still cover parts of that band. Empty before its first layout.

#include "engine/core/Geometry.hpp"

#include <array>
#include <span>

namespace game {

class HudOverlay;

struct HudFreeArea {
  eng::Rect free{};
  std::array<eng::Rect, 2> rails{};  // the shown ones first
  std::size_t rail_count = 0;

  std::span<const eng::Rect> covered() const { return std::span(rails).first(rail_count); }
};

HudFreeArea hud_free_area(const HudOverlay& hud);

}  // namespace game
