#pragma once
// How one draw sets up the pipeline: program, culling and blending. Draws of one state
// and one mesh can share an instanced draw whatever their materials, because the
// material's values travel per instance (or per vertex in merged geometry).

#include "engine/core/Geometry.hpp"
#include "engine/scene/Material.hpp"

#include <cstdint>

namespace eng {

struct DrawState {
  bool unshaded = false;
  bool double_sided = false;
  BlendMode blend = BlendMode::Opaque;  // blended draws write no depth
  // Lit with a sharp reflection (smooth or metal): all of its light is found per pixel.
  bool glossy = false;

  std::uint32_t bits() const {
    return (unshaded ? 1u : 0u) | (double_sided ? 2u : 0u) | (static_cast<std::uint32_t>(blend) << 2) |
           (glossy ? 16u : 0u);
  }
  bool operator==(const DrawState&) const = default;
};

// What an object looks like in linear light: its material's values with the object's
// tint, opacity and emission applied.
struct SurfaceLook {
  Vec4 albedo{1.f};    // colour and opacity
  Vec4 emission{0.f};  // emitted light, roughness in w
  float metallic = 0.f;
  bool operator==(const SurfaceLook&) const = default;
};

inline SurfaceLook surface_look(const Material& m, const Vec4& tint, const Vec3& emission) {
  const Material::Linear& lin = m.linear();
  return {lin.albedo * tint, Vec4(lin.emission + emission, m.roughness), m.metallic};
}

// The draw state of a material, blended with alpha when the object's opacity asks for it.
inline DrawState draw_state(const Material& m, bool faded) {
  const BlendMode blend = m.blended() ? m.blend : faded ? BlendMode::Alpha : BlendMode::Opaque;
  // Rough dielectrics reflect a blurred sky that varies slowly over a surface.
  const bool glossy = !m.unshaded && (m.roughness < 0.5f || m.metallic > 0.1f);
  return {m.unshaded, m.double_sided, blend, glossy};
}

// Inverse transpose of the upper 3x3 (as the cofactors with the determinant's sign), which
// keeps normals perpendicular under non-uniform scale and stays defined when a scale is
// zero: a flattened box keeps the normals of its broad faces.
inline glm::mat3 normal_matrix(const Mat4& m) {
  const glm::mat3 a(m);
  const glm::mat3 cof(glm::cross(a[1], a[2]), glm::cross(a[2], a[0]), glm::cross(a[0], a[1]));
  return glm::determinant(a) < 0.f ? -cof : cof;
}

}  // namespace eng
