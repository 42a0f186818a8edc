#pragma once
// The built-in looks of the campus materials, by key. Every campus model names its
// materials by these keys; a key outside the table gets the neutral grey look.

#include "engine/core/Color.hpp"

#include <span>
#include <string_view>

namespace game {

// The parameters of one flat material (see CampusMaterials::make_flat).
struct MaterialLook {
  eng::Color color{0.85f, 0.88f, 0.9f};  // r, g, b; the alpha is `alpha`
  float roughness = 0.72f;
  float metallic = 0.f;
  eng::Color emission_color{0, 0, 0};
  float emission_energy = 0.f;  // 0: no emission
  float alpha = 1.f;
};

struct PaletteEntry {
  std::string_view key;
  MaterialLook look;
};

class CampusPalette {
 public:
  CampusPalette() = delete;

  // Every built-in key in table order; the first OVERRIDABLE_KEYS of them may be replaced
  // by a packaged material file.
  static std::span<const PaletteEntry> entries();
  static constexpr std::size_t OVERRIDABLE_KEYS = 13;

  // The built-in look of a key, or the neutral look for a key outside the table.
  static const MaterialLook& look(std::string_view key);
  static bool overridable(std::string_view key);
  static const MaterialLook& fallback_look();
};

}  // namespace game
