#pragma once
// The 3D hospital campus: sky and lights, the camera rig, the exterior (grounds, the eight
// building slots, traffic, the selection ring), the interior room grid and the badges in
// the view's overlay. Two modes: "exterior" shows the campus and its badges, "interior"
// hides them and shows the grid in the same space.
//
// What it is built with comes from the ViewContext (see CampusView.hpp). It owns what it
// creates. Buildings and badges are rebuilt from the store on every refresh; the camera,
// the traffic and the selection ring live as long as the campus. Every animation is a
// function of the campus clock, advanced by the per-frame update.

#include "engine/core/Json.hpp"
#include "engine/core/Signal.hpp"
#include "engine/ui/GestureRecognizer.hpp"
#include "game/campus/CampusBadges.hpp"
#include "game/campus/CampusCameraRig.hpp"
#include "game/campus/CampusFraming.hpp"
#include "game/campus/CampusTraffic.hpp"
#include "game/campus/CampusView.hpp"
#include "game/core/PreviewShot.hpp"
#include "game/core/ViewContext.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class DirectionalLight;
class EnvironmentNode;
}  // namespace eng

namespace game {

class InteriorGrid3D;

class HospitalCampus3D : public CampusView {
 public:
  static constexpr float PICK_RADIUS = 5.6f;  // a tap picks a building closer than this
  static constexpr int SHOT_FRAMES = PreviewShot::FRAMES;  // frames a "--shot=" preview waits

  explicit HospitalCampus3D(const ViewContext& context);
  ~HospitalCampus3D() override;

  // ---- CampusView ----------------------------------------------------------------------
  void refresh_from_state() override;
  void set_mode(std::string_view new_mode, bool instant = false) override;
  void set_code_blue(bool active) override;
  void start_room_placement(std::string_view room_type) override;
  void cancel_room_placement() override;
  void rotate_room_placement() override;
  void focus_building(std::string_view building_id) override;
  eng::Camera* view_camera() const override;
  void handle_input(const eng::InputEvent& event) override;
  void update(double dt) override;

  // ---- what the campus shows -----------------------------------------------------------
  struct Building {
    eng::Node3D* node = nullptr;
    std::string id;
    eng::Json record;  // as of the last rebuild, type canonical
    float badge_height = 0.f;
  };
  const std::string& mode() const { return mode_; }
  bool code_blue_active() const { return code_blue_; }
  double elapsed() const { return elapsed_; }
  // In slot order; a slot whose prefab could not be made has none.
  const std::vector<Building>& buildings() const { return buildings_; }
  const Building* building(std::string_view id) const;
  // The scaffold of a building under construction (null for none).
  eng::Node3D* scaffold(std::string_view id) const;
  const std::string& selected_building_id() const { return selected_; }
  eng::Node3D* selection_ring() const { return ring_; }
  eng::Node3D* exterior() const { return exterior_; }
  // Null while the grid's packaged scene is missing: the interior is then empty.
  InteriorGrid3D* interior_grid() const { return grid_; }
  eng::DirectionalLight* sun() const { return sun_; }
  const eng::EnvironmentNode* environment() const { return environment_; }
  CampusCameraRig& camera_rig() const { return *rig_; }
  const CampusTraffic& traffic() const { return *traffic_; }
  const CampusBadges& badges() const { return *badges_; }
  // The view of the current mode fitted to the viewport's free part (see CampusFraming):
  // the one set_mode heads for, and again after a resize while the camera is still there.
  CameraView framed_view() const;
  // What that fitting keeps in the free part in the current mode: in the exterior every
  // building's footing and its level pill (and bubble), in the interior the whole plan.
  std::vector<FrameMark> frame_marks() const;
  // Frames left before the "--shot=" capture; -1 for none.
  int shot_frames_left() const { return shot_.frames_left(); }

  // The building a tap at this ground point picks: the nearest closer than PICK_RADIUS,
  // the earlier in slot order on equal distances; null for none.
  const Building* building_near(const eng::Vec3& ground_point) const;

 protected:
  void on_enter_tree() override;

 private:
  void build_environment();
  void build_exterior();
  void build_interior_grid();
  void rebuild_buildings(const eng::Json& buildings);
  void rebuild_badges();
  void apply_preview_options();
  void reframe();
  float pixels_per_unit() const;
  void select_building(const Building& b);
  void clear_selection();
  void collect(const std::string& id, const std::string& key, double amount);
  void resolve_tap(eng::Vec2 screen_px);
  void animate(double dt);
  void play(std::string_view cue) const;
  eng::Vec2 viewport_size() const;
  float pan_limit() const;

  ViewContext ctx_;
  eng::ui::GestureRecognizer gestures_{CAMPUS_GESTURES};
  eng::EnvironmentNode* environment_ = nullptr;
  eng::DirectionalLight* sun_ = nullptr;
  CampusCameraRig* rig_ = nullptr;
  eng::Node3D* exterior_ = nullptr;
  eng::Node3D* buildings_group_ = nullptr;
  eng::Node3D* traffic_group_ = nullptr;
  eng::Node3D* ring_ = nullptr;
  InteriorGrid3D* grid_ = nullptr;
  std::unique_ptr<CampusTraffic> traffic_;
  std::unique_ptr<CampusBadges> badges_;
  std::vector<Building> buildings_;
  std::vector<std::pair<std::string, eng::Node3D*>> scaffolds_;
  CameraView framed_{};  // the view last fitted for the mode
  std::string mode_ = "exterior";
  std::string selected_;
  bool code_blue_ = false;
  double elapsed_ = 0.0;
  PreviewShot shot_;
  bool entered_ = false;
  eng::Connections connections_;
};

}  // namespace game
