#pragma once
// The 3D world map as the main scene and the HUD see it: every operation and
// notification. The map registers its view under WORLD_SCENE_PATH (and its marker and
// convoy scenes under their own paths) in register_world_models; when nothing is
// registered the main scene runs without a map.
//
// A map is built with a ViewContext and takes from it: the services (the store's sites,
// marches and player); the packaged models (the six site markers, the convoy) through
// instantiate_model; the viewport for taps, for get_visible_viewport_rect and its
// `resized` notification; its overlay layer for anything it draws in 2D above the map.
// Its input goes through an eng::ui::GestureRecognizer with WORLD_GESTURES.

#include "engine/core/Geometry.hpp"
#include "engine/core/Json.hpp"
#include "engine/core/Signal.hpp"
#include "engine/ui/GestureRecognizer.hpp"
#include "game/core/View3D.hpp"

#include <string>
#include <string_view>

namespace game {

class WorldView : public View3D {
 public:
  explicit WorldView(std::string name = "WorldMap3D") : View3D(std::move(name)) {}

  // Rebuilds every marker and convoy from the store.
  virtual void refresh_from_state() = 0;
  // Shows markers by zone: "red_zone", "bosses", "supplies", anything else all of them
  // (case-insensitive).
  virtual void set_filter(std::string_view filter) = 0;
  // Glides to a point in logical map coordinates, zooming in to at most 42.
  virtual void focus_coords(float logical_x, float logical_y) = 0;
  virtual void focus_red_zone() = 0;
  // Jumps to `zoom` (clamped) over the world point (focus.x, 0, focus.z) at once.
  virtual void set_zoom_immediate(float zoom, const eng::Vec3& focus = eng::Vec3(0.f)) = 0;
  // The part of the map the screen shows, in logical coordinates (x, y, width, height).
  virtual eng::Rect get_visible_viewport_rect() const = 0;

  eng::Signal<const eng::Json&> node_selected;   // site record
  eng::Signal<const eng::Json&> march_selected;  // march record
};

inline constexpr std::string_view WORLD_SCENE_PATH = "scenes/world/WorldMap3D";
// A press travelling less than 10 px (mouse) or 12 px (one finger) is a tap.
inline constexpr eng::ui::GestureSettings WORLD_GESTURES{.mouse_tap_distance = 10.f, .touch_tap_distance = 12.f};

}  // namespace game
