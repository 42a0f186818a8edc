/*
 * Holds the built-in looks in one constant table and answers queries by comparing whole keys in a
 * linear scan. CampusMaterials::load asks look for the starting values and overridable for whether
 * a packaged file may replace them. Row order carries meaning, because the leading rows are the
 * overridable ones: a new key belongs after them unless a file may replace it. The data is
 * constexpr with static storage, so the references and views handed out stay valid for the whole
 * run.
 */
#include "game/campus/CampusPalette.hpp"

#include <algorithm>
#include <array>

namespace game {

namespace {

// Colour, roughness, metallic, emission colour and energy, alpha.
constexpr std::array<PaletteEntry, 64> kPalette{{
    {"clinical_white", {{0.93f, 0.95f, 0.97f}, 0.55f, 0.04f, {0, 0, 0}, 0.f, 1.0f}},
    {"glass_blue", {{0.26f, 0.62f, 0.85f}, 0.12f, 0.25f, {0.18f, 0.52f, 0.78f}, 0.35f, 0.68f}},
    {"emergency_red", {{0.88f, 0.16f, 0.18f}, 0.42f, 0.08f, {0.92f, 0.18f, 0.18f}, 0.12f, 1.0f}},
    {"emergency_blue", {{0.11f, 0.42f, 0.9f}, 0.4f, 0.1f, {0.15f, 0.5f, 1.0f}, 0.18f, 1.0f}},
    {"asphalt", {{0.2f, 0.23f, 0.27f}, 0.9f, 0.0f, {0, 0, 0}, 0.f, 1.0f}},
    {"grass", {{0.28f, 0.6f, 0.3f}, 0.92f, 0.0f, {0, 0, 0}, 0.f, 1.0f}},
    {"hazard_yellow", {{0.96f, 0.75f, 0.1f}, 0.48f, 0.06f, {0, 0, 0}, 0.f, 1.0f}},
    {"neon_teal", {{0.08f, 0.86f, 0.78f}, 0.25f, 0.1f, {0.08f, 0.95f, 0.85f}, 1.65f, 1.0f}},
    {"roof_concrete", {{0.68f, 0.72f, 0.76f}, 0.85f, 0.02f, {0, 0, 0}, 0.f, 1.0f}},
    {"gold_accent", {{0.94f, 0.74f, 0.22f}, 0.28f, 0.82f, {0.95f, 0.72f, 0.18f}, 0.15f, 1.0f}},
    {"red_zone_glow", {{0.98f, 0.16f, 0.2f}, 0.2f, 0.0f, {1.0f, 0.14f, 0.18f}, 2.4f, 0.45f}},
    {"floor_tile", {{0.86f, 0.9f, 0.93f}, 0.42f, 0.05f, {0, 0, 0}, 0.f, 1.0f}},
    {"wall_interior", {{0.91f, 0.93f, 0.95f}, 0.68f, 0.0f, {0, 0, 0}, 0.f, 1.0f}},
    {"wall_warm_cream", {{0.92f, 0.9f, 0.86f}, 0.72f, 0.0f, {0, 0, 0}, 0.f, 1.0f}},
    {"concrete_dark", {{0.36f, 0.4f, 0.45f}, 0.86f, 0.05f, {0, 0, 0}, 0.f, 1.0f}},
    {"concrete_light", {{0.8f, 0.83f, 0.86f}, 0.8f, 0.02f, {0, 0, 0}, 0.f, 1.0f}},
    {"sidewalk", {{0.76f, 0.79f, 0.82f}, 0.84f, 0.0f, {0, 0, 0}, 0.f, 1.0f}},
    {"metal_dark", {{0.18f, 0.21f, 0.26f}, 0.42f, 0.68f, {0, 0, 0}, 0.f, 1.0f}},
    {"metal_chrome", {{0.78f, 0.82f, 0.86f}, 0.22f, 0.88f, {0, 0, 0}, 0.f, 1.0f}},
    {"glass_dark", {{0.12f, 0.24f, 0.36f}, 0.12f, 0.45f, {0.1f, 0.28f, 0.42f}, 0.15f, 1.0f}},
    {"glass_glow_warm", {{0.98f, 0.88f, 0.62f}, 0.2f, 0.0f, {1.0f, 0.84f, 0.48f}, 1.1f, 1.0f}},
    {"glass_glow_cyan", {{0.45f, 0.88f, 0.96f}, 0.18f, 0.0f, {0.32f, 0.88f, 1.0f}, 1.2f, 1.0f}},
    {"glass_containment", {{0.28f, 0.86f, 0.8f}, 0.14f, 0.15f, {0.15f, 0.78f, 0.7f}, 0.45f, 0.42f}},
    {"road_line_white", {{0.93f, 0.95f, 0.96f}, 0.78f, 0.0f, {0, 0, 0}, 0.f, 1.0f}},
    {"road_line_yellow", {{0.96f, 0.78f, 0.18f}, 0.75f, 0.0f, {0, 0, 0}, 0.f, 1.0f}},
    {"grass_dark", {{0.16f, 0.38f, 0.2f}, 0.94f, 0.0f, {0, 0, 0}, 0.f, 1.0f}},
    {"grass_light", {{0.3f, 0.58f, 0.28f}, 0.92f, 0.0f, {0, 0, 0}, 0.f, 1.0f}},
    {"foliage_pine", {{0.15f, 0.4f, 0.22f}, 0.88f, 0.0f, {0, 0, 0}, 0.f, 1.0f}},
    {"foliage_leaf", {{0.26f, 0.58f, 0.24f}, 0.86f, 0.0f, {0, 0, 0}, 0.f, 1.0f}},
    {"foliage_leaf_warm", {{0.36f, 0.66f, 0.26f}, 0.86f, 0.0f, {0, 0, 0}, 0.f, 1.0f}},
    {"bark", {{0.38f, 0.26f, 0.16f}, 0.92f, 0.0f, {0, 0, 0}, 0.f, 1.0f}},
    {"wood_warm", {{0.62f, 0.42f, 0.24f}, 0.65f, 0.0f, {0, 0, 0}, 0.f, 1.0f}},
    {"wood_dark", {{0.36f, 0.22f, 0.12f}, 0.62f, 0.05f, {0, 0, 0}, 0.f, 1.0f}},
    {"solar_panel", {{0.1f, 0.19f, 0.38f}, 0.18f, 0.55f, {0.08f, 0.22f, 0.48f}, 0.18f, 1.0f}},
    {"emissive_red", {{1.0f, 0.16f, 0.18f}, 0.18f, 0.0f, {1.0f, 0.12f, 0.16f}, 3.2f, 1.0f}},
    {"emissive_blue", {{0.15f, 0.56f, 1.0f}, 0.18f, 0.0f, {0.16f, 0.58f, 1.0f}, 3.2f, 1.0f}},
    {"emissive_white", {{1.0f, 0.98f, 0.94f}, 0.2f, 0.0f, {1.0f, 0.96f, 0.88f}, 2.4f, 1.0f}},
    {"emissive_amber", {{1.0f, 0.72f, 0.14f}, 0.2f, 0.0f, {1.0f, 0.68f, 0.1f}, 2.6f, 1.0f}},
    {"emissive_green", {{0.18f, 0.92f, 0.46f}, 0.2f, 0.0f, {0.12f, 0.95f, 0.44f}, 2.4f, 1.0f}},
    {"floor_tile_alt", {{0.76f, 0.82f, 0.87f}, 0.48f, 0.04f, {0, 0, 0}, 0.f, 1.0f}},
    {"floor_corridor", {{0.68f, 0.74f, 0.8f}, 0.5f, 0.04f, {0, 0, 0}, 0.f, 1.0f}},
    {"floor_sterile_green", {{0.32f, 0.68f, 0.62f}, 0.45f, 0.05f, {0, 0, 0}, 0.f, 1.0f}},
    {"floor_carpet_navy", {{0.15f, 0.24f, 0.38f}, 0.92f, 0.0f, {0, 0, 0}, 0.f, 1.0f}},
    {"floor_wood", {{0.7f, 0.54f, 0.36f}, 0.62f, 0.0f, {0, 0, 0}, 0.f, 1.0f}},
    {"fabric_teal", {{0.14f, 0.58f, 0.64f}, 0.85f, 0.0f, {0, 0, 0}, 0.f, 1.0f}},
    {"fabric_blue", {{0.22f, 0.46f, 0.78f}, 0.85f, 0.0f, {0, 0, 0}, 0.f, 1.0f}},
    {"fabric_coral", {{0.84f, 0.4f, 0.34f}, 0.85f, 0.0f, {0, 0, 0}, 0.f, 1.0f}},
    {"fabric_white", {{0.95f, 0.96f, 0.98f}, 0.88f, 0.0f, {0, 0, 0}, 0.f, 1.0f}},
    {"leather_dark", {{0.18f, 0.16f, 0.18f}, 0.48f, 0.08f, {0, 0, 0}, 0.f, 1.0f}},
    {"screen_green", {{0.1f, 0.9f, 0.55f}, 0.15f, 0.0f, {0.1f, 0.92f, 0.5f}, 1.8f, 1.0f}},
    {"screen_cyan", {{0.2f, 0.82f, 0.98f}, 0.15f, 0.0f, {0.18f, 0.8f, 1.0f}, 1.8f, 1.0f}},
    {"risk_1", {{0.16f, 0.86f, 0.5f}, 0.2f, 0.0f, {0.16f, 0.92f, 0.52f}, 2.5f, 1.0f}},
    {"risk_2", {{0.98f, 0.82f, 0.14f}, 0.2f, 0.0f, {1.0f, 0.84f, 0.12f}, 2.7f, 1.0f}},
    {"risk_3", {{1.0f, 0.48f, 0.1f}, 0.2f, 0.0f, {1.0f, 0.46f, 0.08f}, 3.0f, 1.0f}},
    {"risk_4", {{1.0f, 0.12f, 0.18f}, 0.15f, 0.0f, {1.0f, 0.1f, 0.18f}, 3.8f, 1.0f}},
    {"ghost_valid", {{0.18f, 0.92f, 0.48f}, 0.3f, 0.0f, {0.15f, 0.95f, 0.48f}, 1.2f, 0.42f}},
    {"ghost_invalid", {{0.98f, 0.2f, 0.22f}, 0.3f, 0.0f, {1.0f, 0.16f, 0.18f}, 1.4f, 0.45f}},
    {"skin_light", {{0.94f, 0.78f, 0.66f}, 0.72f, 0.0f, {0, 0, 0}, 0.f, 1.0f}},
    {"skin_warm", {{0.82f, 0.62f, 0.48f}, 0.72f, 0.0f, {0, 0, 0}, 0.f, 1.0f}},
    {"uniform_navy", {{0.12f, 0.2f, 0.36f}, 0.76f, 0.04f, {0, 0, 0}, 0.f, 1.0f}},
    {"uniform_code_blue", {{0.1f, 0.44f, 0.95f}, 0.55f, 0.08f, {0.12f, 0.48f, 1.0f}, 0.28f, 1.0f}},
    {"hair_dark", {{0.16f, 0.12f, 0.1f}, 0.85f, 0.0f, {0, 0, 0}, 0.f, 1.0f}},
    {"tire", {{0.1f, 0.11f, 0.13f}, 0.92f, 0.0f, {0, 0, 0}, 0.f, 1.0f}},
    {"rotor_blur", {{0.75f, 0.82f, 0.88f}, 0.4f, 0.1f, {0, 0, 0}, 0.f, 0.22f}},
}};

// Opaque and without emission, so a misspelt key shows as a plain light surface instead of
// failing. It sets each field itself and does not follow MaterialLook's defaults: its roughness is
// 0.7, the struct's is 0.72.
constexpr MaterialLook kFallback{{0.85f, 0.88f, 0.9f}, 0.7f, 0.f, {0, 0, 0}, 0.f, 1.f};

}  // namespace

// Views the table itself, without a copy. The row count, 64, is written in the array's type, so a
// new row means raising it; a count above the rows would leave entries with an empty key at the
// end.
std::span<const PaletteEntry> CampusPalette::entries() { return kPalette; }

// Keys match exactly, case included: "bark" gives the row with roughness 0.92, "Bark" gives the
// fallback. The reference points into static data, so load can hold it while it reads and parses a
// file.
const MaterialLook& CampusPalette::look(std::string_view key) {
  // The first match wins, so a repeated key further down would never be reached. For get_mat the
  // scan runs only on a cache miss.
  const auto it = std::find_if(kPalette.begin(), kPalette.end(),
                               [key](const PaletteEntry& e) { return e.key == key; });
  return it == kPalette.end() ? kFallback : it->look;
}

// Decides by position, not by a flag in the row. wall_interior is the thirteenth row and passes;
// wall_warm_cream is the fourteenth and does not, so moving a row across that border changes which
// files are read. An unknown key gives false, and load then returns the fallback look without
// touching the resource tree.
bool CampusPalette::overridable(std::string_view key) {
  const auto first = kPalette.begin();
  // The end of this range lies inside the table only while the table has at least OVERRIDABLE_KEYS
  // rows. Comparing whole keys keeps floor_tile_alt out although floor_tile is in.
  return std::any_of(first, first + OVERRIDABLE_KEYS,
                     [key](const PaletteEntry& e) { return e.key == key; });
}

// The same object that look returns on a miss, so comparing addresses tells an unknown key from a
// table row with equal values.
const MaterialLook& CampusPalette::fallback_look() { return kFallback; }

}  // namespace game
