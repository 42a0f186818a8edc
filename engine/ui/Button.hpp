#pragma once
// A button with a text: five state box styles (normal, hover, pressed, disabled and a
// focus ring drawn over them), four text colours, a font size, a disabled flag and a
// cursor hint. `pressed` fires when a press that began on it ends on it; a drag that a
// scroll area takes over, or a release outside, does not press it.

#include "engine/ui/Label.hpp"

namespace eng::ui {

enum class ButtonState : std::uint8_t { Normal, Hover, Pressed, Disabled };

class Button : public Control {
 public:
  explicit Button(std::string text = {});
  std::string_view kind() const override { return "Button"; }

  void set_text(std::string text);
  const std::string& text() const { return text_; }
  void set_font_size(float size) { set_font_size_override(size); }
  float font_size() const { return theme_font_size(); }
  void set_disabled(bool disabled);
  bool disabled() const { return disabled_; }
  void set_align(HAlign align) { align_ = align; }
  void set_clip_text(bool clip);

  // Styles by state: "normal", "hover", "pressed", "disabled", "focus"; text colours:
  // "text", "text_hover", "text_pressed", "text_disabled".
  void set_style(ButtonState state, const BoxStyle& style);
  void set_focus_style(const BoxStyle& style) { set_box_override("focus", style); }
  void set_text_color(ButtonState state, Color color);

  ButtonState state() const;
  const BoxStyle& current_style() const;
  Color current_text_color() const;

  Signal<> pressed;

  // Presses the button as a finished click would (for scripts and tests).
  void click();

 protected:
  Vec2 compute_min_size() const override;
  void draw(DrawList& list, const Xform& x) const override;
  void on_pointer_down(const PointerEvent& e) override;
  void on_pointer_move(const PointerEvent& e) override;
  void on_pointer_up(const PointerEvent& e, bool inside) override;
  void on_pointer_cancel() override { pressing_ = false; }
  Cursor effective_cursor() const override { return disabled_ ? Cursor::Arrow : cursor(); }
  void on_root_changed() override { layout_.reset(); }

 private:
  std::shared_ptr<const TextLayout> text_layout() const;

  std::string text_;
  HAlign align_ = HAlign::Center;
  bool clip_ = false;
  bool disabled_ = false;
  bool pressing_ = false;
  bool inside_ = false;
  int pointer_ = kMousePointer;
  mutable std::shared_ptr<const TextLayout> layout_;
  mutable float layout_size_ = -1;
};

}  // namespace eng::ui
