#pragma once
// Five resource pills sharing the width: symbol, amount and a "+" that leads to the shop.
// Each amount shows its placeholder until the store holds that resource.

#include "engine/core/Json.hpp"
#include "engine/ui/BoxContainer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"

#include <array>
#include <string_view>

namespace game {

class HudResourceStrip : public eng::ui::HBox {
 public:
  struct Pill {
    std::string_view key;
    std::string_view symbol;
    std::string_view placeholder;
  };
  static constexpr std::array<Pill, 5> PILLS{{{"budget", "₺", "125K"},
                                              {"medicine", "✚", "64K"},
                                              {"energy", "⚡", "4.2K"},
                                              {"research", "◈", "18.5K"},
                                              {"zodazev", "★", "2.5K"}}};

  HudResourceStrip();

  // Amounts of the keys the record holds; the other pills keep what they show.
  void refresh(const eng::Json& resources);

  eng::ui::Label* value_label(std::string_view key) const;
  eng::ui::Button* plus_button(std::string_view key) const;

 private:
  std::array<eng::ui::Label*, 5> values_{};
  std::array<eng::ui::Button*, 5> plus_{};
};

}  // namespace game
