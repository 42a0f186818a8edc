#pragma once
// The campus's 2D badges over its buildings, in a full-screen container of the view's
// overlay that lets every press through except those on a bubble: a level pill per
// building ("ACİL Lv.3") and a collect bubble per building with resources ready. Each
// frame they follow their building's anchor on the screen; an anchor behind the camera
// hides both, and bubbles bob out of step with each other.
//
// Sizes follow a phone screen 960 pixels tall; the interface's design space is twice as
// fine, so every pixel size here counts two design units.

#include "engine/core/Geometry.hpp"
#include "engine/core/Json.hpp"
#include "engine/ui/Control.hpp"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Camera;
class Node3D;
namespace ui {
class Button;
class UiRoot;
}  // namespace ui
}  // namespace eng

namespace game {

class CampusBadges {
 public:
  // A building as the badges see it: its object, id, record and the height of its badges.
  struct Building {
    const eng::Node3D* node = nullptr;
    std::string id;
    const eng::Json* record = nullptr;
    float badge_height = 0.f;
  };
  // Called when a bubble is pressed, with the id, the resource key and the amount.
  using CollectHandler = std::function<void(const std::string&, const std::string&, double)>;

  static constexpr float UNITS_PER_PIXEL = 2.f;

  // Without an overlay there is nothing to draw into and every call does nothing.
  CampusBadges(eng::ui::Control* overlay, CollectHandler on_collect);
  ~CampusBadges();
  CampusBadges(const CampusBadges&) = delete;
  CampusBadges& operator=(const CampusBadges&) = delete;

  // Discards every badge and makes them anew for the buildings, in their order.
  void rebuild(std::span<const Building> buildings);
  // Removes and destroys a building's bubble; its pill stays.
  void remove_bubble(std::string_view id);

  // Places every badge for this frame: `t` is the campus clock (seconds).
  void place(const eng::Camera& camera, eng::Vec2 viewport, const eng::ui::UiRoot* ui, double t);
  void set_visible(bool visible);

  eng::ui::Control* container() const { return container_.get(); }
  // The badges of a building (null when it has none).
  eng::ui::Control* pill(std::string_view id) const;
  eng::ui::Button* bubble(std::string_view id) const;
  std::size_t pill_count() const { return entries_.size(); }
  std::size_t bubble_count() const;

  // The bob phase (0 to 9) a building id gives its bubble.
  static int bob_phase(std::string_view id);

 private:
  struct Entry {
    const eng::Node3D* node = nullptr;
    std::string id;
    float badge_height = 0.f;
    int phase = 0;
    eng::ui::Control* pill = nullptr;
    eng::ui::Button* bubble = nullptr;
  };
  void clear();
  const Entry* find(std::string_view id) const;

  eng::ui::Control::Ref container_;  // the overlay may go first
  CollectHandler on_collect_;
  std::vector<Entry> entries_;
};

}  // namespace game
