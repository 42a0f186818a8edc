// Every registered feature panel, opened the way the HUD opens it, in Turkish and in
// English, on the demonstration state and on an empty store, on phones 1080 and 864 design
// units wide: it builds, everything lies inside its frame and no text runs out of its
// control, the names that other code looks for are there, each tab opens, and it closes
// without leaving anything behind. A panel joins this table by being registered.

#include "engine/text/TextEngine.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/ui/HudOverlay.hpp"
#include "tests/game/ui/HudServices.hpp"
#include "tests/game/ui/TestPanel.hpp"
#include "tests/game/ui/UiTestTools.hpp"
#include "tests/support/CaseName.hpp"

#include <gtest/gtest.h>


namespace ui = eng::ui;

namespace {

// Runs while gtest registers the parameterised cases, before any test body, so it can rely on
// nothing a test sets up.
std::vector<std::string> panel_names() {
  std::vector<std::string> out;
  for (const auto& e : testing_support::panels_with_test_panel().registered()) out.push_back(e.scene.name);
  return out;
}

// A store that holds nothing: every collection empty.
void empty_store(game::GameState& s) {
  // Each field keeps its kind, object or list, and loses only its content. The fields are assigned
  // directly, which raises no change signal, so this has to run before a HUD is built on the
  // store.
  for (eng::Json* record : {&s.player, &s.resources, &s.quarantine, &s.gacha_info, &s.units, &s.wounded, &s.research,
                            &s.alliance, &s.vip_info}) {
    *record = eng::JsonObject{};
  }
  for (eng::Json* list : {&s.buildings, &s.rooms, &s.timers, &s.triage_cases, &s.heroes, &s.training_queue,
                          &s.healing_queue, &s.world_nodes, &s.marches, &s.rallies, &s.alliance_members,
                          &s.alliance_list, &s.mail, &s.quests, &s.bag, &s.shop_items}) {
    *list = eng::JsonArray{};
  }
  // These two keep their inner keys, each with an empty list, so a lookup by channel or by board
  // still finds a list.
  s.chat_messages = eng::JsonObject{{"global", eng::JsonArray{}}, {"alliance", eng::JsonArray{}}};
  s.leaderboards = eng::JsonObject{{"players", eng::JsonArray{}}, {"alliances", eng::JsonArray{}}};
}

// One total over the store's signals, compared before and after a panel's life. A signal missing
// from the sum is not watched, and a lost subscription could hide a leaked one, since only the
// total is compared.
std::size_t store_listeners(const game::GameState& s) {
  return s.resources_changed.subscriber_count() + s.buildings_changed.subscriber_count() +
         s.rooms_changed.subscriber_count() + s.quarantine_changed.subscriber_count() +
         s.code_blue_changed.subscriber_count() + s.triage_changed.subscriber_count() +
         s.heroes_changed.subscriber_count() + s.units_changed.subscriber_count() +
         s.research_changed.subscriber_count() + s.alliance_updated.subscriber_count() +
         s.marches_updated.subscriber_count() + s.quests_updated.subscriber_count() +
         s.state_updated.subscriber_count() + s.world_map_updated.subscriber_count() +
         s.chat_message_received.subscriber_count() + s.mail_updated.subscriber_count() +
         s.leaderboard_updated.subscriber_count() + s.toast_requested.subscriber_count();
}

// With zero seconds the loop still runs once, with a time step of 0, which gives a plain layout
// pass. With 0.5 it takes about 16 steps, enough to reach the half second. The frame is ended only
// once, after the loop, and that is when closed controls are freed.
void frame(ui::UiRoot& root, double seconds = 0) {
  for (double t = 0; t <= seconds; t += 1.0 / 30) {
    root.update(seconds > 0 ? 1.0 / 30 : 0);
    root.update_layout();
  }
  root.end_frame();
}

bool inside(const eng::Rect& inner, const eng::Rect& outer, bool horizontally_only) {
  // Half a unit of slack for rounding: in a frame ending at 1080, a right edge at 1080.4 passes
  // and one at 1080.6 does not.
  constexpr float e = 0.5f;
  const bool across = inner.x >= outer.x - e && inner.right() <= outer.right() + e;
  return horizontally_only ? across : across && inner.y >= outer.y - e && inner.bottom() <= outer.bottom() + e;
}

// Every visible control lies inside the frame (scrolled body content: across it), and no
// label's or button's text is wider than its control.
void expect_fits(const ui::Control& frame, const ui::Control& body_scroll) {
  const eng::Rect f = frame.global_rect();
  // The lambda receives itself as an argument so that it can recurse through the tree. The
  // scrolled flag is handed down and never cleared on the way.
  const auto check = [&](const ui::Control& c, bool scrolled, auto& self) -> void {
    // Returning here also skips everything below a hidden control.
    if (!c.visible()) return;
    const eng::Rect r = c.global_rect();
    EXPECT_TRUE(inside(r, f, scrolled)) << c.path() << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    if (const auto* label = dynamic_cast<const ui::Label*>(&c)) {
      if (const auto l = label->layout(); l && !label->text().empty()) {
        EXPECT_LE(l->size.x, c.size().x + 0.5f) << c.path() << " \"" << label->shown_text() << "\"";
      }
    }
    if (const auto* button = dynamic_cast<const ui::Button*>(&c)) {
      // A button's text has only the space between the margins: 300 units wide with 20 on each
      // side leaves 260, plus the half unit of slack.
      const eng::Sides m = button->theme_box("normal").content_margin;
      if (const auto l = button->text_layout()) {
        EXPECT_LE(l->size.x, c.size().x - m.left - m.right + 0.5f) << c.path() << " \"" << button->shown_text() << "\"";
      }
    }
    // The scroll area itself is still checked in both directions; the looser rule starts with its
    // children, which may lie above or below the visible part.
    for (const auto& child : c.children()) self(*child, scrolled || &c == &body_scroll, self);
  };
  check(frame, false, check);
}

class PanelTable : public ::testing::TestWithParam<std::string> {};

}  // namespace

// Eight rounds per panel, from two languages, two stores and two widths. Each has its own services
// and UI root, so nothing carries over but the text engine, which is declared outside the loops
// and outlives every root that points to it.
TEST_P(PanelTable, OpensFitsAndClosesInEveryLanguageStoreAndWidth) {
  const game::PanelRegistry panels = testing_support::panels_with_test_panel();
  const std::string name = GetParam();
  std::vector<std::string> found;
  for (const auto& e : panels.registered()) {
    if (e.scene.name == name) found = e.found_names;
  }
  eng::TextEngine text;

  for (const char* locale : {"tr", "en"}) {
    for (const bool demo : {true, false}) {
      for (const int width : {1080, 864}) {
        SCOPED_TRACE(name + " / " + locale + " / " + (demo ? "demo state" : "empty store") + " / " +
                     std::to_string(width));
        testing_support::HudServices s;
        ASSERT_TRUE(s.load_packaged_translations());
        s.config.set_locale(locale);
        text.set_language(locale);
        if (!demo) empty_store(s.state);
        // The height equals the 1920 design units, so one pixel is one unit and the widths can be
        // read as either.
        ui::UiRoot root({.width = width, .height = 1920, .safe_top = 60, .safe_bottom = 40, .mobile = true});
        root.set_text_engine(&text);
        auto* hud = root.root().add(std::make_unique<game::HudOverlay>(&s.services, &panels));
        frame(root);
        // Counted with the HUD in place but no panel yet, so the HUD's own subscriptions are part
        // of the baseline.
        const std::size_t listeners = store_listeners(s.state);

        hud->open_panel(name);
        game::UiBasePanel* panel = hud->active_panel();
        ASSERT_TRUE(panel);
        frame(root, 0.5);  // past the opening animation
        const ui::Control* frame_node = panel->find_named("frame");
        const ui::Control* body_scroll = panel->find_named("body_scroll");
        ASSERT_TRUE(frame_node && body_scroll);
        const eng::Rect f = frame_node->global_rect();
        EXPECT_TRUE(inside(f, {0, 0, static_cast<float>(width), 1920}, false));
        expect_fits(*frame_node, *body_scroll);

        std::vector<std::string> names{"frame", "accent_bar", "title", "close", "body_scroll", "body", "footer"};
        for (const auto& tab : panel->tabs()) names.push_back("tab_" + tab.id);
        names.insert(names.end(), found.begin(), found.end());
        for (const auto& n : names) EXPECT_TRUE(panel->find_named(n)) << n;

        // Loops over a copy, because tapping a tab works on the very panel that owns the list.
        for (const auto& tab : std::vector<game::PanelTab>(panel->tabs())) {
          SCOPED_TRACE("tab " + tab.id);
          ASSERT_TRUE(testing_support::tap(root, panel->tab_button(tab.id)));
          frame(root);
          // The frame and scroll pointers found earlier belong to this panel, so the checks may go
          // on only if the tap did not replace it.
          ASSERT_EQ(hud->active_panel(), panel);
          EXPECT_EQ(panel->active_tab_id(), tab.id);
          expect_fits(*frame_node, *body_scroll);
        }

        // Taken while the panel is alive: after the frame ends the raw pointer must not be
        // touched, but this reference can still be asked whether the panel exists.
        const auto ref = panel->ref();
        ASSERT_TRUE(testing_support::tap(root, panel->find_named("close")));
        EXPECT_FALSE(hud->active_panel());
        EXPECT_FALSE(hud->backdrop()->visible());
        // Closing takes the panel off the HUD at once, while the object itself lives until the end
        // of a frame, so the checks for leftovers have to wait for this call.
        frame(root);
        EXPECT_FALSE(ref) << "destroyed at the end of the frame";
        EXPECT_EQ(store_listeners(s.state), listeners) << "every store subscription ended";
        EXPECT_EQ(root.pending_frees(), 0u);
      }
    }
  }
}

// One case per registered panel, so a failure names the panel and a single one can be run by
// filter.
INSTANTIATE_TEST_SUITE_P(Registered, PanelTable, ::testing::ValuesIn(panel_names()), testing_support::CaseName());
