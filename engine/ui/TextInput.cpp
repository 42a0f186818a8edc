/*
 * Edits one line of UTF-8 text and draws it with a blinking caret. Typed text passes through
 * clean() before it enters text_, and insert() and erase() finish in changed(), which restarts the
 * blink and tells listeners. The caret is a byte offset into text_, kept on code point boundaries.
 * Since secret mode lays out bullets instead of the text, shown_byte() and text_byte() translate
 * offsets on the way to and from the layout. draw() also updates the horizontal scroll, which
 * pointer hits rely on later.
 */
#include "engine/ui/TextInput.hpp"

#include "engine/core/InputEvent.hpp"
#include "engine/text/TextEngine.hpp"
#include "engine/text/Utf8.hpp"
#include "engine/ui/DrawList.hpp"
#include "engine/ui/UiRoot.hpp"

#include <algorithm>
#include <cmath>

namespace eng::ui {

namespace {

constexpr std::string_view kBullet = "\xE2\x80\xA2";  // U+2022
constexpr double kBlinkPeriod = 1.0;                  // seconds; the caret shows for 60 %

// Rejects the C0 controls, DEL and the C1 controls (0x80 to 0x9F), so line breaks and tabs cannot
// enter the field.
bool printable(char32_t cp) { return cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0); }

std::size_t count_code_points(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t at = 0; at < s.size(); at = utf8::next(s, at)) ++n;
  return n;
}

}  // namespace

TextInput::TextInput() {
  set_focusable(true);
  set_cursor(Cursor::IBeam);
}

TextInput::TextInput(const Settings& s) : TextInput() {
  apply_settings(s);
  placeholder_ = s.placeholder;
  secret_ = s.secret;
  editable_ = s.editable;
  // The limit has to be in place before set_text(), whose call to clean() applies it.
  max_length_ = s.max_length;
  if (s.font_size > 0) set_font_size(s.font_size);
  set_text(s.text);
}

void TextInput::set_text(std::string text) {
  // Set by the program: no text_changed, which is for the player's edits.
  text_.clear();
  // clean() subtracts the length of text_ from the limit, so the old text must be gone by now or
  // it would use up room for the new one.
  text_ = clean(text);
  caret_ = text_.size();
  restart_blink();
  invalidate_min();
}

void TextInput::set_max_length(std::size_t code_points) {
  max_length_ = code_points;
  if (max_length_ == 0) return;
  std::size_t at = 0, n = 0;
  while (at < text_.size() && n < max_length_) {
    at = utf8::next(text_, at);
    ++n;
  }
  // The loop stopped after max_length_ code points, so the cut falls on a boundary. A caret beyond
  // it is pulled back to the cut by erase().
  if (at < text_.size()) erase(at, text_.size());
}

void TextInput::set_editable(bool editable) {
  editable_ = editable;
  if (!editable) release_focus();
}

void TextInput::set_caret(std::size_t byte) {
  byte = std::min(byte, text_.size());
  // Snap to the start of the code point that holds the byte.
  std::size_t at = 0;
  // In "aéb" the characters start at bytes 0, 1 and 3; asking for byte 2, inside the é, puts the
  // caret at 1.
  while (at < text_.size()) {
    const std::size_t next = utf8::next(text_, at);
    if (next > byte) break;
    at = next;
  }
  caret_ = at;
  restart_blink();
}

std::size_t TextInput::next_boundary(std::size_t at) const {
  return at >= text_.size() ? text_.size() : utf8::next(text_, at);
}

std::size_t TextInput::prev_boundary(std::size_t at) const {
  std::size_t start = 0, prev = 0;
  // Walks from the start, since utf8::next() only goes forward; the cost grows with the offset.
  // For 0 the result is 0.
  while (start < at) {
    prev = start;
    start = utf8::next(text_, start);
  }
  return prev;
}

std::string TextInput::clean(std::string_view typed) const {
  std::size_t room = typed.size();
  if (max_length_ > 0) {
    const std::size_t have = count_code_points(text_);
    // Room counts code points, not bytes: with a limit of 5 and 3 present, two more characters go
    // in and the rest of the input is dropped. Unprintable ones use up no room.
    room = have >= max_length_ ? 0 : max_length_ - have;
  }
  std::string out;
  for (std::size_t at = 0; at < typed.size() && room > 0;) {
    const utf8::Decoded d = utf8::decode(typed, at);
    // Malformed bytes go in as the replacement character, so the text stays valid.
    if (printable(d.cp)) {
      // A length of 1 marks a malformed byte; a U+FFFD really present in the input takes three
      // bytes and is copied like any other character.
      if (d.cp == 0xFFFD && d.length == 1) {
        out += "\xEF\xBF\xBD";
      } else {
        out.append(typed.substr(at, d.length));
      }
      --room;
    }
    at += d.length;
  }
  return out;
}

void TextInput::insert(std::string_view typed) {
  const std::string add = clean(typed);
  if (add.empty()) return;
  text_.insert(caret_, add);
  caret_ += add.size();
  changed();
}

void TextInput::erase(std::size_t from, std::size_t to) {
  if (from >= to || from >= text_.size()) return;
  text_.erase(from, to - from);
  // A caret behind the removed part's start moves to that start, which is right for both backspace
  // and delete. It must happen before changed(), whose listeners may read the caret.
  caret_ = std::min(caret_, from);
  changed();
}

void TextInput::changed() {
  restart_blink();
  invalidate_min();
  text_changed.emit(text_);
}

void TextInput::restart_blink() {
  if (UiRoot* r = root()) blink_start_ = r->animator().time();
}

std::string TextInput::shown_text() const {
  if (!secret_) return text_;
  std::string out;
  for (std::size_t at = 0; at < text_.size(); at = utf8::next(text_, at)) out += kBullet;
  return out;
}

std::size_t TextInput::shown_byte(std::size_t text_byte) const {
  if (!secret_) return text_byte;
  std::size_t n = 0;
  for (std::size_t at = 0; at < text_byte && at < text_.size(); at = utf8::next(text_, at)) ++n;
  // Each code point shows as one three-byte bullet: in "aéb", byte 3 follows two code points and
  // maps to 6, and text_byte() turns 6 back into 3.
  return n * kBullet.size();
}

std::size_t TextInput::text_byte(std::size_t shown) const {
  if (!secret_) return shown;
  std::size_t n = shown / kBullet.size(), at = 0;
  while (n-- > 0 && at < text_.size()) at = utf8::next(text_, at);
  return at;
}

std::shared_ptr<const TextLayout> TextInput::shown_layout(float font_size) const {
  TextEngine* te = text_engine();
  if (!te) return nullptr;
  return te->layout(shown_text(), font_size);
}

void TextInput::on_focus_changed(bool focused) {
  if (focused) restart_blink();
}

bool TextInput::on_key(const InputEvent& e) {
  if (!editable_) return false;
  if (e.type == InputType::TextInput) {
    insert(e.text);
    return true;
  }
  // Releases are consumed like the presses, so they do not travel on alone.
  if (e.type == InputType::KeyUp) return true;
  if (e.type != InputType::KeyDown) return false;
  switch (e.key) {
    case Key::Backspace:
      if (caret_ > 0) erase(prev_boundary(caret_), caret_);
      break;
    case Key::Delete: erase(caret_, next_boundary(caret_)); break;
    case Key::Left: set_caret(caret_ > 0 ? prev_boundary(caret_) : 0); break;
    case Key::Right: set_caret(next_boundary(caret_)); break;
    case Key::Home:
    case Key::Up: set_caret(0); break;
    case Key::End:
    case Key::Down: set_caret(text_.size()); break;
    case Key::Enter: {
      // Sends a copy, because a reference to text_ would dangle if a listener destroyed the field.
      const std::string sent = text_;
      submitted.emit(sent);  // may destroy the field: nothing after
      return true;
    }
    case Key::Escape:
      // Lets go of the field, and the screen still hears it (to close its dialog).
      release_focus();
      return false;
    case Key::Back: return false;
    // Keys without a meaning here are still consumed while the field is editable.
    default: break;
  }
  return true;
}

void TextInput::on_pointer_down(const PointerEvent& e) {
  if (!editable_) return;
  const Rect inner = theme_box("normal").content_rect(Rect{0, 0, size().x, size().y});
  const auto l = shown_layout(theme_font_size());
  if (!l) return;
  // Adding scroll_x_ turns the field position into a position in the whole text. With a single
  // line, half its height always hits that line, wherever the press was vertically.
  set_caret(text_byte(l->hit_test({e.local.x - inner.x + scroll_x_, l->line_height * 0.5f})));
}

Vec2 TextInput::compute_min_size() const {
  const Sides m = theme_box("normal").content_margin;
  const float size = theme_font_size();
  TextEngine* te = text_engine();
  const float line = te ? te->line_height(size) : 0.0f;
  return {m.left + m.right + size * 4, m.top + m.bottom + line};
}

void TextInput::draw(DrawList& list, const Xform& x) const {
  const Rect whole{0, 0, size().x, size().y};
  const BoxStyle& style = theme_box(has_focus() ? "focus" : "normal");
  list.add_box(x.apply(whole), style);
  TextEngine* te = text_engine();
  if (!te) return;
  const Rect inner = style.content_rect(whole);
  const float font = theme_font_size();
  const float line = te->line_height(font);
  const float top = inner.y + (inner.h - line) * 0.5f;
  list.push_clip(x.apply(inner));
  if (text_.empty()) {
    if (!placeholder_.empty()) {
      list.add_text(x.apply(Vec2{inner.x, top}), te->layout(placeholder_, font * x.scale.y),
                    theme_color("placeholder", {0.5f, 0.5f, 0.5f, 1}));
    }
    scroll_x_ = 0;
  }
  const auto l = shown_layout(font);
  float caret_x = 0;
  if (l && !text_.empty()) {
    caret_x = l->caret(static_cast<std::uint32_t>(shown_byte(caret_))).x;
    // Keep the caret in view when the text is wider than the field.
    if (caret_x - scroll_x_ > inner.w - 2) scroll_x_ = caret_x - inner.w + 2;
    if (caret_x - scroll_x_ < 0) scroll_x_ = caret_x;
    // After a deletion the old scroll may exceed what the shorter text needs; this pulls the text
    // back to the right.
    scroll_x_ = std::clamp(scroll_x_, 0.0f, std::max(0.0f, l->size.x - inner.w + 2));
    // Caret and scroll are worked out in unscaled units from l; only the drawn glyphs are laid out
    // at the scaled font size.
    const auto shown = x.scale == Vec2{1, 1} ? l : shown_layout(font * x.scale.y);
    list.add_text(x.apply(Vec2{inner.x - scroll_x_, top}), shown, theme_color("text"));
  }
  const UiRoot* r = root();
  // With the blink restarted at 12.3 the caret shows until 12.9, hides until 13.3 and then
  // repeats. Restarting on edits and caret moves keeps it visible meanwhile.
  const bool blink_on = r && std::fmod(r->animator().time() - blink_start_, kBlinkPeriod) < kBlinkPeriod * 0.6;
  if (has_focus() && editable_ && blink_on) {
    const float cx = inner.x + caret_x - scroll_x_;
    list.add_rect(x.apply(Rect{cx, top + line * 0.1f, 2.5f, line * 0.8f}), theme_color("caret"));
  }
  list.pop_clip();
}

}  // namespace eng::ui
