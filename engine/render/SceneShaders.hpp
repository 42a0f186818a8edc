#pragma once
// GLSL ES 3.0 sources of the 3D passes (without the version line, which GlProgram adds).
//
// Vertex inputs: 0 position, 1 normal; per instance (or constant for merged geometry) 2-5
// model matrix columns, 6-8 normal matrix columns; per instance or vertex 9 metallic,
// 10 linear albedo and opacity, 11 linear emission and roughness. Lighting runs in linear
// space; every pass ends with exposure, tone mapping and sRGB encoding, so the frame can
// be shown as it is.

#include <string>

namespace eng::shaders {

std::string mesh_vertex();
// The lit stage for a number of suns (the first one shadowing) and with or without point
// lights: the light loops are fixed when the program is built, so no pixel pays for
// lights that are not there.
std::string lit_fragment(int suns, bool point_lights);
std::string unshaded_fragment();
std::string depth_vertex();
std::string depth_fragment();
std::string sky_vertex();
std::string sky_fragment();
std::string label_vertex();
std::string label_fragment();

}  // namespace eng::shaders
