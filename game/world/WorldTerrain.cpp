/*
 * Stacks thin boxes, discs and rings into the map's ground, each a few hundredths higher than the
 * one below, so the heights have to be changed together. build empties the root and lays ground,
 * roads and red zone; the last step keeps pointers to the wall, the floating ring and the beacons.
 * animate then sets their pose from the clock value alone, with no state carried between calls.
 * link_hubs is separate and fills whatever group it is given.
 */
#include "game/world/WorldTerrain.hpp"

#include "game/world/MapMotion.hpp"
#include "game/world/MapPalette.hpp"
#include "game/world/WorldMapStyles.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

namespace {

using S = WorldMapStyles;

constexpr eng::Color kGrass{0.18f, 0.36f, 0.22f};
constexpr eng::Color kBoundary{0.2f, 0.32f, 0.26f};
constexpr eng::Color kUrban{0.2f, 0.24f, 0.3f};
constexpr eng::Color kRoad{0.12f, 0.14f, 0.18f};
// The painted lines and rings are translucent paint on flat ground. They are drawn opaque,
// in the colour the paint gives over the surface it lies on: a translucent layer across
// the whole map would come between the markers' glows and keep them from sharing draws.
constexpr eng::Color kEdgeLine{0.333f, 0.383f, 0.466f};     // pale blue-grey at 0.38 over the urban ring
constexpr eng::Color kWhiteLine{0.373f, 0.405f, 0.467f};    // white at 0.38 over the road
constexpr eng::Color kGoldOnPlum{0.714f, 0.572f, 0.205f};   // gold at 0.72 over the red zone floor
constexpr eng::Color kRedGlowRing{0.868f, 0.161f, 0.22f};   // the red zone's red at 0.92
constexpr eng::Color kGoldEdgeRing{0.867f, 0.676f, 0.202f};  // gold at 0.88
constexpr eng::Color kPlum{0.14f, 0.11f, 0.15f};
constexpr eng::Color kPylon{0.2f, 0.22f, 0.28f};
constexpr int kDiscSegments = 96;
constexpr int kBigRingSegments = 128;
constexpr float kAvenueLength = 118.f;
constexpr float kCrossOffset = 22.f;
constexpr float kCrossLength = 68.f;

// Road surfaces lie above the urban discs they cross and below the lines painted on them,
// each layer clear of the next, so that no two surfaces share a height.
constexpr float kCrossStreetTop = 0.095f;
constexpr float kAvenueTop = 0.11f;
constexpr float kLaneLineTop = 0.13f;

// A layer lying on the ground has no useful shadow to cast; the node is returned so that calls can
// be chained.
eng::MeshInstance* flat(eng::MeshInstance* m) {
  m->set_cast_shadow(false);
  return m;
}

}  // namespace

void WorldTerrain::build(eng::Node3D& root, WorldStyleContext& ctx) {
  // Frees the nodes that the pointers of an earlier build refer to. The beacons are cleared here
  // and the other pointers are replaced in build_red_zone, before animate uses them. Hub links go
  // too, so link_hubs has to be called again after a rebuild.
  root.free_children();
  beacons_.fill(nullptr);
  build_ground(root, ctx);
  build_roads(root, ctx);
  build_red_zone(root, ctx);
}

void WorldTerrain::build_ground(eng::Node3D& root, WorldStyleContext& ctx) {
  auto grass = S::make_mat({.color = kGrass, .roughness = 0.94f});
  S::make_box(ctx, root, {160.f, 0.8f, 160.f}, {0.f, -0.46f, 0.f}, grass, false)->set_name("Ground");
  S::make_torus(ctx, root, 58.f, 59.5f, {0.f, 0.05f, 0.f}, S::make_mat({.color = kBoundary}), kBigRingSegments)
      ->set_name("MapBoundary");
  auto urban = S::make_mat({.color = kUrban, .roughness = 0.9f});
  flat(S::make_cyl(ctx, root, 42.f, 42.8f, 0.16f, {0.f, -0.04f, 0.f}, urban, kDiscSegments))->set_name("UrbanZone");
  S::make_torus(ctx, root, 41.7f, 42.3f, {0.f, 0.08f, 0.f}, MapPalette::glow(ctx, kEdgeLine), kBigRingSegments)
      ->set_name("UrbanEdge");
  auto road = S::make_mat({.color = kRoad, .roughness = 0.88f});
  // The ring road is a full disc whose middle is covered by the next one: its top is at 0.02 +
  // 0.05 = 0.07, that of InnerUrban at 0.025 + 0.06 = 0.085. What stays visible is the band from
  // radius 26.8 to 29.8, and the painted line runs along its middle at 28.3.
  flat(S::make_cyl(ctx, root, 29.8f, 29.8f, 0.1f, {0.f, 0.02f, 0.f}, road, kDiscSegments))->set_name("RingRoad");
  flat(S::make_cyl(ctx, root, 26.8f, 26.8f, 0.12f, {0.f, 0.025f, 0.f}, urban, kDiscSegments))->set_name("InnerUrban");
  S::make_torus(ctx, root, 28.22f, 28.38f, {0.f, 0.09f, 0.f}, MapPalette::glow(ctx, kWhiteLine),
                kBigRingSegments)
      ->set_name("RingRoadLine");
}

void WorldTerrain::build_roads(eng::Node3D& root, WorldStyleContext& ctx) {
  auto road = S::make_mat({.color = kRoad, .roughness = 0.88f});
  auto line = MapPalette::glow(ctx, kWhiteLine);
  auto* avenues = root.emplace_child<eng::Node3D>("Avenues");
  // Each avenue runs right through the centre, so four boxes give eight arms. They share one
  // height, but overlap only near the centre, where the red zone floor, with its top at 0.20,
  // covers them.
  for (float angle : {0.f, 90.f, 45.f, -45.f}) {
    auto* avenue = avenues->emplace_child<eng::Node3D>();
    avenue->set_rotation_degrees({0.f, angle, 0.f});
    const float width = (angle == 0.f || angle == 90.f) ? 3.2f : 2.2f;
    flat(S::make_box(ctx, *avenue, {width, 0.08f, kAvenueLength}, {0.f, kAvenueTop - 0.04f, 0.f}, road));
    flat(S::make_box(ctx, *avenue, {0.14f, 0.02f, kAvenueLength - 2.f}, {0.f, kLaneLineTop - 0.01f, 0.f}, line));
  }
  auto* streets = root.emplace_child<eng::Node3D>("CrossStreets");
  // Half the box's thickness of 0.07 is taken off, so the top lands on kCrossStreetTop: above
  // InnerUrban at 0.085 and below the avenues at 0.11.
  const float y = kCrossStreetTop - 0.035f;
  for (float offset : {-kCrossOffset, kCrossOffset}) {
    flat(S::make_box(ctx, *streets, {1.6f, 0.07f, kCrossLength}, {offset, y, 0.f}, road));
    flat(S::make_box(ctx, *streets, {kCrossLength, 0.07f, 1.6f}, {0.f, y, offset}, road));
  }
}

void WorldTerrain::build_red_zone(eng::Node3D& root, WorldStyleContext& ctx) {
  const float rz = S::RED_ZONE_RADIUS;
  auto plum = S::make_mat({.color = kPlum, .roughness = 0.82f});
  flat(S::make_cyl(ctx, root, rz, 22.45f, 0.24f, {0.f, 0.08f, 0.f}, plum, kDiscSegments))->set_name("RedZoneFloor");
  S::make_torus(ctx, root, 6.2f, 6.42f, {0.f, 0.23f, 0.f}, MapPalette::glow(ctx, kGoldOnPlum), 64)
      ->set_name("CentreRing");
  // Created empty; link_hubs fills it once the hubs are known.
  hub_links_ = root.emplace_child<eng::Node3D>("HubLinksRoot");
  S::make_torus(ctx, root, 21.5f, 22.1f, {0.f, 0.3f, 0.f}, MapPalette::glow(ctx, kRedGlowRing),
                kBigRingSegments)
      ->set_name("RedZoneGlow");
  S::make_torus(ctx, root, 22.18f, 22.4f, {0.f, 0.24f, 0.f}, MapPalette::glow(ctx, kGoldEdgeRing),
                kBigRingSegments)
      ->set_name("RedZoneGoldRing");

  // The wall and the holographic ring fade and turn: their opacity is their own, over
  // shared full-strength glows.
  wall_ = root.emplace_child<eng::MeshInstance>(ctx.meshes.tube(rz, 1.9f, 40),
                                                MapPalette::glow(ctx, S::COL_RED_ZONE, 1.f, true), "RedZoneWall");
  wall_->set_position({0.f, 1.1f, 0.f});
  wall_->set_cast_shadow(false);
  holo_ring_ = S::make_torus(ctx, root, 21.7f, 21.92f, {0.f, 2.15f, 0.f},
                             MapPalette::glow(ctx, S::COL_RED_GOLD, 1.f, true), kBigRingSegments);
  holo_ring_->set_name("HoloRing");
  // Set once, since animate moves and turns this ring but leaves its opacity alone.
  holo_ring_->set_opacity(0.72f);

  auto pylon = S::make_mat({.color = kPylon, .roughness = 0.55f, .metallic = 0.4f});
  auto* pylons = root.emplace_child<eng::Node3D>("Pylons");
  for (int i = 0; i < PYLON_COUNT; ++i) {
    // Sixteen pylons stand 22.5 degrees apart, the first on the x axis and number 4 on the z axis.
    // The even count also lets the two beacon colours alternate all the way round, with 15 and 0
    // differing.
    const float a = static_cast<float>(i) * 2.f * std::numbers::pi_v<float> / PYLON_COUNT;
    const eng::Vec3 at{std::cos(a) * PYLON_RADIUS, 0.f, std::sin(a) * PYLON_RADIUS};
    S::make_cyl(ctx, *pylons, 0.24f, 0.36f, 2.35f, at + eng::Vec3(0.f, 1.18f, 0.f), pylon, 6, true);
    const eng::Color glow = i % 2 == 0 ? S::COL_RED_ZONE : S::COL_RED_GOLD;
    beacons_[static_cast<std::size_t>(i)] = S::make_box(ctx, *pylons, {0.42f, 0.42f, 0.42f},
                                                        at + eng::Vec3(0.f, 2.55f, 0.f),
                                                        MapPalette::glow(ctx, glow, 1.f, true), false);
  }
  S::make_label3d(root, "KIRMIZI BÖLGE", {0.f, 3.6f, 22.6f}, S::COL_RED_GOLD, 44, 0.02f)->set_name("RedZoneLabel");
  // Gives the wall and beacons their opacity for clock 0, so they are not seen at full strength
  // before the first tick.
  animate(0.0);
}

// Swings between 0.07 and 0.21.
float WorldTerrain::wall_alpha(double t) { return static_cast<float>(0.14 + 0.07 * std::sin(2.1 * t)); }

float WorldTerrain::beacon_alpha(double t, int index) {
  // The negative half of the sine is cut off, so a beacon rests at 0.45 for half of each cycle of
  // about 1.65 seconds and swells to 1 in the other half. The 0.55 radians per index make the
  // swell run round the pylons: at clock 0, beacon 0 is at 0.45 and beacon 3 almost at 1.
  return static_cast<float>(0.45 + 0.55 * std::max(0.0, std::sin(3.8 * t + 0.55 * index)));
}

void WorldTerrain::animate(double t) {
  // The null checks make a call before build do nothing.
  if (holo_ring_) {
    holo_ring_->set_position({0.f, static_cast<float>(2.15 + 0.14 * std::sin(1.4 * t)), 0.f});
    holo_ring_->set_rotation_degrees({0.f, MapMotion::spin_degrees(0.25, t), 0.f});
  }
  if (wall_) wall_->set_opacity(wall_alpha(t));
  for (int i = 0; i < PYLON_COUNT; ++i) {
    if (auto* b = beacons_[static_cast<std::size_t>(i)]) b->set_opacity(beacon_alpha(t, i));
  }
}

void WorldTerrain::link_hubs(eng::Node3D& group, WorldStyleContext& ctx, const std::vector<eng::Vec3>& hubs) {
  group.free_children();
  if (hubs.size() < 2) return;
  auto gold = MapPalette::glow(ctx, kGoldOnPlum);
  for (std::size_t i = 0; i < hubs.size(); ++i) {
    // The modulo closes the loop: with three hubs, the last link runs from hub 2 back to hub 0.
    const eng::Vec3 a = hubs[i], b = hubs[(i + 1) % hubs.size()];
    const eng::Vec3 way = b - a;
    const float length = glm::length(way);
    // Hubs at the same spot give no direction to turn to. Written as a negation, the test also
    // skips a length that is not a number.
    if (!(length > 1.f)) continue;
    auto* link = flat(S::make_box(ctx, group, {0.42f, 0.05f, length}, (a + b) * 0.5f, gold));
    // The box is long along z, so the angle is measured from z towards x: a way of (5, 0, 0) gives
    // 90 degrees.
    link->set_rotation_degrees({0.f, glm::degrees(std::atan2(way.x, way.z)), 0.f});
    link->set_name("HubLink");
  }
}

}  // namespace game
