#pragma once
// What the renderer did in its last frame.

#include <cstdint>

namespace eng {

struct RenderStats {
  int draw_calls = 0;
  std::int64_t triangles = 0;
  int shader_changes = 0;
  int texture_changes = 0;
  int instances = 0;          // object copies drawn in the colour passes
  int shadow_draw_calls = 0;  // of draw_calls, those of the shadow pass
  bool shadow_map_kept = false;  // nothing that casts, nor the light, changed: not redrawn
  int culled = 0;             // objects left out as outside the view
  int merged = 0;             // objects drawn from merged static geometry
  std::int64_t upload_bytes = 0;  // instance and merged geometry data sent to the GPU
};

}  // namespace eng
