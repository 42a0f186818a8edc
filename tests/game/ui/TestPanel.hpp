#pragma once
// A small feature panel for tests: two tabs, a body line per redraw naming the tab and
// the context's "tab" if any, a log of every hook call, and a redraw on every snapshot.

#include "game/ui/PanelRegistry.hpp"
#include "game/ui/UiBasePanel.hpp"
#include "game/ui/panels/FeaturePanels.hpp"

#include <string>
#include <vector>

namespace testing_support {

class TestPanel : public game::UiBasePanel {
 public:
  explicit TestPanel(const game::Services* services) : UiBasePanel(services) {}

  std::vector<std::string> log;
  eng::Json last_context;
  bool with_tabs = true;
  int refreshes = 0;
  // When set, one more unwrapped body line and a footer button carry this text.
  std::string long_line;

  using UiBasePanel::_frame;
  using UiBasePanel::_subtitle_label;
  using UiBasePanel::_accent_bar;
  using UiBasePanel::_tab_row;
  using UiBasePanel::_body_scroll;

 protected:
  void _on_panel_ready() override {
    log.push_back("ready");
    configure_header("Test Panel", "Sub line", game::UiStyle::ACCENT_PURPLE);
    if (with_tabs) set_tabs({{"alpha", "Alpha"}, {"beta", ""}});
    redraw_on(&game::GameState::state_updated);
  }
  void _on_tab_changed(const std::string& id) override { log.push_back("tab:" + id); }
  void _on_context_set(const eng::Json& context) override {
    log.push_back("context");
    last_context = context;
    select_context_tab(context);
  }
  void refresh_panel() override {
    if (!_is_built) return;
    ++refreshes;
    log.push_back("refresh:" + _active_tab_id);
    clear_body();
    clear_footer();
    auto* line = _body_vbox->add(game::UiStyle::make_label("Tab " + _active_tab_id));
    line->set_name("line");
    for (int i = 0; i < 12; ++i) {
      auto* card = _body_vbox->add(game::UiStyle::make_card());
      card->set_min_size({0, 120});
      card->add(game::UiStyle::make_label("Row " + std::to_string(i + 1), 24));
    }
    if (!long_line.empty()) {
      _body_vbox->add<eng::ui::Label>({.name = "long_line", .text = long_line, .font_size = 26});
      _footer_vbox->add<eng::ui::Button>({.name = "long_button", .text = long_line});
    }
    auto* action = _footer_vbox->add_new<eng::ui::Button>("Act");
    action->set_name("act");
    game::UiStyle::style_button(*action, game::UiStyle::ACCENT_PURPLE, game::UiStyle::ACCENT_PURPLE);
    action->keep(action->pressed.connect([this] { emit_toast("Acted", "success"); }));
  }
};

inline constexpr std::string_view TEST_PANEL_NAME = "test_panel";
inline constexpr std::string_view TEST_PANEL_PATH = "tests/ui/TestPanel";

// Every panel the application registers, and the test panel under its own name.
inline game::PanelRegistry panels_with_test_panel() {
  game::PanelRegistry panels;
  game::register_feature_panels(panels);
  panels.add_scene(std::string(TEST_PANEL_NAME), std::string(TEST_PANEL_PATH));
  panels.add_type<TestPanel>(std::string(TEST_PANEL_PATH), {"line", "act"});
  return panels;
}

}  // namespace testing_support
