/*
 * Puts TestPanel into an interface tree and checks the shell that UiBasePanel builds around it,
 * from frame geometry and tabs to animation, signals and painted boxes. Entering the tree is what
 * builds the shell, runs _on_panel_ready and draws the first body. The tests then act through
 * taps, direct calls or store signals, and read the outcome from the panel's hook log, its redraw
 * counter, its named widgets or a draw list. Sizes can be read after update_layout(), and the raw
 * panel pointers stay usable until the tree destroys the panel.
 */
#include "engine/core/Clock.hpp"
#include "engine/text/TextEngine.hpp"
#include "engine/ui/DrawList.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/core/ApiClient.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameState.hpp"
#include "game/ui/UiBasePanel.hpp"
#include "game/ui/UiStyleContext.hpp"
#include "tests/game/ui/TestPanel.hpp"
#include "tests/game/ui/UiTestTools.hpp"

#include <gtest/gtest.h>

namespace ui = eng::ui;
using game::UiStyle;
using testing_support::tap;
using testing_support::tap_at;
using testing_support::TestPanel;

namespace {

using Log = std::vector<std::string>;

// Declaration order matters, because members are destroyed in reverse: the interface with its
// panels goes before the services, style, audio and state that those panels point to, and the
// clock outlives the state built on it. The toast connection goes before the vector its lambda
// fills.
struct PanelFixture : ::testing::Test {
  eng::ManualClock clock;
  game::GameState state{clock};
  game::AudioManager audio{nullptr};
  game::UiStyleContext style;
  game::Services services;
  ui::UiRoot ui{eng::DisplayInfo{.width = 1080, .height = 1920, .safe_top = 60, .safe_bottom = 40, .mobile = true}};
  std::vector<std::pair<std::string, std::string>> toasts;
  eng::Connection toast_connection;

  PanelFixture() {
    services.state = &state;
    services.audio = &audio;
    services.ui_style = &style;
    toast_connection = state.toast_requested.connect(
        [this](const std::string& t, const std::string& k) { toasts.emplace_back(t, k); });
  }
  // The root takes ownership and the caller gets a borrowed pointer. Layout runs at once because
  // frame rectangles and taps need final positions.
  TestPanel* mount(std::unique_ptr<TestPanel> panel) {
    auto* p = ui.root().add(std::move(panel));
    ui.update_layout();
    return p;
  }
  TestPanel* mount() { return mount(std::make_unique<TestPanel>(&services)); }
  // Counts the pool's players whose cue is "click", not the clicks ever played, so the result
  // cannot exceed POOL_SIZE. Tests therefore compare it before and after a single tap.
  int clicks() const {
    int n = 0;
    for (int i = 0; i < game::POOL_SIZE; ++i) n += audio.player_cue(i) == "click";
    return n;
  }
};

}  // namespace

TEST_F(PanelFixture, ShellIsBuiltWhenThePanelEntersTheInterface) {
  auto owned = std::make_unique<TestPanel>(&services);
  // Kept because mount() takes the unique_ptr away, while the state before entry has to be read
  // first.
  TestPanel* raw = owned.get();
  EXPECT_FALSE(raw->is_built());
  EXPECT_TRUE(raw->log.empty());

  TestPanel* panel = mount(std::move(owned));
  EXPECT_TRUE(panel->is_built());
  // One redraw, although _on_panel_ready both sets tabs and subscribes to the store: neither adds
  // a redraw of its own. Choosing the first tab does not call _on_tab_changed either, or
  // "tab:alpha" would be in the log.
  EXPECT_EQ(panel->log, (Log{"ready", "refresh:alpha"}));
  EXPECT_EQ(panel->own_theme(), style.theme);  // the kit's cached theme

  // Between the HUD's top bar and bottom navigation, inside the safe insets.
  const eng::Rect frame = panel->_frame->global_rect();
  // With these insets the frame spans x 24 to 1056 and y 164 to 1732, which makes it 1032 wide and
  // 1568 high.
  EXPECT_FLOAT_EQ(frame.x, 24);
  EXPECT_FLOAT_EQ(frame.y, 60 + 104);
  EXPECT_FLOAT_EQ(frame.w, 1080 - 48);
  EXPECT_FLOAT_EQ(frame.y + frame.h, 1920 - (40 + 148));
  EXPECT_FLOAT_EQ(panel->find_named("accent_bar")->size().y, 6);
  ASSERT_TRUE(panel->find_named("close"));
  EXPECT_GE(panel->find_named("close")->size().x, 58);
  EXPECT_GE(panel->find_named("close")->size().y, 54);
  // The cast gives null for a missing widget as well as for one of another type, so the assertion
  // below covers both.
  auto* title = dynamic_cast<ui::Label*>(panel->find_named("title"));
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text(), "Test Panel");
  auto* beta = panel->tab_button("beta");
  ASSERT_TRUE(beta);
  EXPECT_EQ(beta->text(), "beta");  // a tab without a label shows its id
  // Tabs share the row equally, whatever the length of their captions.
  EXPECT_FLOAT_EQ(beta->size().x, panel->tab_button("alpha")->size().x);
  EXPECT_GE(beta->size().y, 56);
  // The body scrolls: twelve 120-unit cards do not fit.
  EXPECT_GT(panel->_body_scroll->max_scroll(), 0);
}

// Up to a tablet the frame spans the screen within its margins; on a landscape desktop it
// keeps a tablet's width in the middle.
TEST_F(PanelFixture, OnAWideScreenTheFrameKeepsATabletsWidthCentred) {
  // Expected values are in layout units. The first two screens are 1920 high, so units equal
  // pixels. In the last, 1080 pixels of height count as 1920 units, so the width becomes 1920 *
  // 1920 / 1080 = 3413.333, and a centred frame of 1280 starts near 1066.67.
  const struct {
    int width, height;
    float x, w;
  } cases[] = {{864, 1920, 24, 864 - 48}, {1200, 1920, 24, 1200 - 48}, {1920, 1080, (3413.333f - 1280) / 2, 1280}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // The display changes before the panel is mounted, so the shell is built and laid out for the
    // new size. No safe insets are given here; the horizontal margins do not depend on them.
    ui.set_display(eng::DisplayInfo{.width = c.width, .height = c.height});
    TestPanel* panel = mount();
    const eng::Rect frame = panel->_frame->global_rect();
    EXPECT_NEAR(frame.x, c.x, 0.5f);
    EXPECT_NEAR(frame.w, c.w, 0.5f);
    // Leaves the root free for the next case. The pointer is not used after this.
    ui.root().remove_child(panel);
  }
}

// A context set early is not replayed. The hook sees it, but on entry _on_panel_ready sets the
// tabs afresh and the panel starts on "alpha", so a caller who wants a tab selected must set the
// context after mounting.
TEST_F(PanelFixture, ContextBeforeEnteringOnlyReachesTheHook) {
  auto owned = std::make_unique<TestPanel>(&services);
  owned->set_context(eng::JsonObject{{"tab", "beta"}});
  EXPECT_EQ(owned->log, (Log{"context"}));  // no redraw before the shell exists

  TestPanel* panel = mount(std::move(owned));
  EXPECT_EQ(panel->log, (Log{"context", "ready", "refresh:alpha"}));

  // Drops the entries from mounting so that the next comparison covers set_context() alone. The
  // hook has to run before the redraw, since it selects the tab that the redraw then names.
  panel->log.clear();
  panel->set_context(eng::JsonObject{{"tab", "beta"}});
  EXPECT_EQ(panel->log, (Log{"context", "refresh:beta"}));  // selected without _on_tab_changed
  EXPECT_EQ(panel->tab_button("beta")->theme_box("normal").border, UiStyle::ACCENT_PURPLE);
  EXPECT_EQ(panel->tab_button("alpha")->theme_box("normal").border, UiStyle::BORDER_SUBTLE);
}

// A tap on another tab plays a click, calls the hook and then redraws, in that order. Both the new
// and the former tab are checked, because selection has to restyle the one that loses it too.
TEST_F(PanelFixture, TabsSelectRedrawAndRestyle) {
  TestPanel* panel = mount();
  panel->log.clear();
  const int clicks_before = clicks();

  ASSERT_TRUE(tap(ui, panel->tab_button("beta")));
  EXPECT_EQ(panel->log, (Log{"tab:beta", "refresh:beta"}));
  EXPECT_EQ(clicks(), clicks_before + 1);
  EXPECT_EQ(panel->tab_button("beta")->theme_box("normal").border, UiStyle::ACCENT_PURPLE);
  EXPECT_EQ(panel->tab_button("beta")->theme_color("text"), UiStyle::WHITE);
  EXPECT_EQ(panel->tab_button("alpha")->theme_box("normal").background, UiStyle::BG_CARD_ALT);

  // The selected tab again: restyle only.
  panel->log.clear();
  // The redraw replaced the body and footer widgets, so positions are settled again before the
  // next tap.
  ui.update_layout();
  ASSERT_TRUE(tap(ui, panel->tab_button("beta")));
  EXPECT_TRUE(panel->log.empty());

  // An empty initial id picks the first tab, so {a, b} with "" gives "a". A given id is kept even
  // if no tab has it, and without tabs the row is hidden while the id survives. A tab may itself
  // have an empty id and still be found and selected.
  const struct {
    std::vector<game::PanelTab> tabs;
    std::string initial;
    std::string selected;
    bool row_shown;
  } cases[] = {
      {{}, "", "", false},
      {{}, "kept", "kept", false},
      {{{"a", "A"}, {"b", "B"}}, "", "a", true},
      {{{"a", "A"}, {"b", "B"}}, "zzz", "zzz", true},  // unknown id: kept, nothing highlighted
      {{{"", "No id"}}, "", "", true},
  };
  for (const auto& c : cases) {
    panel->log.clear();
    panel->set_tabs(c.tabs, c.initial);
    // set_tabs() leaves redrawing to its caller; a panel that changes its tabs later has to
    // refresh its body itself.
    EXPECT_TRUE(panel->log.empty());  // neither _on_tab_changed nor a redraw
    EXPECT_EQ(panel->active_tab_id(), c.selected);
    EXPECT_EQ(panel->_tab_row->visible(), c.row_shown);
    for (const auto& t : c.tabs) {
      ASSERT_TRUE(panel->tab_button(t.id));
      // The border tells selection. For "zzz" the right side below is false for both tabs, so a
      // highlight on either one fails.
      const bool lit = panel->tab_button(t.id)->theme_box("normal").border == UiStyle::ACCENT_PURPLE;
      EXPECT_EQ(lit, t.id == c.selected) << t.id;
    }
  }
}

TEST_F(PanelFixture, HeaderColoursAndSubtitle) {
  TestPanel* panel = mount();
  // Looked up once and read again after the second configure_header(), which recolours the
  // existing strip instead of building a new one.
  auto* divider = dynamic_cast<ui::ColorStrip*>(panel->find_named("divider"));
  ASSERT_TRUE(divider);
  EXPECT_EQ(divider->color(), UiStyle::with_alpha(UiStyle::ACCENT_PURPLE, 0.32f));
  EXPECT_EQ(panel->_accent_bar->style().background, UiStyle::ACCENT_PURPLE);
  EXPECT_TRUE(panel->_subtitle_label->visible());

  // An empty subtitle hides its label, and a later non-empty one has to bring it back.
  panel->configure_header("Only a title", "", UiStyle::ACCENT_RED);
  EXPECT_FALSE(panel->_subtitle_label->visible());
  EXPECT_EQ(panel->_accent_bar->style().background, UiStyle::ACCENT_RED);
  EXPECT_EQ(divider->color(), UiStyle::with_alpha(UiStyle::ACCENT_RED, 0.32f));
  EXPECT_EQ(panel->panel_accent(), UiStyle::ACCENT_RED);
  panel->configure_header("Only a title", "Now a subtitle", UiStyle::ACCENT_RED);
  EXPECT_TRUE(panel->_subtitle_label->visible());
  EXPECT_EQ(panel->_subtitle_label->text(), "Now a subtitle");
}

TEST_F(PanelFixture, OpeningFadesInAndSlidesUp) {
  TestPanel* panel = mount();
  // The start values apply at once, before any update, so no frame shows the panel in its final
  // place first.
  panel->animate_open();
  EXPECT_FLOAT_EQ(panel->opacity(), 0);
  EXPECT_FLOAT_EQ(panel->_frame->translation().y, 48);
  // Halfway through the 0.2 s fade a cubic ease-out stands at 1 - 0.5^3 = 0.875, which lies
  // between the two bounds.
  ui.update(0.1);
  EXPECT_GT(panel->opacity(), 0.5f);  // cubic ease-out: most of the way at half time
  EXPECT_LT(panel->opacity(), 1.0f);
  EXPECT_GT(panel->_frame->translation().y, 0);
  // The total is now 0.205 s, past the fade but short of the slide. The next step brings it to
  // 0.255 s and ends both.
  ui.update(0.105);
  EXPECT_FLOAT_EQ(panel->opacity(), 1);
  EXPECT_GT(panel->_frame->translation().y, 0);  // the slide takes 0.24 s
  ui.update(0.05);
  EXPECT_FLOAT_EQ(panel->_frame->translation().y, 0);

  // Never added to a tree. Its opacity has to stay 1, or a panel animated too early would remain
  // invisible once shown.
  TestPanel unbuilt(&services);
  unbuilt.animate_open();  // nothing to animate before the shell exists
  EXPECT_FLOAT_EQ(unbuilt.opacity(), 1);
}

// Addresses are compared, not contents: the accessors return references into the store, without a
// copy.
TEST_F(PanelFixture, StoreAccessHandsOutTheStoresOwnCollections) {
  TestPanel* panel = mount();
  // A named object, because the accessors may return a reference to it and a temporary would be
  // gone by the time the result is used.
  const eng::Json fallback = eng::JsonObject{{"demo", true}};
  EXPECT_EQ(&panel->state_dict("quarantine"), &state.quarantine);
  EXPECT_EQ(&panel->state_array("heroes"), &state.heroes);
  EXPECT_EQ(&panel->state_dict("heroes", fallback), &fallback);  // a list, not a record
  EXPECT_EQ(&panel->state_dict("no_such_field", fallback), &fallback);
  EXPECT_TRUE(panel->state_array("player").is_array());

  // Services without a store: lookups give the fallback and the getters give null, so a panel can
  // exist without its backends.
  game::Services bare;
  TestPanel orphan(&bare);
  EXPECT_EQ(&orphan.state_dict("player", fallback), &fallback);
  EXPECT_EQ(orphan.get_game_state(), nullptr);
  EXPECT_EQ(orphan.get_api_client(), nullptr);
}

TEST_F(PanelFixture, ToastsCloseButtonAndTapsAroundTheFrame) {
  TestPanel* panel = mount();
  std::vector<std::pair<std::string, std::string>> feedback;
  int closes = 0;
  // Connections are held in locals declared after the variables they write to, so they are
  // released first.
  auto c1 = panel->action_feedback.connect(
      [&](const std::string& m, const std::string& k) { feedback.emplace_back(m, k); });
  auto c2 = panel->close_requested.connect([&] { ++closes; });

  ASSERT_TRUE(tap(ui, panel->find_named("act")));
  // One emit_toast() reaches two listeners, the panel's own signal and the store's toast signal,
  // with the same text and kind.
  const std::vector<std::pair<std::string, std::string>> acted{{"Acted", "success"}};
  EXPECT_EQ(feedback, acted);
  EXPECT_EQ(toasts, acted);

  const int clicks_before = clicks();
  // The button only asks for closing. The panel stays in the tree until its owner reacts, which is
  // why the taps below still find its widgets.
  ASSERT_TRUE(tap(ui, panel->find_named("close")));
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(clicks(), clicks_before + 1);

  EXPECT_TRUE(tap(ui, panel->find_named("title")));  // inside the frame: stays open
  EXPECT_EQ(closes, 1);
  // y 80 lies below the safe inset of 60 and above the frame's top at 164.
  EXPECT_TRUE(tap_at(ui, {540, 80}));  // the dimmed margin above the frame
  EXPECT_EQ(closes, 2);
}

TEST_F(PanelFixture, AnswersAndStoreNotificationsAfterClosingDoNothing) {
  // Taken before mounting, so that returning to this number later proves that the panel's own
  // subscription is gone.
  const std::size_t listeners = state.heroes_changed.subscriber_count();
  TestPanel* panel = mount();
  int answers = 0, hero_news = 0;
  // The test keeps the wrapped callback, as a pending request would, and so can call it after the
  // panel is closed and even after it is destroyed.
  const game::ApiCallback answer =
      panel->while_open([&](bool, const eng::Json&, const std::string&) { ++answers; });
  panel->subscribe(&game::GameState::heroes_changed, [&](const eng::Json&, std::int64_t) { ++hero_news; });
  EXPECT_TRUE(panel->is_open());

  // A baseline, since mounting has already drawn once. The three events below must each count
  // exactly once while the panel is open.
  const int redraws = panel->refreshes;
  state.apply_snapshot(eng::JsonObject{});  // announces state_updated, which the panel follows
  state.heroes_changed.emit(state.heroes, 3);
  answer(true, {}, {});
  EXPECT_EQ(panel->refreshes, redraws + 1);
  EXPECT_EQ(hero_news, 1);
  EXPECT_EQ(answers, 1);

  // Closed the way the HUD closes a panel: out of the tree now, destroyed at frame end.
  const auto ref = panel->ref();
  // Closing and destruction are separate steps. The panel stops listening here, but the object
  // lives until end_frame(), so the pointer may still be used in between.
  panel->queue_free();
  EXPECT_FALSE(panel->is_open());
  EXPECT_EQ(state.heroes_changed.subscriber_count(), listeners);
  state.apply_snapshot(eng::JsonObject{});
  state.heroes_changed.emit(state.heroes, 4);
  answer(true, {}, {});
  EXPECT_EQ(panel->refreshes, redraws + 1);
  EXPECT_EQ(hero_news, 1);
  EXPECT_EQ(answers, 1);
  panel->subscribe(&game::GameState::heroes_changed, [&](const eng::Json&, std::int64_t) { ++hero_news; });
  EXPECT_EQ(state.heroes_changed.subscriber_count(), listeners);  // a closed panel follows nothing

  // From here the panel pointer dangles, and only the weak reference may be asked. The late answer
  // below must be dropped without touching the destroyed panel.
  ui.end_frame();
  EXPECT_FALSE(ref);
  answer(false, {}, "late");  // long after the panel is gone
  EXPECT_EQ(answers, 1);
}

namespace {

// Whether a point lies in a rounded rectangle, corners limited to half the shorter side
// as the canvas draws them.
bool in_rounded(eng::Vec2 p, const eng::Rect& r, const eng::Corners& c) {
  if (!r.contains(p)) return false;
  // A box 6 units high allows a radius of at most 3, so a requested 16 is drawn as 3.
  const float limit = std::min(r.w, r.h) * 0.5f;
  // The bottom corners count as square, which is enough for a bar along the top edge.
  const struct {
    float radius;
    eng::Vec2 centre;
    bool in_corner;
  } corners[] = {
      {std::min(c.top_left, limit), {r.x + std::min(c.top_left, limit), r.y + std::min(c.top_left, limit)}, true},
      {std::min(c.top_right, limit), {r.right() - std::min(c.top_right, limit), r.y + std::min(c.top_right, limit)}, true},
  };
  for (const auto& k : corners) {
    const bool left = k.centre.x <= r.x + r.w * 0.5f;
    // Only points both above the corner's centre and outward of it can be cut off. With radius 16
    // at the origin, (1, 1) is about 21.2 from the centre and falls outside, while (8, 8) is about
    // 11.3 away and stays in.
    const bool beyond = (left ? p.x < k.centre.x : p.x > k.centre.x) && p.y < k.centre.y;
    if (beyond && glm::length(p - k.centre) > k.radius) return false;
  }
  return true;
}

}  // namespace

TEST_F(PanelFixture, ALongUnwrappedLineNeverWidensTheFrame) {
  // Declared outside the loop so that it outlives the roots using it. It gives captions a measured
  // width, which the ellipsis depends on.
  eng::TextEngine text;
  for (const int width : {1080, 864}) {
    ui::UiRoot phone{eng::DisplayInfo{.width = width, .height = 1920}};
    phone.set_text_engine(&text);
    auto owned = std::make_unique<TestPanel>(&services);
    // Set before the panel enters the tree, because the first redraw creates the label and button
    // that carry this text.
    owned->long_line = "Acil servis kapasitesi yüzde seksene ulaştı; yeni yatak, ek ekip, iki ambulans ve bir hava ambulansı gerekiyor";
    TestPanel* panel = phone.root().add(std::move(owned));
    phone.update_layout();
    const float screen = static_cast<float>(width);
    const eng::Rect frame = panel->_frame->global_rect();
    EXPECT_FLOAT_EQ(frame.x, 24) << width;
    EXPECT_FLOAT_EQ(frame.w, screen - 48) << width;
    EXPECT_LE(panel->find_named("close")->global_rect().right(), frame.right()) << width;
    // The line ends in an ellipsis inside the body instead.
    auto* line = dynamic_cast<ui::Label*>(panel->find_named("long_line"));
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->shown_text().ends_with("…")) << width;
    EXPECT_LE(line->global_rect().right(), frame.right()) << width;
    // The laid-out text, not just the widget's box, has to fit; the small allowance covers float
    // rounding.
    EXPECT_LE(line->layout()->size.x, line->size().x + 0.01f) << width;
    auto* button = dynamic_cast<ui::Button*>(panel->find_named("long_button"));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->shown_text().ends_with("…")) << width;
    EXPECT_LE(button->global_rect().right(), frame.right()) << width;
  }
}

TEST_F(PanelFixture, TabCaptionsTooLongForTheirShareEndInAnEllipsis) {
  eng::TextEngine text;
  ui::UiRoot phone{eng::DisplayInfo{.width = 864, .height = 1920}};
  phone.set_text_engine(&text);
  TestPanel* panel = phone.root().add(std::make_unique<TestPanel>(&services));
  // Replaces the two tabs from _on_panel_ready before the first layout, mixing long captions with
  // a single letter.
  panel->set_tabs({{"roster", "★ Kadro ve Kahraman Doktorlar"}, {"gacha", "✦ İstihdam (Gacha)"}, {"x", "X"}});
  phone.update_layout();
  ui::Button* roster = panel->tab_button("roster");
  const float share = roster->size().x;
  EXPECT_FLOAT_EQ(panel->tab_button("x")->size().x, share);
  EXPECT_TRUE(roster->shown_text().ends_with("…"));
  EXPECT_TRUE(roster->shown_text().starts_with("★ Kadro"));  // the start stays, not cut off
  // The caption has the button's width less its side margins, so that is what the text is measured
  // against.
  const eng::Sides m = roster->theme_box("normal").content_margin;
  EXPECT_LE(roster->text_layout()->size.x, share - m.left - m.right + 0.01f);
  EXPECT_EQ(panel->tab_button("x")->shown_text(), "X");
}

TEST_F(PanelFixture, TheAccentBarStaysInsideTheFramesRoundedCorners) {
  TestPanel* panel = mount();
  panel->configure_header("Test Panel", "", UiStyle::ACCENT_RED);
  eng::DrawList list;
  ui.update_layout();
  ui.draw(list);
  const eng::Rect frame = panel->_frame->global_rect();
  const eng::BoxStyle frame_style = panel->_frame->style();
  const eng::Rect bar = panel->_accent_bar->global_rect();
  // The bar's own box and the clip in force where it is drawn.
  eng::DrawClip clip;
  const eng::DrawBox* drawn = nullptr;
  // A clip stays in force until the next clip command, so the last one seen before the bar's box
  // applies to it. The box is recognised by its exact rectangle.
  for (const auto& cmd : list.commands()) {
    if (const auto* c = std::get_if<eng::DrawClip>(&cmd)) clip = *c;
    if (const auto* b = std::get_if<eng::DrawBox>(&cmd); b && b->rect == bar) {
      drawn = b;
      break;
    }
  }
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->style.background, UiStyle::ACCENT_RED);
  // Every point the bar colours lies inside the frame's rounded outline.
  int outside = 0;
  // Samples the middle of half-unit cells, 12 rows over the 6-unit height, so no sample sits
  // exactly on an edge.
  for (float y = bar.y + 0.25f; y < bar.bottom(); y += 0.5f) {
    for (float x = bar.x + 0.25f; x < bar.right(); x += 0.5f) {
      const eng::Vec2 p{x, y};
      bool shown = in_rounded(p, drawn->rect, drawn->style.corner_radius);
      // A point is visible if it passes the bar's own outline, the clip rectangle and, where the
      // clip is rounded, its shape as well.
      if (clip.enabled) shown = shown && clip.rect.contains(p);
      if (clip.enabled && clip.radius.any()) shown = shown && in_rounded(p, clip.shape, clip.radius);
      outside += shown && !in_rounded(p, frame, frame_style.corner_radius);
    }
  }
  EXPECT_EQ(outside, 0);
  EXPECT_FLOAT_EQ(bar.h, 6);
  EXPECT_FLOAT_EQ(bar.w, frame.w - 4);  // across the top, inside the 2-unit border
}

TEST_F(PanelFixture, ButtonsKeepNoFocusRingAfterATap) {
  TestPanel* panel = mount();
  auto* act = panel->find_named("act");
  ASSERT_TRUE(tap(ui, act));
  // Switching tabs redraws the footer, so the "act" pointer must not be used after this tap.
  ASSERT_TRUE(tap(ui, panel->tab_button("beta")));
  eng::DrawList list;
  ui.update_layout();
  ui.draw(list);
  int rings = 0;
  for (const auto& cmd : list.commands()) {
    if (const auto* b = std::get_if<eng::DrawBox>(&cmd)) {
      // A ring is told from ordinary boxes by its cyan border around a fully transparent
      // background.
      rings += b->style.border == UiStyle::ACCENT_CYAN && b->style.background.a == 0;
    }
  }
  EXPECT_EQ(rings, 0);
}
