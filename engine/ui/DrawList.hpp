#pragma once
// What the 2D tree draws in one frame, in order, in design units (y down). Recording
// keeps a clip stack and an opacity stack: each command carries its final colours
// (opacity already applied), and a clip command marks every change of the effective
// clip rectangle, so the renderer only follows the list. No GL here.

#include "engine/core/Color.hpp"
#include "engine/core/Geometry.hpp"
#include "engine/core/Image.hpp"
#include "engine/text/TextLayout.hpp"
#include "engine/ui/BoxStyle.hpp"

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace eng {

// Rounded box with border and shadow (a solid strip is a box without either).
struct DrawBox {
  Rect rect;
  BoxStyle style;
};

// The renderer keeps one texture per Image object: a changed picture is a new Image.
// An image with a corner radius shows only inside its rounded destination.
struct DrawImage {
  Rect dest;
  Rect source;  // pixels of the image
  std::shared_ptr<const Image> image;
  Color modulate{1, 1, 1, 1};
  Corners radius{};
};

struct DrawText {
  Vec2 origin;  // top-left of the text block
  std::shared_ptr<const TextLayout> layout;
  Color color{1, 1, 1, 1};
  float outline_width = 0;  // design units
  Color outline_color{0, 0, 0, 0};
  float scale = 1;  // the block drawn scaled about its origin (animated controls)
};

// The clip rectangle from here on; `enabled` false draws unclipped. When `radius` has a
// corner above 0, what is drawn also stays inside the rounded rectangle `shape` (the
// innermost rounded clip; its corners cut what the rectangle lets through).
struct DrawClip {
  Rect rect;
  bool enabled = false;
  Rect shape{};
  Corners radius{};
};

using DrawCommand = std::variant<DrawBox, DrawImage, DrawText, DrawClip>;

enum class ImageFit {
  Stretch,  // fill the rectangle, aspect ignored
  Cover,    // keep the aspect, fill the rectangle and crop what overflows
  Contain,  // keep the aspect, fit inside and centre
};

class DrawList {
 public:
  void clear();

  void add_box(const Rect& rect, const BoxStyle& style);
  void add_rect(const Rect& rect, Color color);
  // `source` is a region of the image in pixels (the whole image when absent).
  void add_image(const Rect& rect, std::shared_ptr<const Image> image, ImageFit fit = ImageFit::Stretch,
                 Color modulate = {1, 1, 1, 1}, std::optional<Rect> source = std::nullopt, Corners radius = {});
  void add_text(Vec2 origin, std::shared_ptr<const TextLayout> layout, Color color, float outline_width = 0,
                Color outline_color = {0, 0, 0, 0}, float scale = 1);

  // Clips nest: the effective clip is the intersection of all pushed rectangles. A clip
  // with rounded corners also cuts those corners off what lies inside it.
  void push_clip(const Rect& rect, Corners radius = {});
  void pop_clip();
  // Opacities multiply down the tree.
  void push_opacity(float opacity);
  void pop_opacity();

  float opacity() const { return opacity_.empty() ? 1.f : opacity_.back(); }
  std::optional<Rect> clip() const;
  // The effective clip as the renderer receives it (disabled when nothing clips).
  DrawClip clip_state() const { return clips_.empty() ? DrawClip{} : clips_.back(); }
  const std::vector<DrawCommand>& commands() const { return commands_; }
  // Drawing commands (boxes, images, texts), clips not counted.
  std::size_t draw_count() const { return draws_; }

 private:
  bool clipped_out(const Rect& r) const;

  std::vector<DrawCommand> commands_;
  std::vector<DrawClip> clips_;
  std::vector<float> opacity_;
  std::size_t draws_ = 0;
};

// The destination and source rectangles an image takes in `rect` under a fit.
void fit_image(const Rect& rect, const Rect& source, ImageFit fit, Rect& out_dest, Rect& out_source);

}  // namespace eng
