#pragma once
// How the world around the objects looks: the background sky, the ambient light, the fog
// and the mapping of lit colours to the screen. An EnvironmentNode carries it in the tree;
// the renderer uses the first one that is visible in the tree.

#include "engine/core/Color.hpp"
#include "engine/scene/Node.hpp"

namespace eng {

struct SkySettings {
  bool enabled = true;  // false: the background is `clear_color`
  Color top{0.24f, 0.46f, 0.76f};
  Color horizon{0.7f, 0.8f, 0.9f};
  Color ground_bottom{0.2f, 0.17f, 0.13f};
  Color ground_horizon{0.7f, 0.8f, 0.9f};
  float curve = 0.15f;          // how fast the colours leave the horizon (smaller: faster)
  float sun_angle_max = 30.f;   // degrees from the sun's centre where its glow has faded out
  float sun_disc_angle = 1.2f;  // degrees: the bright disc itself
  Color clear_color{0.3f, 0.3f, 0.3f};
};

enum class ToneMapping { Linear, Filmic };

struct Environment {
  SkySettings sky;
  Color ambient_color{0.5f, 0.5f, 0.5f};
  float ambient_energy = 0.5f;
  ToneMapping tone_mapping = ToneMapping::Filmic;
  float exposure = 1.f;
  bool fog_enabled = false;
  Color fog_color{0.7f, 0.78f, 0.86f};
  float fog_density = 0.01f;  // exponential: visibility exp(-density * distance)
};

class EnvironmentNode : public Node {
 public:
  explicit EnvironmentNode(std::string name = {}) : Node(NodeKind::Environment, std::move(name)) {}
  Environment environment;
};

}  // namespace eng
