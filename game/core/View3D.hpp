#pragma once
// A 3D view a screen mounts (the campus, the world map): a node tree with a camera of its
// own and its own handling of the input the interface did not take. It is built with a
// ViewContext (see there for where each facility comes from) and keeps what it needs.

#include "engine/core/InputEvent.hpp"
#include "engine/scene/Node3D.hpp"

#include <string>

namespace eng {
class Camera;
}

namespace game {

class View3D : public eng::Node3D {
 public:
  explicit View3D(std::string name) : eng::Node3D(std::move(name)) {}

  // The camera this view is seen through; the screen makes it the current one whenever
  // the view is shown. Null while the view has none (nothing is drawn then).
  virtual eng::Camera* view_camera() const = 0;
  // Input the interface did not take, in window pixels. The screen forwards it only while
  // this view is shown; a view still ignores it while it is hidden in the tree.
  virtual void handle_input(const eng::InputEvent& /*event*/) {}
};

}  // namespace game
