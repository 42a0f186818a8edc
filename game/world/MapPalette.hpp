#pragma once
// The surfaces the site markers and convoys are built of, each one shared material from
// the style kit's cache, so that the same part of every marker draws with the same
// material. Glows are the unshaded colours of rings, beacons, beams and domes, shared by
// colour, alpha and blending.

#include "engine/core/Color.hpp"
#include "engine/scene/Material.hpp"
#include "engine/scene/MeshInstance.hpp"
#include "game/world/WorldStyleContext.hpp"

namespace game {

enum class MapSurface {
  White,         // walls of hospitals, warehouses, vehicles
  Glass,         // window bands and cockpits
  Slate,         // plinths, bases, roofs
  SlateLight,    // trims and roof slabs
  Dark,          // wheels, skids, rotor blades, pylons
  Concrete,      // depot pads, rubble
  RedCross,      // medical crosses, the aircraft's wing
  Asphalt,       // "mat_asphalt": accident pads, outbreak discs
  HazardYellow,  // "mat_hazard_yellow": cones, hazard rings and columns
  GoldAccent,    // "mat_gold_accent": hub rings, entablatures, domes, masts
  CarRed,
  CarBlue,
  CrateTeal,
  TankMetal,     // the chemical tank
};

class MapPalette {
 public:
  MapPalette() = delete;

  static eng::MaterialPtr surface(WorldStyleContext& ctx, MapSurface s);
  // Unshaded colour at an alpha, alpha-blended or additive.
  static eng::MaterialPtr glow(WorldStyleContext& ctx, eng::Color color, float alpha = 1.f,
                               bool additive = false);
  // A lit surface in a colour that glows in that colour (cores, puddles, bands).
  static eng::MaterialPtr emissive(WorldStyleContext& ctx, eng::Color color, float energy = 1.4f);

  // A lamp that blinks (flares, sirens): every lamp shares one lit lens and takes its
  // colour and its light from its own look, `level` 0..1 of full brightness.
  static void make_lamp(WorldStyleContext& ctx, eng::MeshInstance& part, eng::Color color,
                        float level = 1.f);
  static void set_lamp(eng::MeshInstance& part, eng::Color color, float level);
};

}  // namespace game
