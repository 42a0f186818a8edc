#pragma once
// Text standing in 3D space. The text is laid out at `font_size` font pixels; one font
// pixel measures `pixel_size` scene units, and the text is centred on the node's origin,
// moved by `offset` (in font pixels, +y up). A billboard label always faces the camera
// (upright on the screen); a fixed one lies in its node's xy plane, readable from +z.
// With `depth_test` geometry in front hides it; without, it shows through everything.

#include "engine/core/Color.hpp"
#include "engine/scene/Node3D.hpp"

#include <string>

namespace eng {

class Label3D : public Node3D {
 public:
  explicit Label3D(std::string name = {}) : Node3D(NodeKind::Label3D, std::move(name)) {}

  std::string text;  // UTF-8; "\n" breaks lines
  Color color{1, 1, 1, 1};
  Color outline_color{0, 0, 0, 1};
  float outline_size = 0.f;  // font pixels
  float pixel_size = 0.01f;
  int font_size = 32;
  bool billboard = true;
  bool depth_test = true;
  Vec2 offset{0.f};
};

}  // namespace eng
