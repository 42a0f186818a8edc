#pragma once
// What every campus model shares for the whole run: the material palette, the mesh cache
// and the kit that builds from both. The application owns one and hands the kit to the
// model factories; tests make their own.

#include "engine/scene/MeshCache.hpp"
#include "game/campus/CampusMaterials.hpp"
#include "game/campus/MeshKit.hpp"

namespace game {

struct CampusKit {
  explicit CampusKit(const eng::ResourceFs* resources = nullptr) : palette(resources) {}
  CampusKit(const CampusKit&) = delete;
  CampusKit& operator=(const CampusKit&) = delete;

  CampusMaterials palette;
  eng::MeshCache meshes;
  MeshKit kit{palette, meshes};
};

}  // namespace game
