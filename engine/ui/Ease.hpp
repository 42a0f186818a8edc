#pragma once
// Easing curves: progress 0..1 in, eased progress out (BackOut overshoots past 1).

#include <cstdint>

namespace eng::ui {

enum class Ease : std::uint8_t { Linear, QuadOut, CubicIn, CubicOut, CubicInOut, BackOut };

float ease(Ease curve, float t);

}  // namespace eng::ui
