#pragma once
// The timer pills under the banner: what is running for the player, soonest end first
// (upgrades, training and healing, research from the store's timers, and the player's
// own marches), at most three, each counting down to its end. Without a store the row
// shows three placeholder pills. A press asks for the pill's panel, without a context
// and without a cue.

#include "engine/core/Color.hpp"
#include "engine/core/Signal.hpp"
#include "engine/ui/BoxContainer.hpp"
#include "game/core/Services.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng::ui {
class Button;
class Label;
}  // namespace eng::ui

namespace game {

class GameState;

class HudTickerRow : public eng::ui::HBox {
 public:
  static constexpr std::size_t MAX_PILLS = 3;

  struct Ticker {
    std::string_view text;
    std::string_view time;
    eng::Color color;
    std::string_view panel;
  };
  // The placeholders shown while there is no store.
  static const std::array<Ticker, 3>& TICKERS();

  // One running thing: what the pill reads before its time, when it ends (a store
  // timestamp) and which panel a press opens.
  struct Running {
    std::string text;
    std::int64_t ends_at = 0;
    eng::Color color;
    std::string panel;
  };
  // What runs in the store now, soonest end first; ended things are left out. Timers
  // are named through the catalog and the translations of `services` when it has them.
  static std::vector<Running> collect(const GameState& state, const Services* services = nullptr);

  explicit HudTickerRow(const Services* services = nullptr);

  // The placeholder pills.
  void rebuild();
  // The pills of what runs in the store; the row hides while nothing runs.
  void refresh(const GameState& state);
  // Called every frame: a few times a second by the store's clock, the shown times
  // count down; a pill whose time is up leaves the row.
  void advance(const GameState& state);

  // What the pills read, in order: text, two blanks and time.
  std::vector<std::string> texts() const;

  eng::Signal<const std::string&> open_requested;  // panel name

 private:
  struct Shown {
    Running item;
    eng::ui::Button* pill = nullptr;
    std::int64_t seconds = -1;  // the time the pill reads
  };
  eng::ui::Button* add_pill(std::string text, std::string time, eng::Color color, const std::string& panel);
  static eng::ui::Label* time_label(const eng::ui::Button& pill);
  void show_times(const GameState& state);

  const Services* services_;
  std::vector<Shown> shown_;
  static constexpr std::int64_t CHECK_MS = 200;
  std::int64_t next_check_ms_ = 0;
};

}  // namespace game
