#include "engine/ui/BoxContainer.hpp"
#include "engine/ui/ScrollArea.hpp"
#include "engine/ui/UiRoot.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/InputEvents.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;
using namespace eng::ui;

namespace {

// Window of 540 × 960 pixels: two design units per pixel.
DisplayInfo input_display() { return {}; }

// Records what the router tells it.
class ProbeControl : public Control {
 public:
  explicit ProbeControl(std::vector<std::string>* log, std::string tag, PressMode mode = PressMode::Stop)
      : log_(log), tag_(std::move(tag)) {
    set_press_mode(mode);
    set_name(tag_);
  }

 protected:
  void on_pointer_down(const PointerEvent& e) override {
    log_->push_back(tag_ + ":down@" + std::to_string(static_cast<int>(e.local.x)) + "," +
                    std::to_string(static_cast<int>(e.local.y)));
  }
  void on_pointer_up(const PointerEvent&, bool inside) override {
    log_->push_back(tag_ + (inside ? ":up" : ":up-outside"));
  }
  void on_pointer_cancel() override { log_->push_back(tag_ + ":cancel"); }
  void on_hover_changed(bool h) override { log_->push_back(tag_ + (h ? ":enter" : ":leave")); }

 private:
  std::vector<std::string>* log_;
  std::string tag_;
};

using testing_support::mouse_button;
using testing_support::mouse_move;
using testing_support::touch;
using testing_support::wheel;

struct Fixture {
  UiRoot ui{input_display()};
  std::vector<std::string> log;
  std::vector<InputEvent> to_view;
  Fixture() {
    ui.set_view_input([this](const InputEvent& e) { to_view.push_back(e); });
  }
  ProbeControl* probe(Control& parent, std::string tag, Rect r, PressMode mode = PressMode::Stop) {
    auto* p = parent.add_new<ProbeControl>(&log, std::move(tag), mode);
    p->set_offsets({r.x, r.y, r.x + r.w, r.y + r.h});
    return p;
  }
};

}  // namespace

struct LayerCase {
  const char* name;
  PressMode over;          // mode of the element drawn over the button
  bool over_is_layer;      // a full-screen layer (else a label-sized element)
  bool consumed;
  std::vector<std::string> log;
};

class PressThroughLayers : public ::testing::TestWithParam<LayerCase> {};

TEST_P(PressThroughLayers, TopmostFirstHonouringModes) {
  const LayerCase& tc = GetParam();
  Fixture f;
  auto* hud = f.ui.add_layer(std::make_unique<ProbeControl>(&f.log, "hud", PressMode::Pass), 0);
  f.probe(*hud, "button", {100, 100, 200, 100});
  if (tc.over_is_layer) {
    f.ui.add_layer(std::make_unique<ProbeControl>(&f.log, "over", tc.over), 10);
  } else {
    f.probe(*hud, "over", {120, 120, 100, 40}, tc.over);
  }
  // (150, 140) design units = (75, 70) pixels.
  const bool down = f.ui.handle_input(touch(InputType::TouchDown, 3, 75, 70));
  const bool up = f.ui.handle_input(touch(InputType::TouchUp, 3, 75, 70));
  EXPECT_EQ(down, tc.consumed);
  EXPECT_EQ(up, tc.consumed);
  EXPECT_EQ(f.log, tc.log);
  if (tc.consumed) {
    EXPECT_TRUE(f.to_view.empty());
  } else {
    ASSERT_EQ(f.to_view.size(), 2u);
    EXPECT_EQ(f.to_view[0].finger, 3);
    EXPECT_EQ(f.to_view[1].type, InputType::TouchUp);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PressThroughLayers,
    ::testing::Values(
        LayerCase{"pass_layer_lets_the_button_take_it", PressMode::Pass, true, true,
                  {"over:down@150,140", "button:down@50,40", "over:up", "button:up"}},
        LayerCase{"stop_layer_swallows_it", PressMode::Stop, true, true,
                  {"over:down@150,140", "over:up"}},
        LayerCase{"ignored_label_lets_it_through", PressMode::Ignore, false, true,
                  {"button:down@50,40", "button:up"}},
        LayerCase{"stopping_label_takes_it", PressMode::Stop, false, true,
                  {"over:down@30,20", "over:up"}}),
    testing_support::CaseName());

TEST(PressRouting, UntakenPressesAndTheirDragsReachTheView) {
  Fixture f;
  auto* hud = f.ui.add_layer(std::make_unique<ProbeControl>(&f.log, "hud", PressMode::Pass), 0);
  f.probe(*hud, "button", {100, 100, 200, 100});
  // Finger 1 lands on empty space: the whole gesture is the view's, even over the button.
  EXPECT_FALSE(f.ui.handle_input(touch(InputType::TouchDown, 1, 400, 400)));
  // Finger 0 presses the button meanwhile; the view never hears of it.
  EXPECT_TRUE(f.ui.handle_input(touch(InputType::TouchDown, 0, 75, 70)));
  EXPECT_FALSE(f.ui.handle_input(touch(InputType::TouchDrag, 1, 80, 70)));
  EXPECT_TRUE(f.ui.handle_input(touch(InputType::TouchUp, 0, 75, 70)));
  EXPECT_FALSE(f.ui.handle_input(touch(InputType::TouchUp, 1, 80, 70)));
  std::vector<std::pair<InputType, int>> seen;
  for (const auto& e : f.to_view) seen.emplace_back(e.type, e.finger);
  const std::vector<std::pair<InputType, int>> want = {
      {InputType::TouchDown, 1}, {InputType::TouchDrag, 1}, {InputType::TouchUp, 1}};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(f.to_view[1].x, 80);  // window pixels, unchanged
  EXPECT_EQ(f.log, (std::vector<std::string>{"hud:down@800,800", "button:down@50,40", "button:up",
                                             "hud:up"}));

  // Wheel, motion and other buttons over empty space go to the view; over a Stop
  // element they stay in the interface.
  f.to_view.clear();
  EXPECT_FALSE(f.ui.handle_input(wheel(400, 400, 1)));
  EXPECT_TRUE(f.ui.handle_input(wheel(75, 70, 1)));
  EXPECT_FALSE(f.ui.handle_input(mouse_move(400, 400, false)));
  EXPECT_TRUE(f.ui.handle_input(mouse_move(75, 70, false)));
  InputEvent right = mouse_button(75, 70, true);
  right.button = MouseRight;
  EXPECT_TRUE(f.ui.handle_input(right));
  right.x = 400;
  EXPECT_FALSE(f.ui.handle_input(right));
  EXPECT_EQ(f.to_view.size(), 3u);
}

TEST(PressRouting, HoverFollowsTheMouseAndReleaseOutsideIsReported) {
  Fixture f;
  auto* layer = f.ui.add_layer(std::make_unique<ProbeControl>(&f.log, "layer", PressMode::Pass), 0);
  auto* a = f.probe(*layer, "a", {0, 0, 100, 100});
  f.probe(*layer, "b", {200, 0, 100, 100});
  a->set_cursor(Cursor::PointingHand);
  f.ui.handle_input(mouse_move(25, 25, false));
  EXPECT_EQ(f.ui.cursor(), Cursor::PointingHand);
  f.ui.handle_input(mouse_move(125, 25, false));
  EXPECT_EQ(f.ui.cursor(), Cursor::Arrow);
  f.ui.handle_input(mouse_button(125, 25, true));
  f.ui.handle_input(mouse_move(300, 25, true));
  f.ui.handle_input(mouse_button(300, 25, false));
  // The Stop elements keep the layer below them from hovering or pressing.
  EXPECT_EQ(f.log, (std::vector<std::string>{"a:enter", "a:leave", "b:enter", "b:down@50,50",
                                             "b:leave", "layer:enter", "b:up-outside"}));
  // A hidden element loses its hover with the next movement.
  f.ui.handle_input(mouse_move(125, 25, false));
  f.log.clear();
  f.ui.find("layer/b")->set_visible(false);
  f.ui.handle_input(mouse_move(126, 25, false));
  EXPECT_EQ(f.log, (std::vector<std::string>{"b:leave", "layer:enter"}));
}

namespace {

// A scroll area 400 units tall at (0, 200) holding a column of 10 rows of 100 units;
// each row is a probe named "row<i>".
struct ScrollFixture : Fixture {
  ScrollArea* area = nullptr;
  VBox* column = nullptr;
  ScrollFixture() {
    auto* layer = ui.add_layer(std::make_unique<Control>(), 0);
    layer->set_press_mode(PressMode::Pass);
    area = layer->add_new<ScrollArea>();
    area->set_offsets({0, 200, 600, 600});
    area->set_kinetic(false);
    column = area->add_new<VBox>();
    column->set_separation(0);
    for (int i = 0; i < 10; ++i) {
      auto* row = column->add_new<ProbeControl>(&log, "row" + std::to_string(i));
      row->set_min_size({0, 100});
    }
    ui.update_layout();
  }
};

}  // namespace

TEST(ScrollRouting, DragPastThresholdScrollsInsteadOfPressing) {
  struct Case {
    const char* name;
    std::vector<float> moves;  // pointer y in design units after the press at 350
    float scroll;
    std::vector<std::string> log;
  } cases[] = {
      {"still_press", {}, 0, {"row1:down@300,50", "row1:up"}},
      {"small_wobble_is_a_press", {360, 342}, 0, {"row1:down@300,50", "row1:up"}},
      {"drag_up_scrolls_by_the_whole_movement", {340, 250}, 100, {"row1:down@300,50", "row1:cancel"}},
      {"drag_far_stops_at_the_end", {300, -1000}, 600, {"row1:down@300,50", "row1:cancel"}},
      {"drag_down_at_the_top_stays", {400, 500}, 0, {"row1:down@300,50", "row1:cancel"}},
  };
  for (const Case& c : cases) {
    for (bool with_touch : {false, true}) {
      ScrollFixture f;
      auto send = [&](InputType t, float y, bool pressed) {
        if (with_touch) return f.ui.handle_input(touch(t, 2, 150, y / 2));
        if (t == InputType::TouchDrag) return f.ui.handle_input(mouse_move(150, y / 2, true));
        return f.ui.handle_input(mouse_button(150, y / 2, pressed));
      };
      EXPECT_TRUE(send(InputType::TouchDown, 350, true));
      for (float y : c.moves) EXPECT_TRUE(send(InputType::TouchDrag, y, true));
      EXPECT_TRUE(send(InputType::TouchUp, c.moves.empty() ? 350 : c.moves.back(), false));
      std::erase_if(f.log, [](const std::string& s) { return s.find("enter") != std::string::npos ||
                                                            s.find("leave") != std::string::npos; });
      EXPECT_EQ(f.area->scroll(), c.scroll) << c.name << (with_touch ? " touch" : " mouse");
      EXPECT_EQ(f.log, c.log) << c.name << (with_touch ? " touch" : " mouse");
      EXPECT_TRUE(f.to_view.empty());
    }
  }
}

TEST(ScrollRouting, OffsetLimitsClippingAndWheel) {
  ScrollFixture f;
  EXPECT_EQ(f.area->content_height(), 1000);
  EXPECT_EQ(f.area->max_scroll(), 600);
  f.area->set_scroll(250);
  f.ui.update_layout();
  EXPECT_EQ(f.column->rect().y, -250);
  // Row 4 spans 400..500 in content units: on screen at 150..250 + 200.
  EXPECT_EQ(f.column->child(4)->global_rect().y, 350);
  // A press above the area hits nothing of the content even though row 1 lies there
  // once scrolled (clipped away).
  f.ui.handle_input(touch(InputType::TouchDown, 0, 50, 90));
  f.ui.handle_input(touch(InputType::TouchUp, 0, 50, 90));
  EXPECT_TRUE(f.log.empty());
  EXPECT_EQ(f.to_view.size(), 2u);

  // Wheel over a row scrolls the area that holds it, within its limits.
  EXPECT_TRUE(f.ui.handle_input(wheel(50, 200, -1)));
  EXPECT_EQ(f.area->scroll(), 340);
  EXPECT_TRUE(f.ui.handle_input(wheel(50, 200, 10)));
  EXPECT_EQ(f.area->scroll(), 0);
  EXPECT_TRUE(f.ui.handle_input(wheel(50, 200, -100)));
  EXPECT_EQ(f.area->scroll(), 600);

  // Content shrinking below the old offset brings the offset back within the limits.
  for (int i = 9; i >= 5; --i) f.column->child(static_cast<std::size_t>(i))->set_visible(false);
  f.ui.update_layout();
  EXPECT_EQ(f.area->max_scroll(), 100);
  EXPECT_EQ(f.area->scroll(), 100);
  // Content shorter than the area fills it and cannot scroll; the wheel then goes on.
  for (int i = 4; i >= 2; --i) f.column->child(static_cast<std::size_t>(i))->set_visible(false);
  f.ui.update_layout();
  EXPECT_EQ(f.column->rect().h, 400);
  EXPECT_EQ(f.area->scroll(), 0);
  EXPECT_TRUE(f.ui.handle_input(wheel(50, 200, -1)));  // still over a Stop area
  EXPECT_EQ(f.area->scroll(), 0);
}

TEST(ScrollRouting, FlickGlidesAndANewPressStopsIt) {
  ScrollFixture f;
  f.area->set_kinetic(true);
  f.ui.handle_input(touch(InputType::TouchDown, 0, 150, 200));
  f.ui.update(0.016);
  f.ui.handle_input(touch(InputType::TouchDrag, 0, 150, 190));
  f.ui.update(0.016);
  f.ui.handle_input(touch(InputType::TouchDrag, 0, 150, 180));
  f.ui.handle_input(touch(InputType::TouchUp, 0, 150, 180));
  const float released = f.area->scroll();
  EXPECT_EQ(released, 40);
  EXPECT_GT(f.area->velocity(), 1000);
  f.ui.update(0.1);
  const float glided = f.area->scroll();
  EXPECT_GT(glided, released + 100);
  f.ui.handle_input(touch(InputType::TouchDown, 0, 150, 200));
  f.ui.update(0.1);
  EXPECT_EQ(f.area->scroll(), glided);
  f.ui.handle_input(touch(InputType::TouchUp, 0, 150, 200));
  // The press that stopped the glide was a plain press on the row under it.
  EXPECT_EQ(f.log.back().substr(f.log.back().find(':')), ":up");
}
