#pragma once
// A packaged material override as a JSON document; every field is optional and keeps the
// key's built-in value when absent:
//   { "color": [r, g, b] or [r, g, b, a], "alpha": a, "roughness": r, "metallic": m,
//     "emission_color": [r, g, b], "emission_energy": e }
// Colours, alpha, roughness and metallic lie in 0..1, the emission energy in 0..16. A
// document that is not an object, has none of these fields, or has one of the wrong kind
// or out of range is refused as a whole, with the reason.

#include "game/campus/CampusPalette.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace game {

struct MaterialFileResult {
  std::optional<MaterialLook> look;  // empty when refused
  std::string error;                 // why it was refused
};

class MaterialFile {
 public:
  MaterialFile() = delete;
  static constexpr float MAX_EMISSION_ENERGY = 16.f;
  static MaterialFileResult parse(std::string_view text, const MaterialLook& base);
};

}  // namespace game
