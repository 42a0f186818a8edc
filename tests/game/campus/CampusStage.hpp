#pragma once
// The campus's light and camera rig for looking at and measuring campus models outside
// the campus view: its sky, ambient light and fog, the shadowing sun and the fill light,
// a pivot with the camera at a distance, and the two arrangements the benchmarks and the
// pictures use (the eight buildings on their slots; the rooms on their showcase slots
// with the ambient traffic).

#include "engine/scene/Camera.hpp"
#include "engine/scene/DirectionalLight.hpp"
#include "game/campus/AirAmbulance3D.hpp"
#include "game/campus/Ambulance3D.hpp"
#include "game/campus/CampusDaylight.hpp"
#include "game/campus/ExteriorBuildingVisual.hpp"
#include "game/campus/InteriorRoomVisual.hpp"
#include "game/campus/StaffNPC3D.hpp"

#include <vector>

namespace testing_support {

struct CampusView {
  eng::Vec3 target{0.f};
  float distance = 24.f;
  float pitch = -47.f;
  float yaw = 0.f;
  float fov = 48.f;
};
inline constexpr CampusView kExteriorView{.target = {0, 0, 1}, .distance = 56.5f};
inline constexpr CampusView kInteriorView{.target = {0, 0.2f, 0.6f}, .distance = 44.f, .pitch = -50.f, .yaw = -10.f};

struct CampusStage {
  eng::DirectionalLight* sun = nullptr;
  eng::Node3D* pivot = nullptr;
  eng::Camera* camera = nullptr;

  void look(const CampusView& v) const {
    pivot->set_transform(v.target, {v.pitch, v.yaw, 0}, eng::Vec3(1.f));
    camera->set_position({0, 0, v.distance});
    camera->fov_degrees = v.fov;
  }
};

inline CampusStage build_campus_stage(eng::Node& world) {
  CampusStage s;
  s.sun = game::add_campus_daylight(world).sun;
  s.pivot = world.emplace_child<eng::Node3D>("Pivot");
  s.camera = s.pivot->emplace_child<eng::Camera>("Camera");
  s.camera->near_plane = 0.5f;
  s.camera->far_plane = 240.f;
  return s;
}

// The eight buildings at their campus slots, built.
inline std::vector<game::ExteriorBuildingVisual*> place_eight_buildings(eng::Node& parent, const game::MeshKit& kit) {
  struct Slot {
    const char* type;
    float x, z;
  } slots[] = {{"hq", 0, -7.2f},         {"or_icu", -8.8f, -7.6f},  {"quarantine", 8.8f, -7.6f},
               {"er", -8.8f, 1.2f},      {"research", 8.8f, 1.0f},  {"garage", -8.6f, 10.6f},
               {"helipad", 8.8f, 10.8f}, {"energy", -5.2f, -15.6f}};
  std::vector<game::ExteriorBuildingVisual*> out;
  for (const Slot& s : slots) {
    auto* b = parent.emplace_child<game::ExteriorBuildingVisual>(kit, s.type);
    b->set_position({s.x, 0, s.z});
    b->rebuild();
    out.push_back(b);
  }
  return out;
}

// Every room type on its showcase slot of the 8 x 6 interior plan, two ambulances, the
// helicopter and six figures, built; returns every animated model.
inline std::vector<eng::Node*> place_rooms_and_traffic(eng::Node& parent, const game::MeshKit& kit) {
  struct Room {
    const char* type;
    int gx, gy;
  } rooms[] = {{"chief_office", 0, 0}, {"or", 2, 0},     {"icu", 4, 0},      {"quarantine_cell", 6, 0},
               {"triage", 0, 4},       {"er_bay", 2, 4}, {"pharmacy", 4, 4}, {"lounge", 6, 4}};
  std::vector<eng::Node*> out;
  for (const Room& r : rooms) {
    auto* room = parent.emplace_child<game::InteriorRoomVisual>(kit, r.type);
    room->set_position({-10.4f + (static_cast<float>(r.gx) + 1) * 2.6f, 0.05f,
                        -7.8f + (static_cast<float>(r.gy) + 1) * 2.6f});
    room->rebuild();
    out.push_back(room);
  }
  for (float x : {-7.f, 7.f}) {
    auto* amb = parent.emplace_child<game::Ambulance3D>(kit);
    amb->set_transform({x, 0.06f, 10.5f}, {0, 90, 0}, eng::Vec3(1.f));
    amb->rebuild();
    out.push_back(amb);
  }
  auto* heli = parent.emplace_child<game::AirAmbulance3D>(kit);
  heli->set_transform({2.f, 6.f, 11.f}, {6, -30, -12}, eng::Vec3(0.85f));
  heli->rebuild();
  out.push_back(heli);
  const char* roles[] = {"doctor", "paramedic", "doctor", "paramedic", "doctor", "patient"};
  for (int i = 0; i < 6; ++i) {
    auto* npc = parent.emplace_child<game::StaffNPC3D>(kit, roles[i]);
    npc->walk_phase = 1.1f * static_cast<float>(i);
    npc->set_transform({-6.f + 2.4f * static_cast<float>(i), 0.08f, -0.3f}, {0, 90, 0}, eng::Vec3(1.f));
    npc->rebuild();
    out.push_back(npc);
  }
  return out;
}

}  // namespace testing_support
