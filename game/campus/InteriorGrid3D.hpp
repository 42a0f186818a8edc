#pragma once
// The hospital's interior: a cut-away floor of 8 x 6 tiles, seen from above at an angle,
// on which the player's rooms stand as room models. Rows 2 and 3 are a corridor across the
// middle; rooms are 2 x 2 tiles. The grid hangs risk markers over the rooms that hold
// quarantine patients, lets the player place a new room with a ghost that turns green or
// red, announces taps on rooms and confirmed placements, shows the code blue crisis (red
// lights, siren rings, sparks, a banner and a running crew) and keeps three staff figures
// walking in the corridor.
//
// The campus shows it at its own origin and passes it taps and hovers as points on the
// ground in world space. It reads the store's rooms, quarantine patients and code blue
// flag (refreshing on their notifications) and never writes to the store; without a store
// it shows the demonstration rooms and patients. Rooms the server sends that overlap, lie
// off the plan or sit in the corridor are all re-slotted to the showcase arrangement
// rather than dropped; unknown types are shown as triage rooms; lists far longer than the
// plan can show draw their first MAX_DRAWN entries.
//
// Built with the ViewContext of the view that instantiates it (the store, the campus kit
// and the packaged room and staff prefabs come from there); registered under
// INTERIOR_GRID_PATH.

#include "engine/core/Json.hpp"
#include "engine/core/Signal.hpp"
#include "engine/scene/Node3D.hpp"
#include "game/core/ViewContext.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Label3D;
class MeshInstance;
class ParticleEmitter;
class PointLight;
}  // namespace eng

namespace game {

class MeshKit;
class StaffNPC3D;

inline constexpr std::string_view INTERIOR_GRID_PATH = "scenes/campus/InteriorGrid3D";

class InteriorGrid3D : public eng::Node3D {
 public:
  static constexpr int GRID_W = 8;
  static constexpr int GRID_H = 6;
  static constexpr float TILE_SIZE = 2.6f;
  // Most room objects and most risk markers drawn, however long the store's lists are.
  static constexpr std::size_t MAX_DRAWN = 64;

  InteriorGrid3D(const ViewContext& context, const MeshKit& kit);
  ~InteriorGrid3D() override;

  // ---- operations ------------------------------------------------------------------
  // Rebuilds rooms and risk markers from the store and re-applies its code blue flag.
  void refresh_from_state();
  void set_code_blue(bool active);
  // Begins placing a room of that type (kept exactly as given) at (2, 4), rotation 0.
  void start_placement(std::string_view room_type);
  void rotate_placement();
  void cancel_placement();
  // Points in world space on the ground. A hover moves the ghost while placing; a tap
  // places (announcing a confirmation when the spot is free) or selects a room, and is
  // true when the grid used it.
  void handle_world_hover(const eng::Vec3& world_point);
  bool handle_world_tap(const eng::Vec3& world_point);

  // ---- coordinates and types ---------------------------------------------------------
  // The canonical type of a raw type: the eight types and their catalog aliases, any
  // other text "triage".
  static std::string_view resolve_room_type(std::string_view raw);
  // The centre of the w x h block whose lowest corner tile is (gx, gy), on the floor.
  static eng::Vec3 grid_to_local(int gx, int gy, int w = 1, int h = 1);
  // The tile under a point of the grid's local space; points off the plan give the
  // nearest edge tile.
  static glm::ivec2 local_to_grid(const eng::Vec3& local_point);
  static eng::Vec2 get_total_size() { return {GRID_W * TILE_SIZE, GRID_H * TILE_SIZE}; }

  // ---- notifications -----------------------------------------------------------------
  eng::Signal<const eng::Json&> room_selected;                               // room record
  eng::Signal<const std::string&, int, int, int> room_placement_confirmed;   // type, gx, gy, rot

  // ---- state, as shown ---------------------------------------------------------------
  // The rooms as shown: resolved type, w = h = 2, positions after the layout rule.
  const eng::JsonArray& rooms() const { return rooms_; }
  // The room object of an id (null when its prefab could not be made).
  eng::Node3D* room_object(std::string_view id) const;
  bool placement_active() const { return placement_active_; }
  const std::string& placement_room_type() const { return placement_type_; }
  int placement_rot() const { return placement_rot_; }
  glm::ivec2 placement_cell() const { return {placement_gx_, placement_gy_}; }
  bool placement_valid() const { return placement_valid_; }
  bool code_blue_active() const { return code_blue_; }

  // The parts the tests and the pictures look at.
  struct RiskMarker {
    eng::Node3D* root = nullptr;
    eng::MeshInstance* cube = nullptr;
    eng::Label3D* label = nullptr;
    int tier = 1;
  };
  const std::vector<RiskMarker>& risk_markers() const { return markers_; }
  eng::Node3D* grid_overlay() const { return overlay_; }
  eng::MeshInstance* ghost_box() const { return ghost_box_; }
  eng::Node3D* ghost() const { return ghost_; }
  eng::MeshInstance* selection_footprint() const { return footprint_; }
  eng::Node3D* code_blue_group() const { return crisis_; }
  const std::array<eng::PointLight*, 3>& alarm_lights() const { return lights_; }
  const std::array<eng::MeshInstance*, 2>& siren_rings() const { return rings_; }
  eng::ParticleEmitter* sparks() const { return sparks_; }
  eng::Label3D* banner() const { return banner_; }
  struct Runner {
    StaffNPC3D* figure = nullptr;
    eng::Vec3 start{0.f};
    eng::Vec3 target{0.f};
    float progress = 0.f;
  };
  const std::array<Runner, 3>& crew() const { return crew_; }
  struct Walker {
    StaffNPC3D* figure = nullptr;
    eng::Vec3 p0{0.f};
    eng::Vec3 p1{0.f};
    float u = 0.f;
    float direction = 1.f;
  };
  const std::array<Walker, 3>& ambient_staff() const { return walkers_; }

  void update(double dt) override;

 private:
  struct RoomSlot {
    const eng::Json* record = nullptr;  // in rooms_
    eng::Node3D* object = nullptr;
    std::string type;
    std::string id;
  };

  void build_floor();
  void build_overlay();
  void build_selection();
  void build_code_blue();
  void build_ambient_staff();
  void subscribe();
  void take_rooms();
  void rebuild_rooms();
  void rebuild_markers();
  void apply_room_alarms();
  void update_ghost();
  glm::ivec2 placement_footprint() const;
  bool is_free(glm::ivec2 cell, glm::ivec2 footprint) const;
  const eng::Json* room_at(glm::ivec2 tile) const;
  void update_crisis(double dt);
  void update_walkers(double dt);

  ViewContext context_;
  const MeshKit& kit_;
  std::vector<eng::Connection> connections_;

  eng::Node3D* floor_ = nullptr;
  eng::Node3D* overlay_ = nullptr;
  eng::Node3D* rooms_group_ = nullptr;
  eng::Node3D* markers_group_ = nullptr;
  eng::Node3D* selection_ = nullptr;
  eng::Node3D* crisis_ = nullptr;

  eng::JsonArray rooms_;
  std::vector<RoomSlot> room_slots_;
  std::vector<RiskMarker> markers_;

  eng::MeshInstance* footprint_ = nullptr;
  eng::Node3D* ghost_ = nullptr;
  eng::MeshInstance* ghost_box_ = nullptr;
  bool placement_active_ = false;
  std::string placement_type_;
  int placement_rot_ = 0;
  int placement_gx_ = 2;
  int placement_gy_ = 4;
  bool placement_valid_ = false;

  bool code_blue_ = false;
  std::array<eng::PointLight*, 3> lights_{};
  std::array<eng::MeshInstance*, 2> rings_{};
  eng::ParticleEmitter* sparks_ = nullptr;
  eng::Label3D* banner_ = nullptr;
  std::array<Runner, 3> crew_{};
  std::array<Walker, 3> walkers_{};

  double t_ = 0.0;
  double marker_turn_ = 0.0;  // radians
};

}  // namespace game
