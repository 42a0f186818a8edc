/*
 * Shows short messages as timed cards and queues the overflow. show cuts the text, merges repeats,
 * and then either adds a card or lets the toast wait. Each card's tween ends in card_done, which
 * removes the card and brings in the next waiting toast. Tweens come from the interface root, so
 * cards are added only while the column has one.
 */
#include "game/ui/hud/HudToastColumn.hpp"

#include "engine/ui/Label.hpp"
#include "engine/ui/PanelContainer.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/ui/UiStyle.hpp"

#include <algorithm>

namespace game {

namespace ui = eng::ui;

HudToastColumn::HudToastColumn() {
  set_name("toasts");
  set_separation(8);
  set_press_mode(ui::PressMode::Ignore);
}

eng::Color HudToastColumn::kind_color(std::string_view kind) {
  if (kind == "success") return UiStyle::ACCENT_GREEN;
  if (kind == "warning") return UiStyle::ACCENT_GOLD;
  if (kind == "error" || kind == "alarm") return UiStyle::ACCENT_RED;
  return UiStyle::ACCENT_CYAN;
}

std::string HudToastColumn::card_text(std::string_view text) {
  std::string out;
  out.reserve(std::min(text.size(), MAX_TEXT_CHARS * 4));
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // UTF-8 continuation bytes have the form 10xxxxxx; any other byte starts a character. With 141
    // plain letters, the first 140 are kept and the last becomes "…".
    const bool starts_char = (c & 0xC0) != 0x80;
    // Bytes count too: a run of stray continuation bytes starts no character.
    if ((starts_char && ++chars > MAX_TEXT_CHARS) || out.size() >= MAX_TEXT_CHARS * 4) {
      out += "…";
      break;
    }
    // The test uses the unsigned value, since a signed char would make UTF-8 bytes negative and
    // turn them into blanks.
    out += c < 0x20 || c == 0x7f ? ' ' : text[i];
  }
  return out;
}

std::string HudToastColumn::label_text(const Toast& toast) {
  return toast.count > 1 ? toast.text + "  ×" + std::to_string(toast.count) : toast.text;
}

void HudToastColumn::show(std::string_view text, std::string_view kind) {
  if (!root()) return;
  // Cut before comparing, so long texts that differ only past the limit count as the same toast.
  Toast toast{.text = card_text(text), .kind = std::string(kind)};
  auto same = [&](const Toast& t) { return t.text == toast.text && t.kind == toast.kind; };
  for (Shown& s : shown_) {
    if (!same(s.toast)) continue;
    ++s.toast.count;
    s.label->set_text(label_text(s.toast));
    if (ui::Control* card = s.card.get()) start_timer(*card);  // stays as long as a new one would
    return;
  }
  if (auto it = std::find_if(waiting_.begin(), waiting_.end(), same); it != waiting_.end()) {
    // The waiting toast keeps its place; its count appears once add_card builds the label.
    ++it->count;
    return;
  }
  if (shown_.size() < MAX_SHOWN) {
    add_card(std::move(toast));
    return;
  }
  if (waiting_.size() >= MAX_WAITING) waiting_.pop_front();
  waiting_.push_back(std::move(toast));
}

void HudToastColumn::add_card(Toast toast) {
  const eng::Color colour = kind_color(toast.kind);
  auto* card = add_new<ui::PanelContainer>(
      UiStyle::box(UiStyle::with_alpha(UiStyle::BG_NAVY, 0.96f), colour, 16, 2, 22, 14, true));
  card->set_name("toast");
  card->set_press_mode(ui::PressMode::Ignore);
  auto* label = card->add(UiStyle::make_label(label_text(toast), 24, UiStyle::WHITE, ui::HAlign::Center, true));
  label->set_name("text");
  // The toast is moved last, after its kind and text have been used for the colour and label.
  shown_.push_back({.toast = std::move(toast), .card = card->ref(), .label = label});
  start_timer(*card);
}

void HudToastColumn::start_timer(ui::Control& card) {
  ui::Animator& animator = root()->animator();
  // Without this, a repeated toast's earlier tween would still fade and remove the card at the old
  // time. The opacity is reset because that fade may already have begun.
  animator.kill_tweens(card);
  card.set_opacity(1.0f);
  auto tween = animator.tween(card);
  tween->wait(HOLD_SECONDS);
  tween->fade(card, 0.0f, FADE_SECONDS).from(1.0f);
  // Captures a reference instead of a pointer, so a card that has gone by then is skipped.
  tween->call([this, ref = card.ref()] {
    if (ui::Control* c = ref.get()) card_done(c);
  });
}

void HudToastColumn::card_done(ui::Control* card) {
  // The entry leaves shown_ before the next card joins, which keeps the count within MAX_SHOWN.
  std::erase_if(shown_, [card](const Shown& s) { return s.card.refers_to(card); });
  card->queue_free();
  if (!waiting_.empty() && root()) {
    Toast next = std::move(waiting_.front());
    waiting_.pop_front();
    add_card(std::move(next));
  }
}

}  // namespace game
