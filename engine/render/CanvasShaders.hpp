#pragma once
// The canvas program: one quad per box, glyph or image. Boxes are drawn by a
// signed distance to a rounded rectangle (per-corner radii, per-side borders, soft
// shadow); textured quads multiply a premultiplied texel by their colour. Every quad can
// also be masked by a rounded rectangle (rounded clips, rounded images).

namespace eng::canvas_shaders {

extern const char* const kVertex;
extern const char* const kFragment;

// Per-quad attribute locations (the same at its four corners), in the order of
// CanvasInstance's fields.
constexpr unsigned kCornerLocation = 0;
constexpr unsigned kFirstQuadLocation = 1;
constexpr unsigned kQuadVec4Count = 10;

}  // namespace eng::canvas_shaders
