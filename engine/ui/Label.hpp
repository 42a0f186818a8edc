#pragma once
// A text label: font size and colour from the theme unless set, horizontal and vertical
// alignment, wrapping between words (a word longer than a line breaks inside), clipping,
// shortening with an ellipsis and an optional outline. Lets presses through by default.
// A single-line label given less width than its text (a squeezed row) ends in "…"
// rather than running out of its rectangle.

#include "engine/text/TextLayout.hpp"
#include "engine/ui/Control.hpp"

#include <memory>
#include <optional>
#include <string>

namespace eng::ui {

enum class HAlign : std::uint8_t { Left, Center, Right };
enum class VAlign : std::uint8_t { Top, Center, Bottom };

class Label : public Control {
 public:
  // Labels made from settings are centred vertically, as labels in rows want to be.
  struct Settings {
    std::string name{};
    std::string text{};
    float font_size = 0;         // 0: the theme's
    std::optional<Color> color{};  // none: the theme's
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Center;
    bool wrap = false;
    bool ellipsis = false;
    bool clip = false;
    Vec2 min_size{0, 0};
    SizeFlags h_size{};
    SizeFlags v_size{};
    std::optional<PressMode> press{};
    bool visible = true;
  };

  explicit Label(std::string text = {});
  explicit Label(const Settings& settings);
  std::string_view kind() const override { return "Label"; }

  void set_text(std::string text);
  const std::string& text() const { return text_; }
  void set_font_size(float size) { set_font_size_override(size); }
  float font_size() const { return theme_font_size(); }
  void set_color(Color color) { set_color_override("text", color); }
  Color color() const { return theme_color("text"); }
  void set_align(HAlign align);
  HAlign align() const { return align_; }
  void set_valign(VAlign align) { valign_ = align; }
  VAlign valign() const { return valign_; }
  // Wrapped labels take their height from the width they are given.
  void set_wrap(bool wrap);
  bool wrap() const { return wrap_; }
  // Clipped labels need no width and cut off what does not fit.
  void set_clip_text(bool clip);
  // A single-line label that does not fit its width ends in "…" after the longest start
  // that fits, cut between characters; with this set it needs no width, like clipping.
  void set_ellipsis(bool ellipsis);
  void set_outline(float width, Color color);

  // The text as it is drawn at the current size (nullptr without a text engine).
  std::shared_ptr<const TextLayout> layout() const;
  // The text as it is drawn: shortened when it ends in an ellipsis.
  const std::string& shown_text() const { return shown_text(size().x); }

 protected:
  Vec2 compute_min_size() const override;
  float compute_height_for(float width) const override;
  void draw(DrawList& list, const Xform& x) const override;
  void on_root_changed() override { cached_.reset(); }

 private:
  std::shared_ptr<const TextLayout> layout_at(float width) const;
  std::shared_ptr<const TextLayout> own_layout(TextEngine& te, float width, float font_size, float wrap_width) const;
  const std::string& shown_text(float width) const;
  bool needs_no_width() const { return clip_ || ellipsis_; }
  bool shortens() const { return !wrap_ && !clip_; }

  std::string text_;
  HAlign align_ = HAlign::Left;
  VAlign valign_ = VAlign::Top;
  bool wrap_ = false;
  bool clip_ = false;
  bool ellipsis_ = false;
  float outline_width_ = 0;
  Color outline_color_{0, 0, 0, 0};
  mutable std::shared_ptr<const TextLayout> cached_;
  // Once the text has changed after being laid out, the label lays each new text out
  // into a layout of its own (see own_layout).
  bool changing_ = false;
  mutable std::shared_ptr<TextLayout> own_;
  mutable float cached_width_ = -1;
  mutable float cached_size_ = -1;
  mutable std::string shortened_;
  mutable float shortened_width_ = -1;
  mutable float shortened_size_ = -1;
};

// Where a text block of `block` size sits inside `area` for the given alignments.
Vec2 align_block(const Rect& area, Vec2 block, HAlign h, VAlign v);
TextAlign text_align(HAlign align);

}  // namespace eng::ui
