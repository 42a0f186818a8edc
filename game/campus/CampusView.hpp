#pragma once
// The 3D hospital campus as the main scene sees it: every operation it calls and every
// notification it wires. The campus registers its view under CAMPUS_SCENE_PATH (and its
// prefabs under their own paths) in register_campus_models; when nothing is registered
// the main scene runs without a campus.
//
// A campus is built with a ViewContext and takes from it: the services (the store's
// buildings and code blue flag, the sounds); the packaged models (building and traffic
// prefabs, "scenes/campus/InteriorGrid3D") through instantiate_model; its overlay layer
// for the level badges and collect bubbles; `ui` to turn projected window pixels into
// design units; the viewport for picking and projection (and `resized`); `args` for the
// "--mode=" and "--shot=" preview; capture_frame and quit to end a "--shot=" preview. Its
// input goes through an eng::ui::GestureRecognizer with CAMPUS_GESTURES.

#include "engine/core/Json.hpp"
#include "engine/core/Signal.hpp"
#include "engine/ui/GestureRecognizer.hpp"
#include "game/core/View3D.hpp"

#include <string>
#include <string_view>

namespace game {

class CampusView : public View3D {
 public:
  explicit CampusView(std::string name = "HospitalCampus3D") : View3D(std::move(name)) {}

  // Rebuilds buildings, badges and the interior grid from the store.
  virtual void refresh_from_state() = 0;
  // "interior" shows the room grid, anything else the exterior; with `instant` the camera
  // jumps to the new view instead of gliding.
  virtual void set_mode(std::string_view new_mode, bool instant = false) = 0;
  virtual void set_code_blue(bool active) = 0;
  // Switches to the interior if needed and starts placing a room of that type.
  virtual void start_room_placement(std::string_view room_type) = 0;
  virtual void cancel_room_placement() = 0;
  // A quarter turn of the placement ghost.
  virtual void rotate_room_placement() = 0;
  // Switches to the exterior if needed and flies the camera to the building.
  virtual void focus_building(std::string_view building_id) = 0;

  eng::Signal<const std::string&, const eng::Json&> building_selected;          // id, record
  eng::Signal<const eng::Json&> room_selected;                                  // room record
  eng::Signal<const std::string&, int, int, int> room_placement_confirmed;      // type, gx, gy, rot
  eng::Signal<const std::string&, const std::string&, double> resource_collected;  // id, key, amount
};

inline constexpr std::string_view CAMPUS_SCENE_PATH = "scenes/campus/HospitalCampus3D";
// A press travelling less than 12 px (mouse) or 14 px (one finger) is a tap.
inline constexpr eng::ui::GestureSettings CAMPUS_GESTURES{.mouse_tap_distance = 12.f, .touch_tap_distance = 14.f};

}  // namespace game
