/*
 * Derives a material's blending state from its alpha and converts its authored colours to linear
 * light. Both factories fill in the fields first and finish with set_alpha, which reads `unshaded`
 * and `blend` to choose its rule. linear() compares the authored values with those it last
 * converted, so direct writes to the colour fields are noticed too.
 */
#include "engine/scene/Material.hpp"

#include "engine/scene/LinearColor.hpp"

#include <algorithm>

namespace eng {

namespace {
constexpr float kLitOpaqueAlpha = 0.99f;
constexpr float kUnshadedOpaqueAlpha = 0.999f;
}  // namespace

std::shared_ptr<Material> Material::lit(const LitMaterialSettings& s) {
  auto m = std::make_shared<Material>();
  m->albedo = s.albedo;
  m->roughness = s.roughness;
  m->metallic = s.metallic;
  m->emission = s.emission;
  m->emission_energy = s.emission_energy > 0.f ? s.emission_energy : 0.f;
  m->set_alpha(s.albedo.a);
  return m;
}

std::shared_ptr<Material> Material::unshaded_color(const UnshadedMaterialSettings& s) {
  auto m = std::make_shared<Material>();
  m->unshaded = true;
  m->albedo = s.color;
  m->blend = s.additive ? BlendMode::Additive : BlendMode::Opaque;
  m->double_sided = s.double_sided;
  m->set_alpha(s.color.a);
  return m;
}

void Material::set_alpha(float alpha) {
  albedo.a = alpha;
  if (unshaded) {
    // Additive is chosen by the settings, not derived, so no alpha replaces it.
    if (blend != BlendMode::Additive) {
      blend = alpha < kUnshadedOpaqueAlpha ? BlendMode::Alpha : BlendMode::Opaque;
    }
  } else {
    blend = alpha < kLitOpaqueAlpha ? BlendMode::Alpha : BlendMode::Opaque;
    double_sided = blended();
  }
  depth_write = !blended();
}

const Material::Linear& Material::linear() const {
  // The cached albedo starts at -1 in each channel, which no ordinary colour equals, so the first
  // call converts.
  LinearCache& c = linear_;
  if (c.albedo != albedo || c.emission != emission || c.energy != emission_energy) {
    c.albedo = albedo;
    c.emission = emission;
    c.energy = emission_energy;
    c.value.albedo = to_linear(albedo);
    c.value.emission = to_linear_rgb(emission) * std::max(0.f, emission_energy);
  }
  return c.value;
}

}  // namespace eng
