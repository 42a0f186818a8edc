#pragma once
// The memory of the world map's style kit: the logical extent of the map, the materials
// by key and the shared primitive meshes. The application owns one for the whole run and
// hands it out through Services::world_style, so that every marker and convoy asks for
// the same materials and meshes and the renderer can draw them together. Without one a
// marker keeps a private context: it still looks right, it only shares nothing.

#include "engine/scene/Material.hpp"
#include "engine/scene/MeshCache.hpp"
#include "game/world/MapExtent.hpp"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace game {

struct WorldStyleContext {
  MapExtent extent;
  // Filled by the first request for a key and kept for the run.
  std::map<std::string, eng::MaterialPtr, std::less<>> materials;
  eng::MeshCache meshes;
  // The turning and pulsing rings by outer radius and thickness (see make_band).
  std::map<std::pair<float, bool>, eng::MeshPtr> bands;
  // The packaged material of a key ("mat_asphalt"), or null when there is none or it
  // cannot be used. Unset: no packaged materials.
  std::function<eng::MaterialPtr(std::string_view key)> packaged_material;
};

}  // namespace game
