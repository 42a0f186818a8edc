#pragma once
// A single-line text field: placeholder, secret mode (bullets instead of the text),
// caret with blink, UTF-8 editing from text events and keys (backspace, delete, left,
// right, home, end; enter submits, escape lets go of the focus and, like the back key,
// goes on to the screen). It never talks to the
// platform: while it has the focus, the interface reports that it wants text input and
// the application switches the window's text input on.

#include "engine/text/TextLayout.hpp"
#include "engine/ui/Control.hpp"

#include <memory>
#include <string>

namespace eng::ui {

class TextInput : public Control {
 public:
  struct Settings {
    std::string name{};
    std::string text{};
    std::string placeholder{};
    bool secret = false;
    std::size_t max_length = 0;  // code points; 0 = no limit
    bool editable = true;
    float font_size = 0;  // 0: the theme's
    Vec2 min_size{0, 0};
    SizeFlags h_size{};
    SizeFlags v_size{};
    std::optional<PressMode> press{};
    bool visible = true;
  };

  TextInput();
  explicit TextInput(const Settings& settings);
  std::string_view kind() const override { return "TextInput"; }

  // Line breaks and other control characters are dropped; the caret goes to the end.
  // Only edits by the player send text_changed.
  void set_text(std::string text);
  const std::string& text() const { return text_; }
  void set_placeholder(std::string text) { placeholder_ = std::move(text); }
  const std::string& placeholder() const { return placeholder_; }
  void set_secret(bool secret) { secret_ = secret; }
  bool secret() const { return secret_; }
  // Longest text in code points; 0 = no limit.
  void set_max_length(std::size_t code_points);
  void set_editable(bool editable);
  bool editable() const { return editable_; }
  void set_font_size(float size) { set_font_size_override(size); }

  std::size_t caret() const { return caret_; }  // byte offset into text()
  void set_caret(std::size_t byte);
  // What the field shows: the text, or one bullet per code point in secret mode.
  std::string shown_text() const;

  Signal<const std::string&> text_changed;
  Signal<const std::string&> submitted;

 protected:
  Vec2 compute_min_size() const override;
  void draw(DrawList& list, const Xform& x) const override;
  void on_pointer_down(const PointerEvent& e) override;
  bool on_key(const InputEvent& e) override;
  bool wants_text_input() const override { return editable_; }
  void on_focus_changed(bool focused) override;
  Cursor effective_cursor() const override { return editable_ ? Cursor::IBeam : Cursor::Arrow; }

 private:
  // What of `typed` may go in: printable code points, as many as the limit allows.
  std::string clean(std::string_view typed) const;
  void insert(std::string_view typed);
  void erase(std::size_t from, std::size_t to);
  void changed();
  std::size_t prev_boundary(std::size_t at) const;
  std::size_t next_boundary(std::size_t at) const;
  std::size_t shown_byte(std::size_t text_byte) const;
  std::size_t text_byte(std::size_t shown) const;
  std::shared_ptr<const TextLayout> shown_layout(float font_size) const;
  void restart_blink();

  std::string text_;
  std::string placeholder_;
  bool secret_ = false;
  bool editable_ = true;
  std::size_t max_length_ = 0;
  std::size_t caret_ = 0;
  double blink_start_ = 0;
  mutable float scroll_x_ = 0;
};

}  // namespace eng::ui
