/*
 * Supplies the map's materials and drives its lamps. surface looks up a fixed table, while glow
 * and emissive build a key from the colour and settings and pass it to the style context's cache
 * with a function that makes the material. Lamps work differently: make_lamp gives them one common
 * material, and set_lamp puts colour and brightness on the part, so it can be called every frame
 * without a new material.
 */
#include "game/world/MapPalette.hpp"

#include "game/world/WorldMapStyles.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace game {

namespace {

struct SurfaceEntry {
  std::string_view key;
  MapLook look;
};

// Indexed by MapSurface. The three "mat_" keys can be replaced by packaged materials.
const std::array<SurfaceEntry, 14> kSurfaces{{
    {"world_white", {.color = {0.93f, 0.95f, 0.97f}, .roughness = 0.55f}},
    {"world_glass", {.color = {0.32f, 0.62f, 0.86f}, .roughness = 0.18f, .metallic = 0.35f,
                     .emission = {0.2f, 0.5f, 0.8f}, .emission_energy = 0.25f}},
    {"world_slate", {.color = {0.2f, 0.23f, 0.29f}, .roughness = 0.8f}},
    {"world_slate_light", {.color = {0.42f, 0.46f, 0.54f}, .roughness = 0.7f}},
    {"world_dark", {.color = {0.08f, 0.09f, 0.11f}, .roughness = 0.6f, .metallic = 0.3f}},
    {"world_concrete", {.color = {0.5f, 0.52f, 0.55f}, .roughness = 0.92f}},
    {"world_red_cross", {.color = {0.9f, 0.12f, 0.14f}, .roughness = 0.5f,
                         .emission = {0.9f, 0.1f, 0.12f}, .emission_energy = 0.35f}},
    {"mat_asphalt", {.color = {0.13f, 0.14f, 0.16f}, .roughness = 0.92f}},
    {"mat_hazard_yellow", {.color = {1.0f, 0.76f, 0.08f}, .roughness = 0.55f}},
    {"mat_gold_accent", {.color = {1.0f, 0.76f, 0.2f}, .roughness = 0.3f, .metallic = 0.7f,
                         .emission = {1.0f, 0.7f, 0.2f}, .emission_energy = 0.2f}},
    {"world_car_red", {.color = {0.86f, 0.16f, 0.14f}, .roughness = 0.35f, .metallic = 0.3f}},
    {"world_car_blue", {.color = {0.16f, 0.4f, 0.9f}, .roughness = 0.35f, .metallic = 0.3f}},
    {"world_crate_teal", {.color = {0.08f, 0.52f, 0.62f}, .roughness = 0.75f}},
    {"world_tank_metal", {.color = {0.42f, 0.52f, 0.44f}, .roughness = 0.4f, .metallic = 0.6f}},
}};

constexpr float kLampEnergy = 2.4f;

// Colour components as bytes: looks that round alike share one material.
int byte(float c) { return static_cast<int>(std::lround(std::clamp(c, 0.f, 1.f) * 255.f)); }

// The kind keeps glow and emissive apart, and extra is stored in hundredths. Glow of (1, 0.46,
// 0.1) at alpha 0.5, additive, gives "glow:ff751a80:100"; without additive it ends in 0, so the
// two blends never share a material.
std::string colour_key(const char* kind, eng::Color c, float alpha, float extra) {
  std::array<char, 64> buf{};
  std::snprintf(buf.data(), buf.size(), "%s:%02x%02x%02x%02x:%d", kind, byte(c.r), byte(c.g),
                byte(c.b), byte(alpha), static_cast<int>(std::lround(extra * 100.f)));
  return buf.data();
}

}  // namespace

eng::MaterialPtr MapPalette::surface(WorldStyleContext& ctx, MapSurface s) {
  // The enum value is the index, with no range check, so a new surface needs its entry at the same
  // position in the table.
  const SurfaceEntry& e = kSurfaces[static_cast<std::size_t>(s)];
  return WorldMapStyles::get_asset_mat(ctx, e.key, e.look);
}

eng::MaterialPtr MapPalette::glow(WorldStyleContext& ctx, eng::Color color, float alpha,
                                  bool additive) {
  return WorldMapStyles::cached_mat(ctx, colour_key("glow", color, alpha, additive ? 1.f : 0.f), [&] {
    return WorldMapStyles::make_unshaded_mat(color, alpha, additive);
  });
}

eng::MaterialPtr MapPalette::emissive(WorldStyleContext& ctx, eng::Color color, float energy) {
  // Energies equal to the hundredth share a key: 2.2 and 2.204 both end in 220.
  return WorldMapStyles::cached_mat(ctx, colour_key("emissive", color, 1.f, energy), [&] {
    return WorldMapStyles::make_mat(
        {.color = color, .roughness = 0.4f, .emission = color, .emission_energy = energy});
  });
}

void MapPalette::make_lamp(WorldStyleContext& ctx, eng::MeshInstance& part, eng::Color color, float level) {
  // One key serves lamps of every colour because the grey base carries none; a colour in this
  // material would show on all of them.
  part.set_material(WorldMapStyles::cached_mat(ctx, "world_lamp", [] {
    return WorldMapStyles::make_mat({.color = {0.55f, 0.55f, 0.55f}, .roughness = 0.25f});
  }));
  part.set_cast_shadow(false);
  set_lamp(part, color, level);
}

void MapPalette::set_lamp(eng::MeshInstance& part, eng::Color color, float level) {
  part.set_tint(color);
  // Level scales the glow only, and the tint stays at full colour: 0.18 gives an energy of 0.432,
  // so a dimmed lamp keeps its hue.
  part.set_emission(color, kLampEnergy * level);
}

}  // namespace game
