#pragma once
// The eight interior room designs. Each builds a cut-away shell sized to the room's tiles
// (walls at the back and on the left, open toward +z and +x), its furniture and a
// floating sign, and records the lights that pulse during code blue.

#include "game/campus/MeshKit.hpp"

#include <string_view>
#include <vector>

namespace game {

struct RoomBuilder {
  const MeshKit& kit;
  eng::Node3D& group;
  float w;  // shell width along x
  float d;  // shell depth along z
  std::vector<eng::MeshInstance*>& pulse_lights;

  // Floor slab (top at FLOOR_TOP), low curbs along the open sides, the back and left walls
  // of the height capped with the accent.
  void shell(const MatRef& floor, const MatRef& accent, float wall_height) const;
  // The billboard sign centred across the room just in front of the back wall.
  eng::Label3D* sign(std::string_view text, const eng::Color& color, float height,
                     float pixel_size, int font_size) const;
  // Records a light that pulses during code blue.
  eng::MeshInstance* pulse(eng::MeshInstance* light) const {
    pulse_lights.push_back(light);
    return light;
  }
  // The inner face of the back wall (z) and of the left wall (x).
  float back() const { return -d / 2 + WALL; }
  float left() const { return -w / 2 + WALL; }

  static constexpr float FLOOR_TOP = 0.12f;
  static constexpr float WALL = 0.16f;
};

// Builds the design of the type; a type outside the eight builds the triage room.
void build_room_design(std::string_view type, const RoomBuilder& r);

void build_triage_room(const RoomBuilder& r);
void build_er_bay_room(const RoomBuilder& r);
void build_or_room(const RoomBuilder& r);
void build_icu_room(const RoomBuilder& r);
void build_quarantine_cell_room(const RoomBuilder& r);
void build_pharmacy_room(const RoomBuilder& r);
void build_lounge_room(const RoomBuilder& r);
void build_chief_office_room(const RoomBuilder& r);

}  // namespace game
