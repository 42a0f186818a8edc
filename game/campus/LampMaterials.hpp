#pragma once
// The shared palette materials that lamps, beacons and pulse lights switch between,
// looked up once per build so that the per-frame animation only swaps pointers.

#include "engine/scene/MeshInstance.hpp"
#include "game/campus/CampusMaterials.hpp"

namespace game {

struct LampMaterials {
  eng::MaterialPtr red, amber, green, blue, white, dark;

  static LampMaterials from(CampusMaterials& palette) {
    return {palette.get_mat("emissive_red"),   palette.get_mat("emissive_amber"),
            palette.get_mat("emissive_green"), palette.get_mat("emissive_blue"),
            palette.get_mat("emissive_white"), palette.get_mat("concrete_dark")};
  }

  // Switches the object to `m` unless it already shows it.
  static void show(eng::MeshInstance& object, const eng::MaterialPtr& m) {
    if (object.material() != m) object.set_material(m);
  }
};

}  // namespace game
