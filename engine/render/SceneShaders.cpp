/*
 * Holds the GLSL text of the scene's passes and joins it into complete stages on request. A lit
 * stage is its #define lines, then the shared sky, fog and screen mapping, then the lights and
 * reflectance model, then its own body. On rough surfaces the vertex stage sums the suns from
 * index 1 on and the sky reflection into v_smooth_light, and the fragment stage adds sun 0 with
 * its shadow, point lights, ambient and emission. Both lit stages must therefore be built with the
 * same sun count and `glossy` value, or a sun is lost or counted twice, or the varyings do not
 * match.
 */
#include "engine/render/SceneShaders.hpp"

#include <string>

namespace eng::shaders {

namespace {

// Shared by every fragment stage: the sky gradient (also what metals reflect), fog and
// the final mapping to the screen.
constexpr std::string_view kCommon = R"(
uniform vec3 u_camera_pos;
uniform float u_exposure;
uniform int u_tonemap;
uniform vec4 u_fog;
uniform vec3 u_sky_top;
uniform vec3 u_sky_horizon;
uniform vec3 u_sky_ground_bottom;
uniform vec3 u_sky_ground_horizon;
uniform float u_sky_curve;

// Above the horizon toward the top colour, below it toward the ground's bottom colour.
vec3 sky_gradient(vec3 d) {
  float up = step(0.0, d.y);
  vec3 horizon = mix(u_sky_ground_horizon, u_sky_horizon, up);
  vec3 pole = mix(u_sky_ground_bottom, u_sky_top, up);
  return mix(horizon, pole, 1.0 - exp(-abs(d.y) / u_sky_curve));
}

// x to the fifth, without the logarithm and exponential of pow().
float pow5(float x) {
  float x2 = x * x;
  return x2 * x2 * x;
}

vec3 filmic_curve(vec3 x) {
  const float A = 0.15, B = 0.50, C = 0.10, D = 0.20, E = 0.02, F = 0.30;
  return ((x * (A * x + C * B) + D * E) / (x * (A * x + B) + D * F)) - E / F;
}

vec3 to_screen(vec3 c) {
  c = max(c * u_exposure, vec3(0.0));
  if (u_tonemap == 1) {
    const float white = 2.4;
    c = filmic_curve(c * 2.0) / filmic_curve(vec3(white));
  }
  c = clamp(c, 0.0, 1.0);
  // sRGB encoding; above its linear toe a blend of roots stands for the 1/2.4 power,
  // within a quarter of a step of it everywhere and far cheaper.
  vec3 r1 = sqrt(c);
  vec3 r2 = sqrt(r1);
  vec3 r3 = sqrt(r2);
  vec3 curve = 0.662002687 * r1 + 0.684122060 * r2 - 0.323583601 * r3 - 0.0225411470 * c;
  return mix(c * 12.92, curve, step(vec3(0.0031308), c));
}

// How much of a surface at that distance the fog lets through.
float fog_at(float dist) {
  if (u_fog.w <= 0.0) return 1.0;
  return exp(-u_fog.w * dist);
}

float fog_visibility(vec3 world) { return fog_at(length(world - u_camera_pos)); }
)";

// The lit program's lights and the reflectance model, shared by both its stages.
constexpr std::string_view kLighting = R"(
uniform vec3 u_sun_dir[4];
uniform vec3 u_sun_radiance[4];
uniform vec3 u_ambient;

const float PI = 3.14159265;

vec3 brdf(vec3 n, vec3 v, vec3 l, float n_dot_l, float n_dot_v, vec3 diffuse, vec3 f0, float a2) {
  vec3 h = normalize(l + v);
  float n_dot_h = max(dot(n, h), 0.0);
  float v_dot_h = max(dot(v, h), 0.0);
  float q = n_dot_h * n_dot_h * (a2 - 1.0) + 1.0;
  float d = a2 / (PI * q * q);
  float vis = 0.5 / (n_dot_l * sqrt(n_dot_v * n_dot_v * (1.0 - a2) + a2) +
                     n_dot_v * sqrt(n_dot_l * n_dot_l * (1.0 - a2) + a2) + 1e-5);
  vec3 f = f0 + (1.0 - f0) * pow5(1.0 - v_dot_h);
  return (diffuse + PI * d * vis * f) * n_dot_l;
}
)";

// Instanced draws read the transform and the look per instance; merged geometry carries
// the look per vertex, already in world space, with the transform attributes left at
// identity.
constexpr std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 i_model0;
layout(location = 3) in vec4 i_model1;
layout(location = 4) in vec4 i_model2;
layout(location = 5) in vec4 i_model3;
layout(location = 6) in vec3 i_normal0;
layout(location = 7) in vec3 i_normal1;
layout(location = 8) in vec3 i_normal2;
layout(location = 9) in float i_metallic;
layout(location = 10) in vec4 i_albedo;
layout(location = 11) in vec4 i_emission;
uniform mat4 u_view_proj;
// The shadowing sun: where its map lies, the normal offset of lookups (z) and where it
// shines from. Shadow map coordinates are affine in the position, so they are found per
// vertex and interpolated, pushed off the surface along the normal, more where the light
// grazes it.
uniform mat4 u_shadow_matrix;
uniform vec4 u_shadow;
uniform vec3 u_shadow_to_sun;
out vec3 v_world;
out vec3 v_normal;
out vec3 v_shadow;
flat out vec4 v_albedo;
flat out vec4 v_emission;
flat out float v_metallic;
#if LIT && SMOOTH_PER_VERTEX
// What varies slowly over a rough surface is found per vertex: the light of the suns after
// the first (unshadowed fill light) and the blurred reflection of the sky.
uniform int u_two_sided;
out vec3 v_smooth_light;

void smooth_light(vec3 world, vec3 normal) {
  vec3 to_eye = u_camera_pos - world;
  float dist = length(to_eye);
  vec3 v = to_eye / max(dist, 1e-6);
  vec3 n = normal;
  if (u_two_sided == 1 && dot(n, v) < 0.0) n = -n;
  float rough = clamp(i_emission.w, 0.05, 1.0);
  float metal = clamp(i_metallic, 0.0, 1.0);
  vec3 f0 = mix(vec3(0.04), i_albedo.rgb, metal);
  vec3 diffuse = i_albedo.rgb * (1.0 - metal);
  float n_dot_v = max(dot(n, v), 1e-4);
  float a = rough * rough;
  float a2 = a * a;
  vec3 color = vec3(0.0);
  for (int i = 1; i < SUN_COUNT; ++i) {
    vec3 l = -u_sun_dir[i];
    float n_dot_l = max(dot(n, l), 0.0);
    color += brdf(n, v, l, n_dot_l, n_dot_v, diffuse, f0, a2) * u_sun_radiance[i];
  }
  vec3 r = reflect(-v, n);
  vec3 env = mix(sky_gradient(r), u_ambient, rough);
  vec3 f_env = f0 + (max(vec3(1.0 - rough), f0) - f0) * pow5(1.0 - n_dot_v);
  v_smooth_light = color + env * f_env * (1.0 - 0.6 * rough);
}
#endif
void main() {
  vec4 w = mat4(i_model0, i_model1, i_model2, i_model3) * vec4(a_position, 1.0);
  v_world = w.xyz;
  v_normal = normalize(mat3(i_normal0, i_normal1, i_normal2) * a_normal);
  float n_dot_l = max(dot(v_normal, u_shadow_to_sun), 0.0);
  vec3 p = w.xyz + v_normal * u_shadow.z * (1.0 + 2.0 * (1.0 - n_dot_l));
  v_shadow = (u_shadow_matrix * vec4(p, 1.0)).xyz * 0.5 + 0.5;
  v_albedo = i_albedo;
  v_emission = i_emission;
  v_metallic = i_metallic;
#if LIT && SMOOTH_PER_VERTEX
  smooth_light(w.xyz, v_normal);
#endif
  gl_Position = u_view_proj * w;
}
)";

// The loops index fixed arrays unchecked, so SUN_COUNT may be at most 4 and u_point_count at most
// 8. Roughness is held at 0.05 or more because a2 = 0 would make brdf() divide zero by zero where
// n and h coincide. Positions outside the shadow map or beyond its maximum distance count as lit,
// and the last tenth of that distance fades: with a maximum of 50, from 45 to 50. A blur of 2 puts
// the lookups 1.5 texels off centre on each axis. Point lights fall to a quarter at half their
// range. Fog is mixed in before to_screen(), while colours are still linear.
constexpr std::string_view kLitBody = R"(
in vec3 v_world;
in vec3 v_normal;
in vec3 v_shadow;  // shadow map coordinates and depth
flat in vec4 v_albedo;
flat in vec4 v_emission;  // roughness in w
flat in float v_metallic;
#if SMOOTH_PER_VERTEX
in vec3 v_smooth_light;
#endif
out vec4 o_color;

uniform int u_point_count;  // with POINT_LIGHTS
uniform vec4 u_point_pos_range[8];
uniform vec3 u_point_radiance[8];
uniform highp sampler2DShadow u_shadow_map;
uniform vec4 u_shadow;  // opacity, blur in texels, normal offset in world units, max distance
uniform float u_shadow_texel;

float sun_shadow(float dist) {
  if (u_shadow.w <= 0.0) return 1.0;
  if (dist >= u_shadow.w) return 1.0;
  vec3 c = v_shadow;
  if (c.x <= 0.0 || c.y <= 0.0 || c.x >= 1.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
  // Four filtered lookups around the point soften the edge over about `blur` texels each
  // way: the softness of a 3 x 3 filter for under half its lookups.
  float step_uv = u_shadow_texel * max(u_shadow.y, 0.5) * 0.75;
  float z = c.z - 0.0008;
  float lit = 0.25 * (texture(u_shadow_map, vec3(c.xy + vec2(-step_uv, -step_uv), z)) +
                      texture(u_shadow_map, vec3(c.xy + vec2(step_uv, -step_uv), z)) +
                      texture(u_shadow_map, vec3(c.xy + vec2(-step_uv, step_uv), z)) +
                      texture(u_shadow_map, vec3(c.xy + vec2(step_uv, step_uv), z)));
  float fade = smoothstep(u_shadow.w * 0.9, u_shadow.w, dist);
  return mix(1.0, lit, u_shadow.x * (1.0 - fade));
}

void main() {
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  vec3 to_eye = u_camera_pos - v_world;
  float dist = length(to_eye);
  vec3 v = to_eye / max(dist, 1e-6);
  vec3 albedo = v_albedo.rgb;
  float alpha = v_albedo.a;
  float rough = clamp(v_emission.w, 0.05, 1.0);
  float metal = clamp(v_metallic, 0.0, 1.0);
  vec3 f0 = mix(vec3(0.04), albedo, metal);
  vec3 diffuse = albedo * (1.0 - metal);
  float n_dot_v = max(dot(n, v), 1e-4);
  float a = rough * rough;
  float a2 = a * a;

#if SMOOTH_PER_VERTEX
  // The first sun, the one that casts shadows, per pixel; the others and the sky's
  // reflection come per vertex.
  vec3 color = v_smooth_light;
#if SUN_COUNT > 0
  {
    vec3 l = -u_sun_dir[0];
    float n_dot_l = max(dot(n, l), 0.0);
    color += brdf(n, v, l, n_dot_l, n_dot_v, diffuse, f0, a2) * u_sun_radiance[0] * sun_shadow(dist);
  }
#endif
#else
  vec3 color = vec3(0.0);
  // Only the first sun casts shadows.
  for (int i = 0; i < SUN_COUNT; ++i) {
    vec3 l = -u_sun_dir[i];
    float n_dot_l = max(dot(n, l), 0.0);
    float shade = i == 0 ? sun_shadow(dist) : 1.0;
    color += brdf(n, v, l, n_dot_l, n_dot_v, diffuse, f0, a2) * u_sun_radiance[i] * shade;
  }
  // Reflections of the sky, blurred by roughness.
  vec3 r = reflect(-v, n);
  vec3 env = mix(sky_gradient(r), u_ambient, rough);
  vec3 f_env = f0 + (max(vec3(1.0 - rough), f0) - f0) * pow5(1.0 - n_dot_v);
  color += env * f_env * (1.0 - 0.6 * rough);
#endif
#if POINT_LIGHTS
  for (int i = 0; i < u_point_count; ++i) {
    vec3 to_light = u_point_pos_range[i].xyz - v_world;
    float dist = length(to_light);
    float range = u_point_pos_range[i].w;
    if (dist >= range) continue;
    vec3 l = to_light / max(dist, 1e-4);
    float n_dot_l = dot(n, l);
    if (n_dot_l <= 0.0) continue;
    float fall = 1.0 - dist / range;
    color += brdf(n, v, l, n_dot_l, n_dot_v, diffuse, f0, a2) * u_point_radiance[i] * fall * fall;
  }
#endif
  // Ambient: a little less from below.
  color += diffuse * u_ambient * (0.8 + 0.2 * n.y);
  color += v_emission.rgb;

  color = mix(u_fog.rgb, color, fog_at(dist));
  o_color = vec4(to_screen(color), alpha);
}
)";

// Additive draws scale only alpha, because mixing in the fog colour would add fog light on top of
// what is already behind them. With visibility 0.25, an additive alpha of 0.8 becomes 0.2, while a
// painted colour becomes a quarter itself and three quarters fog. The additive fade shows only if
// the blend function weights the source by its alpha.
constexpr std::string_view kUnshadedBody = R"(
in vec3 v_world;
flat in vec4 v_albedo;
out vec4 o_color;
uniform int u_additive;
void main() {
  vec3 color = v_albedo.rgb;
  float alpha = v_albedo.a;
  float vis = fog_visibility(v_world);
  // Added light fades into the fog; painted colour turns into it.
  if (u_additive == 1) {
    alpha *= vis;
  } else {
    color = mix(u_fog.rgb, color, vis);
  }
  o_color = vec4(to_screen(color), alpha);
}
)";

// Uses the same attribute locations as the mesh stage for position and model matrix, so the same
// geometry can feed both; normals and looks are not read. The lit pass finds its lookups through
// u_shadow_matrix, which must be the matrix given here as u_light_view_proj. It takes xyz without
// dividing by w, so that projection has to be orthographic.
constexpr std::string_view kDepthVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 i_model0;
layout(location = 3) in vec4 i_model1;
layout(location = 4) in vec4 i_model2;
layout(location = 5) in vec4 i_model3;
uniform mat4 u_light_view_proj;
void main() {
  gl_Position = u_light_view_proj * mat4(i_model0, i_model1, i_model2, i_model3) *
                vec4(a_position, 1.0);
}
)";

// Depth is written from gl_Position without any help from the shader, but GLES 3.0 will not link a
// program that lacks a fragment stage.
constexpr std::string_view kDepthFragment = R"(
void main() {}
)";

// Needs no vertex buffer: vertices 0, 1 and 2 become (-1,-1), (3,-1) and (-1,3), one triangle that
// covers the whole viewport. With z equal to w it lies exactly at depth 1, so over a depth buffer
// cleared to 1 the test must accept equal depth or no sky appears.
constexpr std::string_view kSkyVertex = R"(
out vec2 v_ndc;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  v_ndc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Each pixel's far-plane point is taken back to world space, and its direction from the camera
// picks the colour. The dot product is clamped because rounding can push it past 1, where acos is
// undefined. The glow falls with the cube of the distance from the disc: with radii 0.01 and 0.11,
// an angle of 0.06 gives t = 0.5 and adds about 0.044 of the sun colour. The division cannot be by
// zero, since that branch is reached only when the second radius is larger.
constexpr std::string_view kSkyBody = R"(
in vec2 v_ndc;
out vec4 o_color;
uniform mat4 u_inv_view_proj;
uniform vec3 u_sun_to;      // direction toward the sun
uniform vec3 u_sun_color;   // linear, zero without a sun
uniform vec2 u_sun_angles;  // disc and glow radii in radians
void main() {
  vec4 w = u_inv_view_proj * vec4(v_ndc, 1.0, 1.0);
  vec3 d = normalize(w.xyz / w.w - u_camera_pos);
  vec3 color = sky_gradient(d);
  float angle = acos(clamp(dot(d, u_sun_to), -1.0, 1.0));
  if (angle < u_sun_angles.x) {
    color += u_sun_color * 4.0;
  } else if (angle < u_sun_angles.y) {
    float t = 1.0 - (angle - u_sun_angles.x) / (u_sun_angles.y - u_sun_angles.x);
    color += u_sun_color * t * t * t * 0.35;
  }
  o_color = vec4(to_screen(color), 1.0);
}
)";

// Positions arrive already in world space, as there is no model matrix here. Texture coordinates
// are in atlas texels, and the fragment stage divides them by the texture's size: 256 in an atlas
// 1024 wide becomes 0.25.
constexpr std::string_view kLabelVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_proj;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_view_proj * vec4(a_position, 1.0);
}
)";

// Atlas texels are premultiplied; the colour is straight.
constexpr std::string_view kLabelFragment = R"(
uniform sampler2D u_atlas;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
  vec4 t = texture(u_atlas, v_uv / vec2(textureSize(u_atlas, 0)));
  o_color = t * vec4(v_color.rgb * v_color.a, v_color.a);
}
)";

}  // namespace

// With LIT at 0 the preprocessor does not evaluate the right side of `LIT && SMOOTH_PER_VERTEX`,
// so the second macro can stay undefined and the shared blocks are not needed.
std::string mesh_vertex() { return "#define LIT 0\n" + std::string(kMeshVertex); }
// For three suns on a rough surface the vertex loop covers suns 1 and 2; for none or one it adds
// nothing and only the sky reflection remains. A glossy build drops v_smooth_light altogether.
std::string lit_vertex(int suns, bool glossy) {
  // The order matters: macros must exist before the #if lines that test them, brdf() calls pow5()
  // from the common block, and smooth_light() calls both blocks.
  return "#define LIT 1\n#define SUN_COUNT " + std::to_string(suns) + "\n#define SMOOTH_PER_VERTEX " +
         (glossy ? "0" : "1") + "\n" + std::string(kCommon) + std::string(kLighting) +
         std::string(kMeshVertex);
}
// Each combination of arguments is a program of its own. Renderer::lit_index() numbers them, for
// example 2 * 4 + 2 = 10 for two suns with point lights on rough surfaces.
std::string lit_fragment(int suns, bool point_lights, bool glossy) {
  // Without POINT_LIGHTS the point light uniforms are declared but unused; their locations may
  // then be -1, which glUniform calls ignore.
  return "#define SUN_COUNT " + std::to_string(suns) + "\n#define POINT_LIGHTS " +
         (point_lights ? "1" : "0") + "\n#define SMOOTH_PER_VERTEX " + (glossy ? "0" : "1") + "\n" +
         std::string(kCommon) + std::string(kLighting) + std::string(kLitBody);
}
// Goes with mesh_vertex(), whose v_world and v_albedo it reads.
std::string unshaded_fragment() { return std::string(kCommon) + std::string(kUnshadedBody); }
std::string depth_vertex() { return std::string(kDepthVertex); }
std::string depth_fragment() { return std::string(kDepthFragment); }
std::string sky_vertex() { return std::string(kSkyVertex); }
// Shares sky_gradient() with the lit stages, so reflections match the visible sky.
std::string sky_fragment() { return std::string(kCommon) + std::string(kSkyBody); }
std::string label_vertex() { return std::string(kLabelVertex); }
// The output is premultiplied, so blending must use a source factor of one. Labels skip fog and
// to_screen(), so their colours reach the target without exposure or sRGB encoding.
std::string label_fragment() { return std::string(kLabelFragment); }

}  // namespace eng::shaders
