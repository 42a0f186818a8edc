/*
 * Keeps the linear-light values that the renderer reads in step with every change of tint, opacity
 * or emission.
 */
#include "engine/scene/MeshInstance.hpp"

#include "engine/scene/LinearColor.hpp"

#include <algorithm>

namespace eng {

void MeshInstance::set_tint(const Color& tint) {
  if (tint == tint_) return;
  // Clamped before the conversion, so an opacity of 1.5 is stored as 1.
  tint_ = {tint.r, tint.g, tint.b, std::clamp(tint.a, 0.f, 1.f)};
  linear_tint_ = to_linear(tint_);
}

void MeshInstance::set_opacity(float opacity) { set_tint(tint_.with_alpha(opacity)); }

void MeshInstance::set_emission(const Color& color, float energy) {
  emission_ = color;
  emission_energy_ = std::max(0.f, energy);
  linear_emission_ = to_linear_rgb(color) * emission_energy_;
}

}  // namespace eng
