/*
 * Maps progress to an eased value with plain polynomials, clamping the input first so progress
 * outside 0..1 gives an end value.
 */
#include "engine/ui/Ease.hpp"

#include <algorithm>

namespace eng::ui {

float ease(Ease curve, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (curve) {
    case Ease::Linear: return t;
    case Ease::QuadOut: return 1 - (1 - t) * (1 - t);
    case Ease::CubicIn: return t * t * t;
    case Ease::CubicOut: {
      const float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::CubicInOut: {
      if (t < 0.5f) return 4 * t * t * t;
      const float u = -2 * t + 2;
      return 1 - u * u * u / 2;
    }
    case Ease::BackOut: {
      // Since c3 is c1 + 1, t = 0 still gives 0.
      constexpr float c1 = 1.70158f, c3 = c1 + 1;
      const float u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

}  // namespace eng::ui
