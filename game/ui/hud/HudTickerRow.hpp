#pragma once
// Three timer pills under the banner (build queue, research, convoy). Rebuilt on every
// refresh; a press asks for the pill's panel, without a context and without a cue.

#include "engine/core/Color.hpp"
#include "engine/core/Signal.hpp"
#include "engine/ui/BoxContainer.hpp"

#include <array>
#include <string>
#include <string_view>

namespace game {

class HudTickerRow : public eng::ui::HBox {
 public:
  struct Ticker {
    std::string_view text;
    std::string_view time;
    eng::Color color;
    std::string_view panel;
  };
  static const std::array<Ticker, 3>& TICKERS();

  HudTickerRow();
  void rebuild();

  eng::Signal<const std::string&> open_requested;  // panel name
};

}  // namespace game
