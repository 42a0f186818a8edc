#pragma once
// The column of toasts near the top of the screen. Each request becomes one card,
// bordered in its kind's colour and added at the bottom; a card waits 2.6 s, fades out
// over 0.35 s and removes itself, and the cards below move up. Lets every press through.
//
// A flood of requests cannot take over the screen: at most MAX_SHOWN cards stand at
// once and the rest wait their turn (at most MAX_WAITING; the oldest waiting one gives
// way), a request equal to one shown or waiting adds to its count instead of a card of
// its own, and a text is cut to a few lines.

#include "engine/core/Color.hpp"
#include "engine/ui/BoxContainer.hpp"
#include "engine/ui/Control.hpp"

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace eng::ui {
class Label;
}

namespace game {

class HudToastColumn : public eng::ui::VBox {
 public:
  static constexpr double HOLD_SECONDS = 2.6;
  static constexpr double FADE_SECONDS = 0.35;
  static constexpr std::size_t MAX_SHOWN = 5;
  static constexpr std::size_t MAX_WAITING = 16;
  // About three lines of a card at phone width.
  static constexpr std::size_t MAX_TEXT_CHARS = 140;

  HudToastColumn();

  // Needs the column to be in an interface (for its timers); otherwise nothing happens.
  void show(std::string_view text, std::string_view kind = "info");

  std::size_t shown_count() const { return shown_.size(); }
  std::size_t waiting_count() const { return waiting_.size(); }

  static eng::Color kind_color(std::string_view kind);
  // One line of at most MAX_TEXT_CHARS characters: control characters become blanks and
  // a longer text ends in "…".
  static std::string card_text(std::string_view text);

 private:
  struct Toast {
    std::string text;  // already cut
    std::string kind;
    int count = 1;
  };
  struct Shown {
    Toast toast;
    eng::ui::Control::Ref card;
    eng::ui::Label* label = nullptr;
  };

  void add_card(Toast toast);
  // Starts (or restarts) the card's hold and fade.
  void start_timer(eng::ui::Control& card);
  void card_done(eng::ui::Control* card);
  static std::string label_text(const Toast& toast);

  std::vector<Shown> shown_;
  std::deque<Toast> waiting_;
};

}  // namespace game
