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

// The vertex stage of unshaded draws.
std::string mesh_vertex();
// The stages of lit draws for a number of suns (the first one shadowing) and with or
// without point lights: the light loops are fixed when the program is built, so no pixel
// pays for lights that are not there. On rough surfaces the light that varies slowly over
// a surface (the other suns, the blurred sky reflection) is found per vertex, the rest per
// pixel; `glossy` surfaces find all of it per pixel.
std::string lit_vertex(int suns, bool glossy);
std::string lit_fragment(int suns, bool point_lights, bool glossy);
std::string unshaded_fragment();
std::string depth_vertex();
std::string depth_fragment();
std::string sky_vertex();
std::string sky_fragment();
std::string label_vertex();
std::string label_fragment();

}  // namespace eng::shaders
