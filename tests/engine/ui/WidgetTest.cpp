/*
 * Drives real widgets through a UiRoot and checks what comes out: widget state, signals, measured
 * sizes and the recorded draw commands. A test places widgets on the root, lays them out, sends
 * touch, mouse or key events, and reads the results; input the UI does not take arrives in the
 * fixture's log. Positions and sizes follow a change once update_layout has run, so tests call it
 * before they aim a touch or compare rectangles, while recording a frame does it by itself.
 * Expected text widths are measured with the same text engine the widgets use, which keeps them
 * independent of the font's exact metrics.
 */
#include "engine/core/InputEvent.hpp"
#include "engine/text/TextEngine.hpp"
#include "engine/ui/BoxContainer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ColorStrip.hpp"
#include "engine/ui/DrawList.hpp"
#include "engine/ui/ImageRect.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/PanelContainer.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/ScrollArea.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextFit.hpp"
#include "engine/ui/TextInput.hpp"
#include "engine/ui/UiRoot.hpp"
#include "tests/support/InputEvents.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;
using namespace eng::ui;
using testing_support::key_down;
using testing_support::mouse_move;
using testing_support::touch;
using testing_support::typed;

namespace {

// Fields not set here keep their defaults. Coordinates in the tests are chosen to lie inside these
// 1080 by 1920 units.
DisplayInfo unit_display() {
  DisplayInfo d;
  d.width = 1080;
  d.height = 1920;
  return d;
}

// One design unit per pixel, a real text engine, a log of what reached the 3D view.
class WidgetTest : public ::testing::Test {
 protected:
  // The root is given a pointer to the fixture's text engine, and its view callback appends to the
  // fixture's log, so both refer back into this object.
  WidgetTest() {
    ui.set_text_engine(&text);
    ui.set_view_input([this](const InputEvent& e) { view.push_back(e); });
  }
  // Hands ownership to the root and returns a borrowed pointer for the test to work with. The
  // rectangle is position and size, while set_offsets takes left, top, right and bottom: {400,
  // 100, 200, 80} becomes the edges {400, 100, 600, 180}. Tests that call set_offsets themselves
  // pass edges.
  template <class T>
  T* place(std::unique_ptr<T> c, Rect r) {
    T* raw = ui.root().add(std::move(c));
    raw->set_offsets({r.x, r.y, r.x + r.w, r.y + r.h});
    return raw;
  }
  // Presses and releases at one point, and is true when the UI took both events. The results go
  // into two variables because joining the calls with && would skip the release after an untaken
  // press and leave the finger down for the next step.
  bool tap(float x, float y, int finger = 0) {
    const bool a = ui.handle_input(touch(InputType::TouchDown, finger, x, y));
    const bool b = ui.handle_input(touch(InputType::TouchUp, finger, x, y));
    return a && b;
  }
  // Lays out before drawing, so changes made since the last frame show up in the returned
  // commands.
  DrawList record() {
    ui.update_layout();
    DrawList list;
    ui.draw(list);
    return list;
  }
  // Picks the commands of one type out of the list, still in draw order; get_if gives null for the
  // other types, which are skipped. The results are copies, so a copied DrawText also holds on to
  // its text layout for as long as the vector lives.
  template <class T>
  static std::vector<T> all_of(const DrawList& list) {
    std::vector<T> out;
    for (const auto& c : list.commands()) {
      if (const T* t = std::get_if<T>(&c)) out.push_back(*t);
    }
    return out;
  }

  // Declared before the root because members are destroyed in reverse order: the engine must
  // outlive the root that points to it.
  TextEngine text;
  UiRoot ui{unit_display()};
  std::vector<InputEvent> view;
};

}  // namespace

// Runs one label through several widths and compares the text it shows with the expected
// shortening, then checks that a new text drops the old one's ellipsis.
TEST_F(WidgetTest, LabelsThatDoNotFitEndInAnEllipsis) {
  const std::string name = "Dr. Gülşen Karaağaçlıoğlu";
  const float full = text.measure(name, 24).x;
  struct Case {
    const char* what;
    float width;
    std::string shown;
  };
  // Each width is the measured width of a candidate text plus a small slack, so exactly that
  // candidate fits. The second case leaves room even for the blank before the ellipsis, yet the
  // blank must go: trailing blanks are dropped after the cut.
  const Case cases[] = {
      {"fits", full + 1, name},
      {"cut between characters, no blank before the ellipsis", text.measure("Dr. Gülşen …", 24).x + 0.5f,
       "Dr. Gülşen…"},
      {"cut inside a two-byte letter's word", text.measure("Dr. Gülş…", 24).x + 0.1f, "Dr. Gülş…"},
      {"nothing fits", 2, "…"},
  };
  auto* label = place(std::make_unique<Label>(name), {0, 0, 10, 40});
  label->set_ellipsis(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    label->set_offsets({0, 0, c.width, 40});
    ui.update_layout();
    // A label that may shorten its text asks for no width; otherwise its own text would push it
    // wide enough and nothing would ever be cut.
    EXPECT_EQ(label->min_size().x, 0);
    EXPECT_EQ(label->shown_text(), c.shown);
    ASSERT_TRUE(label->layout());
    EXPECT_EQ(label->layout()->line_texts(c.shown), std::vector<std::string>{c.shown});
    // The lone ellipsis is the last resort and is shown even where it is wider than the label, so
    // the width limit is not checked for it.
    if (c.shown != "…") {
      EXPECT_LE(label->layout()->size.x, c.width);
    }
  }
  // A new text is fitted again.
  label->set_offsets({0, 0, full, 40});
  label->set_text("Kısa");
  ui.update_layout();
  EXPECT_EQ(label->shown_text(), "Kısa");
}

// A label whose text keeps changing (a countdown) lays each text out into a layout of
// its own: it shows what a fresh layout of that text shows, through longer and shorter
// texts and one shortened by its width; the layout a frame still draws keeps its text;
// and once no frame holds it, the next text goes into the same layout.
TEST_F(WidgetTest, LabelWithChangingTextShowsEachTextLikeAFreshLayout) {
  // A width of 0 stands for half the measured width of the text, which forces a cut; a null
  // expected text is then worked out with shorten_to_width.
  struct Case {
    const char* text;
    float width;
    const char* shown;
  };
  const Case cases[] = {
      {"Kalan süre 1:02:03", 400, "Kalan süre 1:02:03"},
      {"9", 400, "9"},
      {"Çok uzun bir sayaç metni burada", 0, nullptr},
      {"05:00", 400, "05:00"},
  };
  auto* label = place(std::make_unique<Label>("05:00"), {0, 0, 400, 40});
  label->set_ellipsis(true);
  // The first frame is kept so that the first pass of the loop already has an earlier frame
  // holding the label's layout.
  DrawList held = record();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto before = label->layout();
    const float width = c.width > 0 ? c.width : text.measure(c.text, 24).x / 2;
    label->set_offsets({0, 0, width, 40});
    label->set_text(c.text);
    DrawList frame = record();
    const std::string shown = c.shown ? c.shown : shorten_to_width(text, c.text, 24, width);
    EXPECT_EQ(label->shown_text(), shown);
    const auto laid = label->layout();
    ASSERT_TRUE(laid);
    // The reference is laid out from the shown text, not the full one, because the label's glyphs
    // belong to the text after shortening.
    const auto fresh = text.layout(shown, 24);
    EXPECT_EQ(laid->size, fresh->size);
    EXPECT_EQ(laid->line_texts(shown), fresh->line_texts(shown));
    ASSERT_EQ(laid->glyphs.size(), fresh->glyphs.size());
    for (std::size_t i = 0; i < laid->glyphs.size(); ++i) {
      EXPECT_EQ(laid->glyphs[i].id, fresh->glyphs[i].id) << i;
      EXPECT_EQ(laid->glyphs[i].pos, fresh->glyphs[i].pos) << i;
    }
    // The frame before still holds the layout it drew, unchanged.
    const auto drawn = all_of<DrawText>(held);
    ASSERT_FALSE(drawn.empty());
    // A different address shows that the label did not write the new text into a layout the
    // earlier frame still has to draw.
    EXPECT_NE(drawn.back().layout.get(), laid.get());
    EXPECT_EQ(drawn.back().layout->glyphs.size(), before->glyphs.size());
    // Keeps this frame for the next pass and lets go of the one before, so just one earlier frame
    // is held at a time.
    held = std::move(frame);
  }
  // Nothing holds the label's layout but the label: the next text reuses it.
  held.clear();
  // A raw pointer is used on purpose: it remembers which layout this is without counting as a
  // holder. Another shared pointer would keep the layout in use and the label could not reuse it.
  const TextLayout* own = label->layout().get();
  label->set_offsets({0, 0, 400, 40});
  label->set_text("04:59");
  record();
  EXPECT_EQ(label->layout().get(), own);
  EXPECT_EQ(label->layout()->line_texts("04:59"), std::vector<std::string>{"04:59"});
}

// Checks the label's modes side by side in a column, where each one's wish for width and height
// shows in the column's own size, then checks alignment on a label alone in a fixed rectangle.
TEST_F(WidgetTest, LabelMeasuresWrapsClipsAndAligns) {
  // The height of 0 is only a lower bound: the column grows to what its children need, which the
  // sums below rely on.
  auto* col = place(std::make_unique<VBox>(), {0, 0, 300, 0});
  auto* plain = col->add_new<Label>("Kampüs");
  auto* wrapped = col->add_new<Label>("Acil servis kapasitesi bugün yüzde seksene ulaştı ve büyüyor");
  wrapped->set_wrap(true);
  auto* clipped = col->add_new<Label>("Çok uzun bir metin satırı kırpılarak gösterilir hep");
  clipped->set_clip_text(true);
  ui.update_layout();
  const float line = text.line_height(24);
  EXPECT_NEAR(plain->min_size().x, text.measure("Kampüs", 24).x, 0.01);
  EXPECT_NEAR(plain->min_size().y, line, 0.01);
  EXPECT_EQ(col->min_size().x, plain->min_size().x);  // wrapped and clipped need no width
  // At 300 wide the sentence needs at least two lines; the 0.01 allows for float rounding.
  EXPECT_GE(wrapped->rect().h, 2 * line - 0.01);
  EXPECT_EQ(clipped->rect().w, 300);
  const float tall = wrapped->rect().h;
  // Narrower: more lines, and the column grows with it.
  col->set_offsets({0, 0, 150, 0});
  ui.update_layout();
  EXPECT_GT(wrapped->rect().h, tall);
  // The 8 is the spacing between three children: two gaps of 4.
  EXPECT_NEAR(col->rect().h, plain->rect().h + wrapped->rect().h + clipped->rect().h + 8, 0.01);

  // A bigger font re-measures; alignment places the block in the rectangle.
  plain->set_font_size(48);
  // The minimum size is read without a layout pass in between, so changing the font size must
  // already have invalidated the old measurement.
  EXPECT_NEAR(plain->min_size().y, text.line_height(48), 0.01);
  // fx and fy are the share of the free space that lies before the text block: none, half or all
  // of it. A block 80 wide, centred in the 400 wide label that starts at 100, begins at 100 + (400
  // - 80) * 0.5 = 260.
  struct Case {
    HAlign h;
    VAlign v;
    float fx, fy;
  } cases[] = {{HAlign::Left, VAlign::Top, 0, 0},
               {HAlign::Center, VAlign::Center, 0.5f, 0.5f},
               {HAlign::Right, VAlign::Bottom, 1, 1}};
  for (const Case& c : cases) {
    // A root of its own for each case, so the label's text is the only one in the draw list.
    UiRoot solo(unit_display());
    solo.set_text_engine(&text);
    auto* l = solo.root().add_new<Label>("Görev");
    l->set_offsets({100, 200, 500, 300});
    l->set_align(c.h);
    l->set_valign(c.v);
    solo.update_layout();
    DrawList list;
    solo.draw(list);
    const auto texts = all_of<DrawText>(list);
    ASSERT_EQ(texts.size(), 1u);
    const Vec2 block = texts[0].layout->size;
    EXPECT_NEAR(texts[0].origin.x, 100 + (400 - block.x) * c.fx, 0.01);
    EXPECT_NEAR(texts[0].origin.y, 200 + (100 - block.y) * c.fy, 0.01);
    EXPECT_EQ(texts[0].color, (Color{0.945f, 0.969f, 0.992f, 1.0f}));
  }
}

TEST_F(WidgetTest, ButtonPressesOnlyOnACompletedPressAndShowsItsState) {
  // The first button spans x 100 to 300 and the second 400 to 600, so the drags to x = 350 below
  // end in the gap, over neither.
  auto* b = place(std::make_unique<Button>("Topla"), {100, 100, 200, 80});
  auto* other = place(std::make_unique<Button>("Diğer"), {400, 100, 200, 80});
  b->set_cursor(Cursor::PointingHand);
  int presses = 0;
  b->keep(b->pressed.connect([&] { ++presses; }));
  ui.update_layout();
  EXPECT_EQ(b->state(), ButtonState::Normal);

  EXPECT_TRUE(tap(150, 140));
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(b->has_focus());
  // Released outside: no press.
  ui.handle_input(touch(InputType::TouchDown, 0, 150, 140));
  EXPECT_EQ(b->state(), ButtonState::Pressed);
  ui.handle_input(touch(InputType::TouchDrag, 0, 350, 140));
  EXPECT_EQ(b->state(), ButtonState::Normal);
  ui.handle_input(touch(InputType::TouchUp, 0, 350, 140));
  EXPECT_EQ(presses, 1);
  // Dragged out and back in: a press.
  ui.handle_input(touch(InputType::TouchDown, 0, 150, 140));
  ui.handle_input(touch(InputType::TouchDrag, 0, 350, 140));
  ui.handle_input(touch(InputType::TouchDrag, 0, 160, 150));
  ui.handle_input(touch(InputType::TouchUp, 0, 160, 150));
  EXPECT_EQ(presses, 2);

  // Hover shows the hover style and colour; the cursor hint follows.
  ui.handle_input(mouse_move(150, 140, false));
  EXPECT_EQ(b->state(), ButtonState::Hover);
  EXPECT_EQ(b->current_style(), b->theme_box("hover"));
  EXPECT_EQ(b->current_text_color(), (Color{1, 1, 1, 1}));
  EXPECT_EQ(ui.cursor(), Cursor::PointingHand);

  // Disabled: no press, the disabled look, the plain cursor; it still takes the press.
  b->set_disabled(true);
  EXPECT_EQ(b->state(), ButtonState::Disabled);
  EXPECT_EQ(ui.cursor(), Cursor::Arrow);
  EXPECT_TRUE(tap(150, 140));
  EXPECT_EQ(presses, 2);
  EXPECT_TRUE(view.empty());
  // A click from code obeys the disabled state just as a touch does.
  b->click();
  EXPECT_EQ(presses, 2);

  // Per-button styles and colours replace the theme's.
  b->set_disabled(false);
  const BoxStyle gold = BoxStyle::flat({0.9f, 0.7f, 0.2f, 1}, {1, 1, 1, 1}, 20, 3, Sides::symmetric(30, 20));
  b->set_style(ButtonState::Hover, gold);
  b->set_text_color(ButtonState::Hover, {0, 0, 0, 1});
  EXPECT_EQ(b->current_style(), gold);
  EXPECT_EQ(b->current_text_color(), (Color{0, 0, 0, 1}));
  // The override belongs to the one button; the theme box that others look up is unchanged.
  EXPECT_NE(other->theme_box("hover"), gold);

  // A tap gives the focus but no ring; focus from code (or keys) draws the ring over the
  // focused button only.
  tap(500, 140);
  EXPECT_TRUE(other->has_focus());
  // Two boxes are the two button backgrounds, with no ring among them.
  EXPECT_EQ(all_of<DrawBox>(record()).size(), 2u);
  other->grab_focus();
  const auto boxes = all_of<DrawBox>(record());
  ASSERT_EQ(boxes.size(), 3u);
  // The ring is the last box, so it lies over the backgrounds, and its centre is not drawn, which
  // leaves the button visible.
  EXPECT_EQ(boxes[2].rect, other->global_rect());
  EXPECT_FALSE(boxes[2].style.draw_center);
}

// The scroll area and the buttons compete for the same finger: a press shows on the button at
// first, and once the finger has moved past the threshold the area takes the drag over and the
// press is dropped without a signal.
TEST_F(WidgetTest, ButtonUnderADragInAScrollAreaIsNotPressed) {
  auto* area = place(std::make_unique<ScrollArea>(), {0, 0, 600, 400});
  // Without this the content could glide on after the release, and the exact scroll position
  // checked below would not hold.
  area->set_kinetic(false);
  auto* col = area->add_new<VBox>();
  std::vector<Button*> buttons;
  int presses = 0;
  for (int i = 0; i < 8; ++i) {
    auto* b = col->add_new<Button>("Yükselt " + std::to_string(i));
    // Rows of 100 with gaps of 4 put button 2 at y 208 to 308, under the touch at 250. Eight rows
    // are 828 high in an area of 400, which leaves enough range for a scroll of 100.
    b->set_min_size({0, 100});
    b->keep(b->pressed.connect([&] { ++presses; }));
    buttons.push_back(b);
  }
  ui.update_layout();
  ui.handle_input(touch(InputType::TouchDown, 0, 300, 250));
  ui.handle_input(touch(InputType::TouchDrag, 0, 300, 240));  // within the threshold
  EXPECT_EQ(buttons[2]->state(), ButtonState::Pressed);
  ui.handle_input(touch(InputType::TouchDrag, 0, 300, 150));
  EXPECT_EQ(buttons[2]->state(), ButtonState::Normal);
  ui.handle_input(touch(InputType::TouchUp, 0, 300, 150));
  EXPECT_EQ(presses, 0);
  // The whole way from the press counts, 250 - 150 = 100, including the first 10 units that were
  // still within the threshold.
  EXPECT_EQ(area->scroll(), 100);
  // A short wobble is still a press, on the button now under the finger.
  ui.handle_input(touch(InputType::TouchDown, 0, 300, 250));
  ui.handle_input(touch(InputType::TouchDrag, 0, 305, 258));
  ui.handle_input(touch(InputType::TouchUp, 0, 305, 258));
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(view.empty());
}

// Follows one field through focus, typing, caret keys, submission, secret mode, a length limit and
// loss of focus. The steps build on each other's text and caret, so a change to one shifts the
// expectations after it.
TEST_F(WidgetTest, TextInputEditsUtf8AndAsksForTextInputWhileFocused) {
  auto* field = place(std::make_unique<TextInput>(), {100, 100, 500, 70});
  field->set_placeholder("Kullanıcı adı");
  std::vector<std::string> changes, submits;
  field->keep(field->text_changed.connect([&](const std::string& t) { changes.push_back(t); }));
  field->keep(field->submitted.connect([&](const std::string& t) { submits.push_back(t); }));
  ui.update_layout();
  EXPECT_FALSE(ui.wants_text_input());
  // Keys before the field has the focus are not its business.
  EXPECT_FALSE(ui.handle_input(typed("x")));

  EXPECT_TRUE(tap(200, 130));
  EXPECT_TRUE(ui.wants_text_input());
  EXPECT_TRUE(ui.handle_input(typed("Işık")));
  EXPECT_TRUE(ui.handle_input(typed("\n\t ğ\x7f")));  // control characters are dropped
  EXPECT_EQ(field->text(), "Işık ğ");
  // The caret is a byte offset, always on the edge of a whole letter. "Işık " is 1 + 2 + 2 + 1 + 1
  // = 7 bytes, so going left passes 6 and 5 and then jumps to 3 over the two-byte ı. Each row
  // starts from the state the row before left behind.
  struct Step {
    Key key;
    std::string text;
    std::size_t caret;
  } steps[] = {
      {Key::Backspace, "Işık ", 7},   // ğ is two bytes, removed whole
      {Key::Left, "Işık ", 6},
      {Key::Left, "Işık ", 5},
      {Key::Left, "Işık ", 3},        // back over ı (two bytes)
      {Key::Delete, "Işk ", 3},       // ı removed whole
      {Key::Home, "Işk ", 0},
      {Key::Delete, "şk ", 0},
      {Key::End, "şk ", 4},
      {Key::Right, "şk ", 4},
  };
  for (const Step& s : steps) {
    EXPECT_TRUE(ui.handle_input(key_down(s.key)));
    EXPECT_EQ(field->text(), s.text);
    EXPECT_EQ(field->caret(), s.caret);
  }
  // The byte 0xFF cannot occur in UTF-8. It is replaced by U+FFFD, three bytes long, so the stored
  // text stays valid.
  ui.handle_input(typed("\xff"));  // a malformed byte becomes the replacement character
  EXPECT_EQ(field->text(), "şk \xEF\xBF\xBD");
  EXPECT_TRUE(ui.handle_input(key_down(Key::Enter)));
  EXPECT_EQ(submits, (std::vector<std::string>{"şk \xEF\xBF\xBD"}));
  EXPECT_EQ(changes.back(), "şk \xEF\xBF\xBD");

  // Secret mode shows one bullet per code point; a limit keeps the text short.
  field->set_secret(true);
  // Four bullets of three bytes each, for ş, k, the blank and the replacement character.
  EXPECT_EQ(field->shown_text(), "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
  // The limit counts code points, not bytes, and applies at once to text already there: "şk" is
  // two code points but three bytes.
  field->set_max_length(2);
  EXPECT_EQ(field->text(), "şk");
  ui.handle_input(typed("abc"));
  EXPECT_EQ(field->text(), "şk");

  // A press elsewhere takes the focus away; the keys then go on to the view.
  tap(900, 900);
  EXPECT_FALSE(ui.wants_text_input());
  EXPECT_FALSE(ui.handle_input(key_down(Key::Left)));
  EXPECT_EQ(view.back().type, InputType::KeyDown);

  // Empty, the field draws its placeholder in the placeholder colour. Text set by the
  // program is not announced as an edit.
  const std::size_t edits = changes.size();
  field->set_text("");
  EXPECT_EQ(changes.size(), edits);
  const auto texts = all_of<DrawText>(record());
  // The field is empty, so the placeholder is the only text drawn, although secret mode is still
  // on.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].color, field->theme_color("placeholder"));
}

// Checks the value-to-ratio arithmetic on bars without a root, then the drawn fill on one that is
// laid out.
TEST_F(WidgetTest, ProgressBarFillAndPercentage) {
  struct Case {
    double min, max, value;
    double ratio;
    // Values outside the range are clamped, so 150 of 100 is full and 40 in 50 to 150 is empty.
    // The percentage is rounded down: 199.9 of 200 is 99.95 and shows "99%", so "100%" appears
    // only when the bar is full. An empty range, 10 to 10, counts as full instead of dividing by
    // zero.
    const char* text;
  } cases[] = {{0, 100, 25, 0.25, "25%"}, {0, 100, 150, 1, "100%"}, {50, 150, 40, 0, "0%"},
               {0, 200, 199.9, 0.9995, "99%"}, {10, 10, 10, 1, "100%"}};
  for (const Case& c : cases) {
    ProgressBar bar;
    bar.set_range(c.min, c.max);
    bar.set_value(c.value);
    EXPECT_NEAR(bar.ratio(), c.ratio, 1e-9);
    EXPECT_EQ(bar.percentage_text(), c.text);
  }
  auto* bar = place(std::make_unique<ProgressBar>(), {0, 0, 400, 24});
  bar->set_value(30);
  bar->set_show_percentage(false);
  bar->set_fill_style(BoxStyle::flat({0.2f, 0.8f, 0.5f, 1}, {}, 8));
  const DrawList list = record();
  const auto boxes = all_of<DrawBox>(list);
  ASSERT_EQ(boxes.size(), 2u);
  // The first box is the track and the second the fill: 30 of the default range gives 0.3 * 400 =
  // 120.
  EXPECT_EQ(boxes[1].rect, (Rect{0, 0, 120, 24}));
  EXPECT_EQ(boxes[1].style.background, (Color{0.2f, 0.8f, 0.5f, 1}));
  EXPECT_TRUE(all_of<DrawText>(list).empty());
  bar->set_show_percentage(true);
  EXPECT_EQ(all_of<DrawText>(record()).size(), 1u);
}

TEST_F(WidgetTest, SliderFollowsThePointerInStepsAndKeepsItsDrag) {
  auto* area = place(std::make_unique<ScrollArea>(), {0, 0, 600, 300});
  auto* col = area->add_new<VBox>();
  auto* slider = col->add_new<Slider>();
  // The tall child makes the area scrollable; without it the scroll position would stay 0 no
  // matter who got the drag.
  col->add_new<Control>()->set_min_size({0, 1000});
  slider->set_min_size({0, 60});
  slider->set_range(0, 10);
  slider->set_step(2);
  std::vector<double> seen;
  slider->keep(slider->value_changed.connect([&](double v) { seen.push_back(v); }));
  ui.update_layout();
  // Grabber 40: travel from x = 20 to x = 580.
  ui.handle_input(touch(InputType::TouchDown, 0, 300, 30));
  // x = 300 is (300 - 20) / 560 = half the travel, so 5 in a range of 0 to 10. That is 2.5 steps
  // of 2, and the tie goes up to 6.
  EXPECT_EQ(slider->value(), 6);  // 5 snapped to the step
  // Moves down only, 170 units, which would scroll the area if the slider did not hold the drag.
  // The value does not change, so no signal is sent.
  ui.handle_input(touch(InputType::TouchDrag, 0, 300, 200));
  ui.handle_input(touch(InputType::TouchDrag, 0, 600, 200));
  ui.handle_input(touch(InputType::TouchUp, 0, 600, 200));
  EXPECT_EQ(slider->value(), 10);
  EXPECT_EQ(area->scroll(), 0);  // the slider kept the drag
  // One entry for each change of value; x = 600 lies past the end of the travel and is clamped to
  // 10.
  EXPECT_EQ(seen, (std::vector<double>{6, 10}));
  slider->set_value(-3);
  EXPECT_EQ(slider->value(), 0);
  // With a step of 2 the grid in this range is 0, 2, 4, and the end, 5, lies off it. 3.1 goes to
  // 4, its nearest stop, while 4.9 is closer to 5 than to 4.
  slider->set_range(0, 5);
  slider->set_value(3.1);
  EXPECT_EQ(slider->value(), 4);
  slider->set_value(4.9);
  EXPECT_EQ(slider->value(), 5);  // the end stays reachable off the step grid
}

// Puts a 200 by 100 image into a 100 by 100 element and checks both the computed placement and the
// command drawn from it.
TEST_F(WidgetTest, ImageStretchModes) {
  auto img = std::make_shared<Image>();
  img->width = 200;
  img->height = 100;
  img->rgba.assign(200 * 100 * 4, 255);
  struct Case {
    Stretch stretch;
    // Centred uses the smaller scale, 0.5, giving 100 by 50 with (100 - 50) / 2 = 25 free above.
    // Covered uses the larger scale, 1, and cuts the source instead: 100 of the 200 pixels across,
    // starting at (200 - 100) / 2 = 50.
    Rect dest, source;
  } cases[] = {
      {Stretch::Scale, {0, 0, 100, 100}, {0, 0, 200, 100}},
      {Stretch::KeepAspectCentered, {0, 25, 100, 50}, {0, 0, 200, 100}},
      {Stretch::KeepAspectCovered, {0, 0, 100, 100}, {50, 0, 100, 100}},
  };
  for (const Case& c : cases) {
    ImageRect r(img);
    EXPECT_EQ(r.min_size(), Vec2(200, 100));
    // An image rectangle asks for the image's own size unless told to ignore it; without this the
    // element below would grow to 200 by 100.
    r.set_ignore_image_size(true);
    EXPECT_EQ(r.min_size(), Vec2(0, 0));
    UiRoot solo(unit_display());
    auto* shown = solo.root().add_new<ImageRect>(img);
    shown->set_ignore_image_size(true);
    shown->set_stretch(c.stretch);
    shown->set_offsets({10, 10, 110, 110});
    solo.update_layout();
    Rect dest, source;
    shown->placement(dest, source);
    EXPECT_EQ(dest, c.dest);
    EXPECT_EQ(source, c.source);
    DrawList list;
    solo.draw(list);
    const auto images = all_of<DrawImage>(list);
    ASSERT_EQ(images.size(), 1u);
    // placement works in the element's own coordinates, while the draw list is in those of the
    // root, hence the offset of 10.
    EXPECT_EQ(images[0].dest, (Rect{c.dest.x + 10, c.dest.y + 10, c.dest.w, c.dest.h}));
    EXPECT_EQ(images[0].source, c.source);
  }
}

// Looks values up through a label inside an inner element inside an outer one, with themes set at
// different levels, and checks that a change of theme also changes the measured size.
TEST_F(WidgetTest, ThemeLookupOrderAndReMeasure) {
  auto* outer = place(std::make_unique<Control>(), {0, 0, 800, 800});
  auto* inner = outer->add_new<Control>();
  auto* label = inner->add_new<Label>("Rapor");
  auto* other = outer->add_new<Label>("Rapor");
  ui.update_layout();
  EXPECT_EQ(label->font_size(), 24);  // the base theme's default

  auto big = std::make_shared<Theme>();
  big->set_default_font_size(30);
  big->set_color("Label", "text", {1, 0, 0, 1});
  outer->set_theme(big);
  // This theme has a font size but no colour, so the label's two values come from different
  // levels: the size from the inner element, the colour from the outer one.
  auto kind_only = std::make_shared<Theme>();
  kind_only->set_font_size("Label", 40);
  inner->set_theme(kind_only);
  ui.update_layout();
  EXPECT_EQ(label->font_size(), 40);     // nearest theme with the value
  // Only the default size applies here: this label is outside the inner element, and the outer
  // theme names no size for labels.
  EXPECT_EQ(other->font_size(), 30);
  EXPECT_EQ(label->color(), (Color{1, 0, 0, 1}));  // nearest theme that has a colour
  EXPECT_NEAR(label->size().y, text.line_height(40), 0.01);
  label->set_color({0, 1, 0, 1});
  label->set_font_size(12);
  EXPECT_EQ(label->color(), (Color{0, 1, 0, 1}));
  EXPECT_EQ(label->font_size(), 12);
  ui.update_layout();
  EXPECT_NEAR(label->size().y, text.line_height(12), 0.01);
  // With the label's own values gone, the lookup goes back to the inner element's theme.
  label->clear_overrides();
  EXPECT_EQ(label->font_size(), 40);

  // A replaced base theme reaches every element without its own.
  auto base = std::make_shared<Theme>();
  base->set_box("PanelContainer", "panel", BoxStyle::flat({0, 0, 1, 1}, {}, 0, 0, Sides::all(7)));
  ui.set_theme(base);
  auto* card = place(std::make_unique<PanelContainer>(), {0, 0, 0, 0});
  card->add_new<Control>()->set_min_size({10, 10});
  ui.update_layout();
  // The child's 10 plus the panel's padding of 7 on both sides; the card was placed with no size
  // and grows to fit.
  EXPECT_EQ(card->size(), Vec2(24, 24));
}

// Builds a small tree and checks the flat list it draws into: parents before children, siblings in
// order, opacities multiplied down the tree, and the clip opened and closed around scrolled
// content.
TEST_F(WidgetTest, DrawingFollowsTreeOrderOpacityAndClips) {
  auto* layer = place(std::make_unique<ColorStrip>(Color{0, 0, 0, 1}), {0, 0, 1080, 1920});
  layer->set_opacity(0.5f);
  auto* card = layer->add_new<PanelContainer>(BoxStyle::flat({1, 1, 1, 1}, {}, 8, 0, Sides::all(10)));
  card->set_offsets({100, 100, 400, 0});
  card->set_opacity(0.5f);
  card->add_new<ColorStrip>(Color{1, 0, 0, 1})->set_min_size({0, 20});
  auto* hidden = layer->add_new<ColorStrip>(Color{0, 1, 0, 1});
  hidden->set_visible(false);
  auto* area = layer->add_new<ScrollArea>();
  area->set_offsets({0, 500, 300, 700});
  area->add_new<ColorStrip>(Color{0, 0, 1, 1})->set_min_size({0, 900});
  const DrawList list = record();
  const auto boxes = all_of<DrawBox>(list);
  // The layer, the card, the card's strip, the scrolled strip and the position bar. The hidden
  // strip adds no box.
  ASSERT_EQ(boxes.size(), 5u);
  EXPECT_EQ(boxes[0].style.background, (Color{0, 0, 0, 0.5f}));
  // The card's bottom offset of 0 does not limit it: the strip's 20 plus 10 of padding above and
  // below gives a height of 40.
  EXPECT_EQ(boxes[1].rect, (Rect{100, 100, 300, 40}));
  // The layer's 0.5 times the card's 0.5. The strip inside the card inherits the same product.
  EXPECT_EQ(boxes[1].style.background, (Color{1, 1, 1, 0.25f}));
  EXPECT_EQ(boxes[2].rect, (Rect{110, 110, 280, 20}));
  EXPECT_EQ(boxes[2].style.background, (Color{1, 0, 0, 0.25f}));
  // The content keeps its full height of 900 in its command; it is the clip that cuts it to the
  // visible 200.
  EXPECT_EQ(boxes[3].rect, (Rect{0, 500, 300, 900}));
  // The overflowing area draws its position bar over the content, outside the clip.
  EXPECT_NEAR(boxes[4].rect.x, 291, 1e-4);
  // The bar is to the area as the area is to its content: 200 * 200 / 900, about 44.4.
  EXPECT_NEAR(boxes[4].rect.h, 200.0f * 200.0f / 900.0f, 1e-3);
  EXPECT_NEAR(boxes[4].style.background.a, 0.14f, 1e-5);
  const auto clips = all_of<DrawClip>(list);
  // Clips come in pairs: one command that turns the area's rectangle on and one that turns
  // clipping off after the content.
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips[0].rect, (Rect{0, 500, 300, 200}));
  EXPECT_TRUE(clips[0].enabled);
  EXPECT_FALSE(clips[1].enabled);
}

// Compares the ways a button can deal with a caption wider than its column: ask for the room,
// wrap, shorten or cut.
TEST_F(WidgetTest, ButtonTextKeepsToOneLineWrapsShortensOrClips) {
  const std::string caption = "Araştırmayı Başlat ve Kuyruğa Ekle";
  const float margins = 28;  // the standard look's 14 on either side
  const float full = text.measure(caption, 24).x;
  struct Case {
    const char* what;
    Button::Settings settings;
    float min_width;  // what the button asks for across
    bool shortened;   // shown text ends in "…"
    bool wraps;       // more than one line at a width of 260
  };
  const Case cases[] = {
      {"one line asks for the whole text", {.text = caption}, full + margins, false, false},
      {"wrapped needs no width and grows down", {.text = caption, .wrap = true}, margins, false, true},
      {"shortened needs no width", {.text = caption, .ellipsis = true}, margins, true, false},
      {"clipped needs no width and cuts", {.text = caption, .clip = true}, margins, false, false},
  };
  for (const Case& c : cases) {
    auto* col = place(std::make_unique<VBox>(), {0, 0, 260, 0});
    auto* b = col->add<Button>(c.settings);
    ui.update_layout();
    EXPECT_NEAR(b->min_size().x, c.min_width, 0.01) << c.what;
    // The first case asks for more than the column's 260, so the checks against that width cannot
    // apply to it.
    if (c.min_width > 260) {  // the column grows to the whole caption instead
      col->queue_free();
      continue;
    }
    // The three remaining cases ask for the margins alone, 28, and are stretched by the column to
    // its full width.
    EXPECT_EQ(b->size().x, 260) << c.what;
    EXPECT_EQ(b->shown_text().ends_with("…"), c.shortened) << c.what;
    const auto l = b->text_layout();
    ASSERT_TRUE(l) << c.what;
    EXPECT_EQ(l->lines.size() > 1, c.wraps) << c.what;
    EXPECT_NEAR(b->size().y, l->size.y + 20, 0.01) << c.what;  // 10 above and below
    // A clipped caption keeps its whole line and is cut only when drawn, so its line may be wider
    // than the space between the margins.
    if (!c.settings.clip) {
      // Every line fits inside the margins, and the block starts inside them.
      for (const auto& line : l->lines) EXPECT_LE(line.width, 260 - margins + 0.01f) << c.what;
      const auto texts = all_of<DrawText>(record());
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_GE(texts[0].origin.x, 14 - 0.01f) << c.what;
    }
    col->queue_free();
    ui.end_frame();
  }
}

// Covers the two ways to round an image: a panel that clips its children to its shape, and an
// image with a corner radius of its own.
TEST_F(WidgetTest, RoundedClipsAndImagesReachTheDrawList) {
  auto img = std::make_shared<Image>();
  img->width = 4;
  img->height = 4;
  // 4 * 4 pixels of 4 bytes each.
  img->rgba.assign(64, 255);
  auto* frame = place(std::make_unique<PanelContainer>(PanelContainer::Settings{
                          .style = BoxStyle::flat({0, 0, 0, 1}, {1, 1, 1, 1}, 16, 3, Sides::all(4)),
                          .clip_to_shape = true}),
                      {100, 100, 300, 300});
  frame->add<ImageRect>({.image = img, .ignore_image_size = true});
  auto* photo = place(std::make_unique<ImageRect>(ImageRect::Settings{
                          .image = img, .ignore_image_size = true, .corner_radius = Corners::all(12)}),
                      {500, 100, 600, 200});
  photo->set_scale({2, 2});
  const DrawList list = record();
  const auto clips = all_of<DrawClip>(list);
  // Both clip commands belong to the panel. The second image sends its rounding along with its
  // draw command and needs no clip.
  ASSERT_EQ(clips.size(), 2u);
  // Inside the border's inner edge: 3 in from each side, corners 16 - 3.
  EXPECT_EQ(clips[0].rect, (Rect{103, 103, 294, 294}));
  EXPECT_EQ(clips[0].shape, (Rect{103, 103, 294, 294}));
  EXPECT_EQ(clips[0].radius, Corners::all(13));
  EXPECT_FALSE(clips[1].enabled);
  const auto images = all_of<DrawImage>(list);
  ASSERT_EQ(images.size(), 2u);
  // The framed image has square corners of its own; what rounds it is the panel's clip.
  EXPECT_EQ(images[0].radius, Corners{});
  EXPECT_EQ(images[1].radius, Corners::all(24));  // scaled with the element
}
