#pragma once
// The campus palette: exactly one shared material per material key, for the whole run.
// A key's material is built on its first request, from the packaged material file
// "assets/materials/mat_<key>.json" where the key may be overridden and the file is
// usable, else from the built-in table; later requests return the same object until
// clear_cache. Nobody changes a palette material after it is made: an object changes its
// look by switching to the material of another key.
//
// The application owns one palette and hands it to the campus models; it holds the only
// state of the campus kit. A file that is there but unusable keeps the built-in look and
// is reported once on stderr, with the reason; a missing file is the normal case and
// says nothing.

#include "engine/core/Color.hpp"
#include "engine/scene/Material.hpp"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace eng {
class ResourceFs;
}

namespace game {

struct MaterialLook;

class CampusMaterials {
 public:
  // Without a resource tree every key gets its built-in look.
  explicit CampusMaterials(const eng::ResourceFs* resources = nullptr) : resources_(resources) {}

  // Where packaged overrides are read from; set before the first request.
  void set_resources(const eng::ResourceFs* resources) { resources_ = resources; }

  const eng::MaterialPtr& get_mat(std::string_view key);
  void clear_cache() { cache_.clear(); }

  // A new material outside the cache: the colour's r, g, b with `alpha` (below 0.99:
  // blended and double-sided), emission only when `emission_energy` is above 0.
  static eng::MaterialPtr make_flat(const eng::Color& color, float roughness = 0.72f,
                                    float metallic = 0.f, eng::Color emission_color = {0, 0, 0},
                                    float emission_energy = 0.f, float alpha = 1.f);
  static eng::MaterialPtr make_flat(const MaterialLook& look);

  static std::string resource_path(std::string_view key);

  std::size_t size() const { return cache_.size(); }
  // Materials this palette has made since it was created (the cache's misses).
  std::size_t created() const { return created_; }

 private:
  eng::MaterialPtr load(std::string_view key) const;

  const eng::ResourceFs* resources_;
  std::map<std::string, eng::MaterialPtr, std::less<>> cache_;
  std::size_t created_ = 0;
};

}  // namespace game
