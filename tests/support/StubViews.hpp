#pragma once
// Stand-ins for the 3D views: each records the operations asked of it as text, keeps the
// context it was built with and carries a camera of its own, so that a screen's wiring,
// camera choice and view facilities can be checked without the real campus or map.

#include "engine/core/InputEvent.hpp"
#include "engine/scene/Camera.hpp"
#include "game/campus/CampusView.hpp"
#include "game/core/ViewContext.hpp"
#include "game/world/WorldView.hpp"

#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

// What every stand-in keeps: the context, the calls, the input and its own camera.
template <class ViewBase>
struct StubViewBase : ViewBase {
  explicit StubViewBase(const game::ViewContext& built_with) : context(built_with) {
    camera = this->template emplace_child<eng::Camera>("StubCamera");
  }
  eng::Camera* view_camera() const override { return camera; }
  void handle_input(const eng::InputEvent& event) override { input.push_back(event); }

  game::ViewContext context;
  eng::Camera* camera = nullptr;
  std::vector<std::string> calls;
  std::vector<eng::InputEvent> input;
};

struct StubCampus : StubViewBase<game::CampusView> {
  using StubViewBase::StubViewBase;
  void refresh_from_state() override { calls.push_back("refresh"); }
  void set_mode(std::string_view mode, bool instant) override {
    calls.push_back("mode " + std::string(mode) + (instant ? " instant" : ""));
  }
  void set_code_blue(bool on) override { calls.push_back(on ? "code_blue on" : "code_blue off"); }
  void start_room_placement(std::string_view t) override { calls.push_back("place " + std::string(t)); }
  void cancel_room_placement() override { calls.push_back("cancel placement"); }
  void rotate_room_placement() override { calls.push_back("rotate placement"); }
  void focus_building(std::string_view id) override { calls.push_back("focus " + std::string(id)); }
};

struct StubWorld : StubViewBase<game::WorldView> {
  using StubViewBase::StubViewBase;
  void refresh_from_state() override { calls.push_back("refresh"); }
  void set_filter(std::string_view filter) override { calls.push_back("filter " + std::string(filter)); }
  void focus_coords(float x, float y) override { calls.push_back(text("focus", x, y)); }
  void focus_red_zone() override { calls.push_back("focus red zone"); }
  void set_zoom_immediate(float zoom, const eng::Vec3& focus) override {
    calls.push_back(text("zoom", zoom, focus.x, focus.z));
  }
  eng::Rect get_visible_viewport_rect() const override { return {0, 0, 40, 40}; }

  template <class... Numbers>
  static std::string text(const char* what, Numbers... n) {
    std::ostringstream out;
    out << what;
    ((out << ' ' << n), ...);
    return out.str();
  }
};

}  // namespace testing_support
