/*
 * Assembles the fixed scenery of the campus from boxes, cylinders, trees and lamps supplied by the
 * mesh kit. One function creates a "Grounds" node and hands it to a helper for each kind of
 * scenery, so all positions are relative to that node. The helpers do not use each other's
 * results; what ties them together is the set of layer heights and the matching coordinates of
 * roads, walls and gate, so moving one piece usually means moving its neighbours.
 */
#include "game/campus/CampusGrounds.hpp"

#include "game/campus/MeshKit.hpp"

#include <cmath>
#include <utility>

namespace game {

using eng::Vec3;

namespace {

const Vec3 kFlat(0.f);

// Tops of the layers, bottom to top, so that no two looks share a plane.
constexpr float kBaseTop = -0.14f;
constexpr float kLawnTop = -0.02f;
constexpr float kCentreLawnTop = -0.01f;
// The height is the slab's centre: 0.02 plus half of 0.06 gives the top at 0.05.
constexpr float kRoadY = 0.02f, kRoadThickness = 0.06f;  // top at 0.05
// Spans 0.05 to 0.062, so a marking rests on the asphalt and its top stays clear of the road's
// surface.
constexpr float kMarkY = 0.056f, kMarkThickness = 0.012f;
constexpr float kApronTop = 0.035f;
constexpr float kWalkTop = 0.08f;

// A slab of the given footprint whose top lies at `top`, reaching down to `bottom`.
void slab(const MeshKit& k, eng::Node3D& g, float w, float d, float x, float z, float top, float bottom,
          const char* mat) {
  // Boxes are placed by their centre, hence the midpoint: the main lawn, from -0.14 to -0.02, is
  // 0.12 high and centred at -0.08.
  k.add_box(g, {w, top - bottom, d}, {x, (top + bottom) * 0.5f, z}, mat, kFlat, false);
}

void road(const MeshKit& k, eng::Node3D& g, float w, float d, float x, float z) {
  k.add_box(g, {w, kRoadThickness, d}, {x, kRoadY, z}, "asphalt", kFlat, false);
}

void mark(const MeshKit& k, eng::Node3D& g, float w, float d, float x, float z, const char* mat) {
  k.add_box(g, {w, kMarkThickness, d}, {x, kMarkY, z}, mat, kFlat, false);
}

void lawns(const MeshKit& k, eng::Node3D& g) {
  slab(k, g, 170.f, 170.f, 0.f, 0.f, kBaseTop, kBaseTop - 0.3f, "grass_dark");
  slab(k, g, 38.f, 44.f, 0.f, -1.f, kLawnTop, kBaseTop, "grass");
  // The bottom is sunk 0.02 into the main lawn, so no gap shows under the edge.
  slab(k, g, 10.f, 12.f, 0.f, 1.f, kCentreLawnTop, kLawnTop - 0.02f, "grass_light");
}

void roads(const MeshKit& k, eng::Node3D& g) {
  road(k, g, 32.f, 4.2f, 0.f, 6.2f);   // front avenue
  road(k, g, 32.f, 3.8f, 0.f, -3.2f);  // back avenue
  // The side roads run from z -5.7 to 17.3 and cross both avenues. Overlapping roads share one
  // height and material, so the crossings read as one surface.
  for (float x : {-5.2f, 5.2f}) road(k, g, 4.2f, 23.f, x, 5.8f);
  road(k, g, 5.8f, 12.f, 0.f, 17.5f);   // entrance
  road(k, g, 14.6f, 4.0f, 0.f, 15.2f);  // cross road
  for (float x : {-2.f, 2.f}) road(k, g, 4.0f, 6.2f, x, 11.f);  // parking pads
}

void markings(const MeshKit& k, eng::Node3D& g) {
  for (float x = -12.f; x <= 12.f; x += 3.f) {
    mark(k, g, 1.5f, 0.14f, x, -3.2f, "road_line_yellow");
    // The front avenue's crossing takes the middle.
    if (std::abs(x) > 2.f) mark(k, g, 1.5f, 0.14f, x, 6.2f, "road_line_yellow");
  }
  for (float z = -2.f; z <= 13.f; z += 3.f) {
    for (float x : {-5.2f, 5.2f}) mark(k, g, 0.14f, 1.5f, x, z, "road_line_yellow");
  }
  // Zebra crossings across the cross road and the front avenue.
  for (float x = -1.6f; x <= 1.61f; x += 0.8f) {
    mark(k, g, 0.42f, 3.2f, x, 15.2f, "road_line_white");
    mark(k, g, 0.42f, 3.4f, x, 6.2f, "road_line_white");
  }
  for (float z : {8.8f, 10.8f, 12.8f}) mark(k, g, 2.6f, 0.12f, -2.4f, z, "road_line_white");
}

void plaza(const MeshKit& k, eng::Node3D& g) {
  slab(k, g, 6.2f, 5.4f, 0.f, 1.5f, kWalkTop, -0.02f, "sidewalk");
  slab(k, g, 3.4f, 4.0f, 0.f, -1.6f, kWalkTop, -0.02f, "sidewalk");
  // Its inner edge, at x 5, reaches under the side road, which extends to 7.3 and hides the
  // overlap because its top is higher, 0.05 against 0.035.
  slab(k, g, 7.6f, 7.6f, 8.8f, 10.8f, kApronTop, -0.02f, "concrete_light");  // helipad apron

  // The fountain in the plaza's centre: basin, glowing water, column and cap.
  const float basin_top = kWalkTop + 0.32f;
  k.add_cyl(g, 1.75f, 1.85f, 0.32f, {0.f, kWalkTop + 0.16f, 1.5f}, "concrete_light", 24);
  // The water spans 0.39 to 0.42, just above the basin's top at 0.40, which would otherwise cover
  // it.
  k.add_cyl(g, 1.42f, 1.42f, 0.03f, {0.f, basin_top + 0.005f, 1.5f}, "glass_glow_cyan", 24, kFlat, false);
  k.add_cyl(g, 0.16f, 0.2f, 0.92f, {0.f, basin_top + 0.46f, 1.5f}, "clinical_white", 12);
  // Centred at 1.26, below the column's top at 1.32, so the two overlap without a gap.
  k.add_sphere(g, 0.32f, {0.f, 1.18f + kWalkTop, 1.5f}, "glass_glow_cyan", 12, 8, {1.f, 0.62f, 1.f}, false);
}

void enclosure(const MeshKit& k, eng::Node3D& g) {
  // Front wall on both sides of the entrance, with a dark railing on top.
  for (float x : {-12.f, -7.2f, 7.2f, 12.f}) {
    k.add_box(g, {4.6f, 0.74f, 0.4f}, {x, 0.35f, 19.6f}, "concrete_light");
    k.add_box(g, {4.64f, 0.06f, 0.44f}, {x, 0.75f, 19.6f}, "concrete_dark");
    k.add_box(g, {4.5f, 0.06f, 0.06f}, {x, 1.26f, 19.6f}, "metal_dark", kFlat, false);
    // Seven posts per piece, from the top of the dark slab at 0.78 up to the rail's centre at
    // 1.26.
    for (float dx = -2.1f; dx <= 2.11f; dx += 0.7f) {
      k.add_box(g, {0.05f, 0.48f, 0.05f}, {x + dx, 1.02f, 19.6f}, "metal_dark", kFlat, false);
    }
  }
  for (float x : {-16.5f, 16.5f}) {
    for (float z : {-16.f, -9.f, -2.f, 5.f, 12.f}) {
      k.add_box(g, {0.4f, 0.8f, 6.8f}, {x, 0.38f, z}, "concrete_light");
      k.add_box(g, {0.44f, 0.06f, 6.84f}, {x, 0.81f, z}, "concrete_dark");
    }
  }
  // Its width of 33.4 reaches x ±16.7, the outer faces of the side walls.
  k.add_box(g, {33.4f, 0.8f, 0.4f}, {0.f, 0.38f, -19.8f}, "concrete_light");
  k.add_box(g, {33.44f, 0.06f, 0.44f}, {0.f, 0.81f, -19.8f}, "concrete_dark");
}

void gate(const MeshKit& k, eng::Node3D& g) {
  constexpr float z = 19.4f;
  for (float x : {-3.4f, 3.4f}) {
    // The pillar rises to 4.0 and so runs into the blue lintel, whose underside is at 3.78, level
    // with the top of the cap.
    k.add_box(g, {0.8f, 4.02f, 0.8f}, {x, 1.99f, z}, "clinical_white");
    k.add_box(g, {0.96f, 0.22f, 0.96f}, {x, 3.67f, z}, "emergency_red");  // cap under the lintel
  }
  // Overlaps each cap by 0.08 and is slightly shallower, 0.9 against 0.96, so their front faces do
  // not coincide.
  k.add_box(g, {6.0f, 0.22f, 0.9f}, {0.f, 3.67f, z}, "emergency_red");  // band between the caps
  k.add_box(g, {8.2f, 0.8f, 1.2f}, {0.f, 4.18f, z}, "emergency_blue");
  // Set 0.02 in front of the lintel's face at z 20.0, so the text is not buried in it.
  k.make_label_3d(g, "✚ 112 KOMUTA MERKEZİ", {0.f, 4.2f, 20.02f}, {1.0f, 0.98f, 0.9f}, 0.015f, 52, false);

  // Guard booth beside the entrance.
  k.add_box(g, {1.65f, 1.87f, 1.45f}, {4.95f, 0.915f, 18.6f}, "clinical_white");
  // The pane's back lies on the booth's front wall at z 19.325.
  k.add_box(g, {1.1f, 0.55f, 0.04f}, {4.95f, 1.2f, 18.6f + 0.745f}, "glass_glow_cyan", kFlat, false);
  k.add_box(g, {1.95f, 0.18f, 1.75f}, {4.95f, 1.94f, 18.6f}, "emergency_red");
}

void vegetation(const MeshKit& k, eng::Node3D& g) {
  struct Tree {
    float x, z;
    const char* style;
    float scale;
  };
  // Fourteen inside the walls, clear of the building slots; six larger ones outside.
  static constexpr Tree kTrees[] = {
      {-14.6f, -14.f, "pine", 1.15f}, {-14.6f, -6.f, "leaf", 1.05f}, {-14.4f, 2.f, "pine", 1.2f},
      {-14.6f, 9.f, "leaf", 1.0f},    {-14.4f, 16.f, "pine", 1.1f},  {14.6f, -14.f, "leaf", 1.1f},
      {14.4f, -6.f, "pine", 1.2f},    {14.6f, 2.f, "leaf", 0.95f},   {14.6f, 9.f, "pine", 1.05f},
      {14.4f, 16.f, "leaf", 1.15f},   {-11.8f, -17.6f, "leaf", 1.25f}, {1.4f, -17.4f, "pine", 1.0f},
      {6.6f, -17.6f, "leaf", 1.1f},   {12.2f, -17.2f, "pine", 0.95f},
      {-21.f, -10.f, "pine", 1.45f},  {-21.5f, 7.f, "leaf", 1.4f},   {21.f, -5.f, "leaf", 1.5f},
      {21.5f, 11.f, "pine", 1.35f},   {-11.f, 24.f, "leaf", 1.4f},   {11.5f, 24.5f, "pine", 1.5f},
  };
  for (const Tree& t : kTrees) k.add_stylized_tree(g, {t.x, kLawnTop, t.z}, t.style, t.scale);
  // Each position is mirrored across x = 0, giving six shrubs.
  for (float s : {-1.f, 1.f}) {
    for (const auto& [x, z] : {std::pair{2.4f, 3.6f}, std::pair{2.6f, -0.6f}, std::pair{6.2f, 17.8f}}) {
      k.add_shrub(g, {s * x, kLawnTop, z}, 0.95f);
    }
  }
}

void street_lights(const MeshKit& k, eng::Node3D& g) {
  constexpr float kSideRoad = 5.2f;
  for (const auto& [ax, z] : {std::pair{3.0f, 8.2f}, std::pair{7.4f, 4.4f}, std::pair{3.4f, 13.4f},
                              std::pair{7.4f, -4.8f}}) {
    for (float s : {-1.f, 1.f}) {
      const float x = s * ax;
      // The arm reaches along +x before turning: toward the nearer side road.
      const float road = s * kSideRoad;
      // A lamp at x 3.0 has its road at 5.2, so the arm keeps its +x direction; at 7.4 it turns by
      // 180. On the mirrored side, -3.0 turns and -7.4 does not.
      k.add_streetlight(g, {x, kWalkTop - 0.08f, z}, road > x ? 0.f : 180.f);
    }
  }
}

}  // namespace

void build_campus_grounds(const MeshKit& kit, eng::Node3D& parent) {
  auto* g = parent.emplace_child<eng::Node3D>("Grounds");
  lawns(kit, *g);
  roads(kit, *g);
  markings(kit, *g);
  plaza(kit, *g);
  enclosure(kit, *g);
  gate(kit, *g);
  vegetation(kit, *g);
  street_lights(kit, *g);
}

}  // namespace game
