#pragma once
// Surface looks. A material is a shared object: every node that points at it draws with
// it, and nodes change their look by pointing at another material. Colours are authored
// in sRGB, as they appear on screen; the renderer lights in linear space.
//
// Lit materials: albedo with alpha, roughness, metallic, emission colour and energy. An
// alpha below 0.99 makes them blended and double-sided.
// Unshaded materials ignore light: alpha-blended (alpha below 0.999) or additive (adds
// its colour to what lies behind), without depth writes when blended, optionally
// double-sided. Opaque unshaded materials draw with the opaque objects.

#include "engine/core/Color.hpp"
#include "engine/core/Geometry.hpp"

#include <memory>

namespace eng {

enum class BlendMode { Opaque, Alpha, Additive };

struct LitMaterialSettings {
  Color albedo{1, 1, 1, 1};
  float roughness = 0.72f;
  float metallic = 0.f;
  Color emission{0, 0, 0, 1};
  float emission_energy = 0.f;  // 0: no emission
};

struct UnshadedMaterialSettings {
  Color color{1, 1, 1, 1};
  bool additive = false;
  bool double_sided = true;
};

struct Material {
  bool unshaded = false;
  Color albedo{1, 1, 1, 1};
  float roughness = 0.72f;
  float metallic = 0.f;
  Color emission{0, 0, 0, 1};
  float emission_energy = 0.f;
  BlendMode blend = BlendMode::Opaque;
  bool double_sided = false;
  bool depth_write = true;

  bool blended() const { return blend != BlendMode::Opaque; }

  // The rules above applied to the settings. Later changes of albedo alpha should go
  // through set_alpha so that the blending follows.
  static std::shared_ptr<Material> lit(const LitMaterialSettings& s);
  static std::shared_ptr<Material> unshaded_color(const UnshadedMaterialSettings& s);

  // Changes the alpha and re-derives blending, depth writes and culling from it.
  void set_alpha(float alpha);

  // The colours in linear light as the renderer uses them: albedo with alpha, and the
  // emission times its energy. Kept until the authored values change.
  struct Linear {
    Vec4 albedo{1.f};
    Vec3 emission{0.f};
  };
  const Linear& linear() const;

 private:
  struct LinearCache {
    Color albedo{-1, -1, -1, -1};
    Color emission;
    float energy = 0.f;
    Linear value;
  };
  mutable LinearCache linear_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace eng
