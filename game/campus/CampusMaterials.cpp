/*
 * Turns a palette key into a material. get_mat answers from the cache and sends a miss through
 * load, which chooses a MaterialLook and hands it to make_flat. Each make_flat call gives a new
 * object, so the cache alone is what makes a material shared.
 */
#include "game/campus/CampusMaterials.hpp"

#include "engine/platform/ResourceFs.hpp"
#include "game/campus/CampusPalette.hpp"
#include "game/campus/MaterialFile.hpp"

#include <iostream>

namespace game {

const eng::MaterialPtr& CampusMaterials::get_mat(std::string_view key) {
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  // clear_cache does not reset this count: one key requested, cleared and requested again leaves
  // size() at 1 and created() at 2.
  ++created_;
  return cache_.emplace(std::string(key), load(key)).first->second;
}

eng::MaterialPtr CampusMaterials::load(std::string_view key) const {
  const MaterialLook& builtin = CampusPalette::look(key);
  if (!resources_ || !CampusPalette::overridable(key)) return make_flat(builtin);
  const std::string path = resource_path(key);
  if (!resources_->exists(path)) return make_flat(builtin);
  const auto text = resources_->read(path);
  // An unreadable file takes the same path as one that fails to parse. get_mat caches the
  // fallback, so the message appears once per key until clear_cache.
  const MaterialFileResult file =
      text ? MaterialFile::parse(*text, builtin) : MaterialFileResult{{}, "cannot be read"};
  if (!file.look) {
    std::cerr << path << ": " << file.error << "; the built-in look of \"" << key
              << "\" stays\n";
    return make_flat(builtin);
  }
  return make_flat(*file.look);
}

eng::MaterialPtr CampusMaterials::make_flat(const eng::Color& color, float roughness,
                                            float metallic, eng::Color emission_color,
                                            float emission_energy, float alpha) {
  // The albedo's alpha is the parameter; an alpha inside `color` is ignored.
  return eng::Material::lit({.albedo = {color.r, color.g, color.b, alpha},
                             .roughness = roughness,
                             .metallic = metallic,
                             .emission = emission_energy > 0.f ? emission_color : eng::Color{0, 0, 0},
                             .emission_energy = emission_energy});
}

eng::MaterialPtr CampusMaterials::make_flat(const MaterialLook& look) {
  return make_flat(look.color, look.roughness, look.metallic, look.emission_color,
                   look.emission_energy, look.alpha);
}

std::string CampusMaterials::resource_path(std::string_view key) {
  return "assets/materials/mat_" + std::string(key) + ".json";
}

}  // namespace game
