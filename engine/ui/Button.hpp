#pragma once
// A button with a text: five state box styles (normal, hover, pressed, disabled and a
// focus ring drawn over them while it has the focus from keys or code, never after a
// tap), four text colours, a font size, a disabled flag and a
// cursor hint. `pressed` fires when a press that began on it ends on it; a drag that a
// scroll area takes over, or a release outside, does not press it.
//
// The text sits inside the normal style's margins on one line: a button narrower than
// its text shortens it with "…". Wrapped buttons break the text into lines and take
// their height from their width; shortened and clipped buttons need no width for it.

#include "engine/ui/Label.hpp"

namespace eng::ui {

enum class ButtonState : std::uint8_t { Normal, Hover, Pressed, Disabled };

class Button : public Control {
 public:
  struct Settings {
    std::string name{};
    std::string text{};
    float font_size = 0;  // 0: the theme's
    HAlign align = HAlign::Center;
    bool wrap = false;
    bool ellipsis = false;
    bool clip = false;
    bool disabled = false;
    bool focusable = true;
    Vec2 min_size{0, 0};
    SizeFlags h_size{};
    SizeFlags v_size{};
    std::optional<PressMode> press{};
    bool visible = true;
  };

  explicit Button(std::string text = {});
  explicit Button(const Settings& settings);
  std::string_view kind() const override { return "Button"; }

  void set_text(std::string text);
  const std::string& text() const { return text_; }
  void set_font_size(float size) { set_font_size_override(size); }
  float font_size() const { return theme_font_size(); }
  void set_disabled(bool disabled);
  bool disabled() const { return disabled_; }
  void set_align(HAlign align);
  void set_clip_text(bool clip);
  void set_wrap(bool wrap);
  bool wrap() const { return wrap_; }
  void set_ellipsis(bool ellipsis);

  // Styles by state: "normal", "hover", "pressed", "disabled", "focus"; text colours:
  // "text", "text_hover", "text_pressed", "text_disabled".
  void set_style(ButtonState state, const BoxStyle& style);
  void set_focus_style(const BoxStyle& style) { set_box_override("focus", style); }
  void set_text_color(ButtonState state, Color color);

  ButtonState state() const;
  const BoxStyle& current_style() const;
  Color current_text_color() const;
  // The text as drawn at the current size: shortened when it ends in an ellipsis.
  const std::string& shown_text() const;
  // The laid out text at the current size (nullptr without a text engine or a text).
  std::shared_ptr<const TextLayout> text_layout() const { return layout_for(size().x); }

  Signal<> pressed;

  // Presses the button as a finished click would (for scripts and tests).
  void click();

 protected:
  Vec2 compute_min_size() const override;
  float compute_height_for(float width) const override;
  void draw(DrawList& list, const Xform& x) const override;
  void on_pointer_down(const PointerEvent& e) override;
  void on_pointer_move(const PointerEvent& e) override;
  void on_pointer_up(const PointerEvent& e, bool inside) override;
  void on_pointer_cancel() override { pressing_ = false; }
  Cursor effective_cursor() const override { return disabled_ ? Cursor::Arrow : cursor(); }
  void on_root_changed() override { layout_.reset(); }

 private:
  // The text laid out for a button `width` wide.
  std::shared_ptr<const TextLayout> layout_for(float width) const;
  float content_width(float width) const;
  void text_changed();

  std::string text_;
  HAlign align_ = HAlign::Center;
  bool clip_ = false;
  bool wrap_ = false;
  bool ellipsis_ = false;
  bool disabled_ = false;
  bool pressing_ = false;
  bool inside_ = false;
  int pointer_ = kMousePointer;
  mutable std::shared_ptr<const TextLayout> layout_;
  mutable std::string shown_;
  mutable float layout_size_ = -1;
  mutable float layout_width_ = -1;
};

}  // namespace eng::ui
