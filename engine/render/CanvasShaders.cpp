/*
 * Holds the GLSL for drawing boxes, glyphs and images with a single program, so a change of quad
 * kind needs no change of program. The vertex stage places a corner in clip space and hands the
 * quad's values on unchanged; the fragment stage then either samples the texture or computes the
 * box from distances, depending on the textured flag. Both stages work in pixels with y growing
 * downward, and colours stay premultiplied throughout. Neither source has a "#version" line, since
 * GlProgram::build puts one in front.
 */
#include "engine/render/CanvasShaders.hpp"

namespace eng::canvas_shaders {

// Clip space has y pointing up, hence the flipped sign: in a 1000 by 500 viewport the pixel (250,
// 0) lands at (-0.5, 1), on the top edge. For textured quads a_uv holds two opposite corners, for
// boxes a position and a size, so v_uv only means something when textured.
const char* const kVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 a_rect;          // quad, pixels
layout(location = 2) in vec4 a_uv;            // texels (textured) or the box, pixels
layout(location = 3) in vec4 a_color;         // premultiplied fill or tint
layout(location = 4) in vec4 a_border_color;  // premultiplied
layout(location = 5) in vec4 a_shadow_color;  // premultiplied
layout(location = 6) in vec4 a_radii;         // top-left, top-right, bottom-right, bottom-left
layout(location = 7) in vec4 a_borders;       // left, top, right, bottom
layout(location = 8) in vec4 a_shadow;        // size, offset x, offset y, textured flag
layout(location = 9) in vec4 a_mask;          // rounded mask rectangle, pixels
layout(location = 10) in vec4 a_mask_radii;   // its corners; all 0: no mask
uniform vec2 u_viewport;
out vec2 v_pos;
out vec2 v_uv;
flat out vec4 v_box;
flat out vec4 v_color;
flat out vec4 v_border_color;
flat out vec4 v_shadow_color;
flat out vec4 v_radii;
flat out vec4 v_borders;
flat out vec4 v_shadow;
flat out vec4 v_mask;
flat out vec4 v_mask_radii;
void main() {
  vec2 p = a_rect.xy + a_corner * a_rect.zw;
  v_pos = p;
  v_uv = mix(a_uv.xy, a_uv.zw, a_corner);
  v_box = a_uv;
  v_color = a_color;
  v_border_color = a_border_color;
  v_shadow_color = a_shadow_color;
  v_radii = a_radii;
  v_borders = a_borders;
  v_shadow = a_shadow;
  v_mask = a_mask;
  v_mask_radii = a_mask_radii;
  gl_Position = vec4(p.x / u_viewport.x * 2.0 - 1.0, 1.0 - p.y / u_viewport.y * 2.0, 0.0, 1.0);
}
)";

// Coverage is 0.5 minus the distance to the edge, clamped, which smooths edges over one pixel.
// Radii are cut to half the shorter side: a 40 by 20 box asking for 30 gets 10. Inner corners lose
// the wider adjoining border, and borders that leave no interior fill the whole box. The shadow is
// weighted by 1 - outer, so it never shows through a translucent box, and it needs a_rect to reach
// beyond the box.
const char* const kFragment = R"(
uniform sampler2D u_tex;
in vec2 v_pos;
in vec2 v_uv;
flat in vec4 v_box;
flat in vec4 v_color;
flat in vec4 v_border_color;
flat in vec4 v_shadow_color;
flat in vec4 v_radii;
flat in vec4 v_borders;
flat in vec4 v_shadow;
flat in vec4 v_mask;
flat in vec4 v_mask_radii;
out vec4 o_color;

// Distance to a rounded rectangle around the origin; y grows downward.
float sd_round_box(vec2 p, vec2 half_size, vec4 r) {
  float rad = p.x < 0.0 ? (p.y < 0.0 ? r.x : r.w) : (p.y < 0.0 ? r.y : r.z);
  vec2 q = abs(p) - half_size + rad;
  return min(max(q.x, q.y), 0.0) + length(max(q, 0.0)) - rad;
}

// How much of this pixel lies inside the rounded mask (1 without one).
float mask_coverage() {
  if (max(max(v_mask_radii.x, v_mask_radii.y), max(v_mask_radii.z, v_mask_radii.w)) <= 0.0) return 1.0;
  vec2 half_size = v_mask.zw * 0.5;
  vec4 r = min(v_mask_radii, vec4(min(half_size.x, half_size.y)));
  return clamp(0.5 - sd_round_box(v_pos - v_mask.xy - half_size, half_size, r), 0.0, 1.0);
}

void main() {
  if (v_shadow.w > 0.5) {
    o_color = texture(u_tex, v_uv / vec2(textureSize(u_tex, 0))) * v_color * mask_coverage();
    return;
  }
  vec2 half_size = v_box.zw * 0.5;
  vec2 center = v_box.xy + half_size;
  vec4 r = min(v_radii, vec4(min(half_size.x, half_size.y)));
  float outer = clamp(0.5 - sd_round_box(v_pos - center, half_size, r), 0.0, 1.0);

  vec4 b = v_borders;
  vec2 in_min = v_box.xy + b.xy;
  vec2 in_max = v_box.xy + v_box.zw - b.zw;
  float inner = 0.0;
  if (in_max.x > in_min.x && in_max.y > in_min.y) {
    vec2 ih = (in_max - in_min) * 0.5;
    vec4 ir = max(r - vec4(max(b.x, b.y), max(b.y, b.z), max(b.z, b.w), max(b.w, b.x)), 0.0);
    ir = min(ir, vec4(min(ih.x, ih.y)));
    inner = min(outer, clamp(0.5 - sd_round_box(v_pos - in_min - ih, ih, ir), 0.0, 1.0));
  }
  vec4 color = v_border_color * (outer - inner) + v_color * inner;
  float size = v_shadow.x;
  if (size > 0.0 && v_shadow_color.a > 0.0) {
    float d = sd_round_box(v_pos - center - v_shadow.yz, half_size, r);
    float s = 1.0 - smoothstep(-size, size, d);
    color += v_shadow_color * (s * (1.0 - outer));
  }
  o_color = color * mask_coverage();
}
)";

}  // namespace eng::canvas_shaders
