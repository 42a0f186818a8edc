#pragma once
// What the main scene needs of the 3D hospital campus: the operations it calls and the
// notifications it wires. The campus registers itself under CAMPUS_SCENE_PATH; when
// nothing is registered the main scene runs without one.

#include "engine/core/FactoryRegistry.hpp"
#include "engine/core/InputEvent.hpp"
#include "engine/core/Json.hpp"
#include "engine/core/Signal.hpp"
#include "engine/scene/Node3D.hpp"
#include "game/core/Services.hpp"

#include <string>
#include <string_view>

namespace game {

class CampusView : public eng::Node3D {
 public:
  explicit CampusView(std::string name = "HospitalCampus3D") : eng::Node3D(std::move(name)) {}

  // "exterior" or "interior".
  virtual void set_mode(std::string_view mode) = 0;
  virtual void start_room_placement(std::string_view room_type) = 0;
  virtual void focus_building(std::string_view building_id) = 0;
  virtual void set_code_blue(bool active) = 0;
  // Input the interface did not take while the campus is shown.
  virtual void handle_input(const eng::InputEvent& /*event*/) {}

  eng::Signal<const std::string&, const eng::Json&> building_selected;  // id, record
  eng::Signal<const eng::Json&> room_selected;                          // room record
  eng::Signal<const std::string&, int, int, int> room_placement_confirmed;  // type, gx, gy, rotation
  eng::Signal<const std::string&, const std::string&, double> resource_collected;  // id, key, amount
};

using CampusRegistry = eng::FactoryRegistry<CampusView, const Services&>;
inline constexpr std::string_view CAMPUS_SCENE_PATH = "scenes/campus/HospitalCampus3D";

}  // namespace game
