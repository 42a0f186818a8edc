#pragma once
// GLSL ES 3.0 sources of the 3D passes (without the version line, which GlProgram adds).
//
// Vertex inputs: 0 position, 1 normal; per instance 2-5 model matrix columns, 6-8 normal
// matrix columns, 9 linear colour. Lighting runs in linear space; every pass ends with
// exposure, tone mapping and sRGB encoding, so the frame can be shown as it is.

#include <string>

namespace eng::shaders {

std::string mesh_vertex();
std::string lit_fragment();
std::string unshaded_fragment();
std::string depth_vertex();
std::string depth_fragment();
std::string sky_vertex();
std::string sky_fragment();
std::string label_vertex();
std::string label_fragment();

}  // namespace eng::shaders
