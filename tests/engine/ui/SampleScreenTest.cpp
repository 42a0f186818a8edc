// A sample game panel built from the control tree and drawn by the canvas, written to
// <temp>/shots/ui_sample_screen.png to be looked at: header with close button, tabs, a
// scrolling list of cards with badges, progress bars and buttons in every state (put
// there through the input router), text inputs, a slider, a footer and a toast.

#include "engine/core/InputEvent.hpp"
#include "engine/render/CanvasRenderer.hpp"
#include "engine/text/TextEngine.hpp"
#include "engine/ui/BoxContainer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ColorStrip.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/MarginContainer.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/PanelContainer.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/ScrollArea.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextInput.hpp"
#include "engine/ui/UiRoot.hpp"
#include "tests/support/InputEvents.hpp"
#include "tests/support/SamplePalette.hpp"
#include "tests/support/UiShot.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace eng;
using namespace eng::ui;

namespace {

using namespace testing_support::sample_palette;

// Shorthand for a flat style with padding; `mh` and `mv` are passed on as the two padding values
// after the corner radius and the border width.
BoxStyle box(Color bg, Color border, float radius, float width, float mh, float mv) {
  return BoxStyle::flat(bg, border, radius, width, Sides::symmetric(mh, mv));
}

// Five state styles and four text colours from one background, border and text colour.
void style_button(Button& b, Color bg, Color border, Color text = kText, float font = 22) {
  // The four state boxes share their padding and radius, so a state shows in colours and, when
  // disabled, in a thinner border. Pressed takes a gold border whatever the button's own colour
  // is, which the test later looks for in the picture.
  b.set_style(ButtonState::Normal, box(bg, border, 12, 2, 14, 10));
  b.set_style(ButtonState::Hover, box(bg.lightened(0.12f), border.lightened(0.15f), 12, 2, 14, 10));
  b.set_style(ButtonState::Pressed, box(bg.darkened(0.15f), kGold, 12, 2, 14, 10));
  b.set_style(ButtonState::Disabled, box({0.1f, 0.12f, 0.16f, 0.65f}, kBorderSubtle, 12, 1, 14, 10));
  BoxStyle focus = BoxStyle::flat({0, 0, 0, 0}, kCyan, 12, 2);
  // With the centre left out, just the cyan outline is drawn and the background of the current
  // state stays visible.
  focus.draw_center = false;
  b.set_focus_style(focus);
  b.set_text_color(ButtonState::Normal, text);
  b.set_text_color(ButtonState::Pressed, text);
  b.set_text_color(ButtonState::Hover, {1, 1, 1, 1});
  b.set_text_color(ButtonState::Disabled, kTextMuted);
  b.set_font_size(font);
  b.set_cursor(Cursor::PointingHand);
}

// The parent owns the new label; the returned pointer is for further setters, and most callers
// chain one directly.
Label* label(Control& parent, std::string text, float size, Color color) {
  auto* l = parent.add_new<Label>(std::move(text));
  l->set_font_size(size);
  l->set_color(color);
  return l;
}

// A small pill around a centred text. A border colour with zero alpha also gives a border width of
// 0, which is how the status badges on the cards go without an outline.
PanelContainer* badge(Control& parent, std::string text, Color bg, Color border, Color fg) {
  auto* b = parent.add_new<PanelContainer>(
      BoxStyle::flat(bg, border, 10, border.a > 0 ? 1.0f : 0.0f, Sides::symmetric(10, 4)));
  // Keeps the badge at its own height in a taller row instead of being stretched to fill it.
  b->set_v_size(SizeFlags::shrink(SizeMode::Center));
  auto* l = label(*b, std::move(text), 18, fg);
  l->set_align(HAlign::Center);
  return b;
}

ProgressBar* progress(Control& parent, double value, Color fill, bool percent = false) {
  auto* p = parent.add_new<ProgressBar>();
  p->set_value(value);
  p->set_background_style(BoxStyle::flat({0.04f, 0.06f, 0.1f, 0.92f}, {0.25f, 0.36f, 0.5f, 0.45f}, 8, 1));
  p->set_fill_style(BoxStyle::flat(fill, {0, 0, 0, 0}, 8, 0));
  p->set_show_percentage(percent);
  p->set_font_size(16);
  // The minimum width is zero, so the bar takes its width from the column. Showing the percentage
  // raises the height from 20 to 26 to make room for the text.
  p->set_min_size({0, percent ? 26.0f : 20.0f});
  return p;
}

// What one card shows. `ratio` runs from 0 to 1 and feeds both the "n / 60" text and the bar, so
// the two agree.
struct CardData {
  const char* icon;
  const char* title;
  const char* note;
  const char* level;
  const char* state;
  Color state_color;
  double ratio;
  Color accent;
  const char* action;
};

// Stacks three parts in a column: icon, texts and badges; the capacity line with its bar; two
// buttons. The names given here are what build uses to find buttons again, so the two must change
// together.
void add_card(VBox& list, int index, const CardData& c) {
  auto* card = list.add_new<PanelContainer>(box(kCard, kBorderSubtle, 14, 2, 14, 12));
  card->set_name("card_" + std::to_string(index));
  auto* col = card->add_new<VBox>();
  col->set_separation(10);

  auto* top = col->add_new<HBox>();
  top->set_separation(12);
  auto* icon = top->add_new<PanelContainer>(box(c.accent.darkened(0.6f), c.accent, 14, 2, 4, 4));
  icon->set_min_size({72, 72});
  icon->set_v_size(SizeFlags::shrink(SizeMode::Begin));
  label(*icon, c.icon, 34, kText)->set_align(HAlign::Center);
  // The chained call above leaves no pointer to the label, so it is fetched back from the icon
  // box, where it is the sole child. The cast holds as long as nothing is added before it.
  static_cast<Label*>(icon->child(0))->set_valign(VAlign::Center);
  auto* text = top->add_new<VBox>();
  text->set_separation(2);
  // The texts take the width that the icon and the badges leave over.
  text->set_h_size(SizeFlags::expand_fill());
  label(*text, c.title, 26, kText);
  // Wrapping makes the height of the note depend on the width it gets, so a long note can make its
  // card taller than the others.
  label(*text, c.note, 18, kTextSecondary)->set_wrap(true);
  auto* badges = top->add_new<VBox>();
  badges->set_separation(6);
  badges->set_v_size(SizeFlags::shrink(SizeMode::Begin));
  badge(*badges, c.level, kGold.with_alpha(0.18f), kGold, kGold);
  badge(*badges, c.state, c.state_color.with_alpha(0.18f), {0, 0, 0, 0}, c.state_color);

  auto* kv = col->add_new<HBox>();
  label(*kv, "Kapasite", 19, kTextSecondary)->set_h_size(SizeFlags::expand_fill());
  // The cast cuts off the fraction: 0.72 * 60 is 43.2 and reads "43 / 60".
  label(*kv, std::to_string(static_cast<int>(c.ratio * 60)) + " / 60", 19, kText)->set_align(HAlign::Right);
  // The second card alone shows its percentage, so both kinds of bar appear in one picture.
  progress(*col, c.ratio * 100, c.accent, index == 1);

  auto* row = col->add_new<HBox>();
  row->set_separation(10);
  auto* main = row->add_new<Button>(c.action);
  // Repeated on each card, so a search for "action" has to start at one card and not at the list.
  main->set_name("action");
  main->set_h_size(SizeFlags::expand_fill());
  main->set_min_size({0, 56});
  style_button(*main, c.accent.darkened(0.55f), c.accent);
  auto* info = row->add_new<Button>("Detay");
  info->set_name("info");
  info->set_min_size({150, 56});
  style_button(*info, kCardAlt, kBorderSubtle, kTextSecondary);
}

// Pointers to the controls the test needs later. The tree owns them, so they are good for as long
// as the UiRoot and these controls exist.
struct Sample {
  Control* frame = nullptr;
  ScrollArea* body = nullptr;
  Button* hover = nullptr;
  Button* pressed = nullptr;
  Button* disabled = nullptr;
  Button* focused = nullptr;
  TextInput* search = nullptr;
};

// Fills the root with four layers, from back to front: scenery at 0, a dark veil at 1, the panel
// at 2 and the toast at 3. Returns the controls that the test drives and samples.
Sample build(UiRoot& ui) {
  Sample s;
  // What lies behind the interface: a stand-in for the 3D campus.
  auto* scene = ui.add_layer(std::make_unique<ColorStrip>(Color{0.11f, 0.2f, 0.17f, 1}), 0);
  for (int i = 0; i < 6; ++i) {
    auto* block = scene->add_new<ColorStrip>(Color{0.3f + 0.08f * static_cast<float>(i), 0.32f, 0.36f, 1});
    // Six blocks step 170 to the right while the row runs 0, 1, 2 and starts over. Block 4 spans x
    // 740 to 870 and, in row 1, y 720 to 940.
    const auto col = static_cast<float>(i), row = static_cast<float>(i % 3);
    block->set_offsets({60.0f + col * 170, 300.0f + row * 420, 190.0f + col * 170, 520.0f + row * 420});
  }
  ui.add_layer(std::make_unique<ColorStrip>(Color{0.015f, 0.024f, 0.047f, 0.72f}), 1);

  auto* host = ui.add_layer(std::make_unique<MarginContainer>(Sides{24, 120, 24, 162}), 2);
  auto* frame = host->add_new<PanelContainer>(
      BoxStyle::flat(kPanel, kBorderSubtle, 16, 2).with_shadow({0, 0, 0, 0.42f}, 12, {0, 4}));
  frame->set_name("frame");
  s.frame = frame;
  auto* column = frame->add_new<VBox>();
  column->set_separation(0);

  BoxStyle accent = BoxStyle::flat(kTeal);
  // 14 is the frame's radius of 16 less its border of 2, so the strip follows the inner edge of
  // the rounded corners.
  accent.corner_radius = {14, 14, 0, 0};
  // The strip is 6 high, and the test samples it 3 units below the top of the frame.
  column->add_new<Panel>(accent)->set_min_size({0, 6});

  auto* header = column->add_new<MarginContainer>(Sides{22, 16, 16, 14});
  auto* header_row = header->add_new<HBox>();
  header_row->set_separation(12);
  auto* titles = header_row->add_new<VBox>();
  titles->set_separation(2);
  titles->set_h_size(SizeFlags::expand_fill());
  titles->set_v_size(SizeFlags::shrink(SizeMode::Center));
  label(*titles, "🏥 Binalar ve Odalar", 34, kText)->set_name("title");
  label(*titles, "Kampüsünü büyüt, odaları yerleştir", 20, kTextSecondary);
  badge(*header_row, "⚡ 4.2K", kCyan.with_alpha(0.14f), kCyan, kCyan);
  auto* close = header_row->add_new<Button>("✕");
  close->set_name("close");
  close->set_min_size({58, 54});
  close->set_v_size(SizeFlags::shrink(SizeMode::Center));
  style_button(*close, kCardAlt, kBorderSubtle, kTextSecondary, 26);

  column->add_new<ColorStrip>(kTeal.with_alpha(0.32f))->set_min_size({0, 2});

  auto* tabs_margin = column->add_new<MarginContainer>(Sides{16, 12, 16, 4});
  auto* tabs = tabs_margin->add_new<HBox>();
  tabs->set_separation(8);
  const char* tab_names[] = {"Dış Mekan", "İç Mekan", "Yükseltmeler"};
  // The tabs share the width through equal expand flags. The first looks selected through its
  // colours alone; no button state is involved.
  for (int i = 0; i < 3; ++i) {
    auto* tab = tabs->add_new<Button>(tab_names[i]);
    tab->set_h_size(SizeFlags::expand_fill());
    tab->set_min_size({0, 56});
    if (i == 0) {
      style_button(*tab, kTeal.darkened(0.55f), kTeal, {1, 1, 1, 1});
    } else {
      style_button(*tab, kCardAlt, kBorderSubtle, kTextSecondary);
    }
  }

  s.body = column->add_new<ScrollArea>();
  // The list takes the height that header, tabs and footer leave. The footer is added to the same
  // column and not to the list, so it stays in place while the cards scroll.
  s.body->set_v_size(SizeFlags::expand_fill());
  auto* body_margin = s.body->add_new<MarginContainer>(Sides{18, 10, 18, 18});
  auto* body = body_margin->add_new<VBox>();
  body->set_separation(12);

  // This row and the filter row are the first two children of the body, so card n is child n + 2.
  // The lookups at the end of build count on that.
  auto* search_row = body->add_new<HBox>();
  search_row->set_separation(10);
  const BoxStyle field = box(kInput, kBorderSubtle, 10, 2, 12, 8);
  // A copy that differs in its border colour alone, so gaining the focus does not alter the shape
  // of the field.
  BoxStyle field_focus = field;
  field_focus.border = kTeal;
  s.search = search_row->add_new<TextInput>();
  s.search->set_h_size(SizeFlags::expand_fill());
  s.search->set_box_override("normal", field);
  s.search->set_box_override("focus", field_focus);
  s.search->set_min_size({0, 56});
  s.search->set_text("Acil Ser");
  auto* code = search_row->add_new<TextInput>();
  code->set_placeholder("Davet kodu");
  // Holds no text, so the picture shows the placeholder of a secret field.
  code->set_secret(true);
  code->set_box_override("normal", field);
  code->set_min_size({260, 56});

  auto* filter = body->add_new<HBox>();
  filter->set_separation(14);
  label(*filter, "Seviye filtresi", 20, kTextSecondary)->set_v_size(SizeFlags::shrink(SizeMode::Center));
  auto* slider = filter->add_new<Slider>();
  slider->set_h_size(SizeFlags::expand_fill());
  // The range goes first, so that 4 is set against the limits 1 to 10. The text beside the slider
  // is fixed and does not follow its value.
  slider->set_range(1, 10);
  slider->set_value(4);
  label(*filter, "Sv.4+", 20, kGold)->set_v_size(SizeFlags::shrink(SizeMode::Center));

  const CardData cards[] = {
      {"🚑", "Acil Servis", "Gelen hastaları karşılar; her seviye kabul kapasitesini artırır.", "Sv.4",
       "Hazır", kGreen, 0.72, kTeal, "Yükselt  ₺ 12.0K"},
      {"🧪", "Laboratuvar", "Araştırma hızını artırır, salgın örneklerini inceler.", "Sv.2",
       "Çalışıyor", kCyan, 0.45, kPurple, "Hızlandır  ★ 40"},
      {"💊", "İlaç Deposu", "Üretilen ilaçları saklar; dolunca üretim durur.", "Sv.3", "Dolu", kGold, 1.0,
       kGreen, "Topla  ✚ 4.85K"},
      {"🛏", "Yoğun Bakım", "Ağır vakaları iyileştirir. Yükseltme için karargâh seviye 6 gerekir.", "Sv.1",
       "Kilitli", kRed, 0.15, kRed, "Yükselt  ₺ 48.0K"},
      {"🚁", "Helikopter Pisti", "Hava ambulanslarının kalkış noktası.", "Sv.2", "Hazır", kGreen, 0.6,
       kCyan, "Yükselt  ₺ 30.0K"},
      {"☣", "Karantina Koğuşu", "Bulaşıcı vakaları ayırır, kod mavi riskini düşürür.", "Sv.1", "Hazır",
       kGreen, 0.3, kGold, "Yükselt  ₺ 9.50K"},
  };
  int i = 0;
  // The running index becomes the card's name, "card_0" to "card_5", and also picks the one with
  // the percentage.
  for (const CardData& c : cards) add_card(*body, i++, c);

  auto* footer = column->add_new<MarginContainer>(Sides{18, 6, 18, 16});
  auto* footer_row = footer->add_new<HBox>();
  footer_row->set_separation(10);
  auto* collect = footer_row->add_new<Button>("✓ Hepsini Topla");
  collect->set_h_size(SizeFlags::expand_fill());
  collect->set_min_size({0, 60});
  style_button(*collect, kGreen.darkened(0.5f), kGreen);
  auto* later = footer_row->add_new<Button>("Kapat");
  later->set_min_size({180, 60});
  style_button(*later, kCardAlt, kBorderSubtle, kTextSecondary);

  // A toast above everything.
  auto* toasts = ui.add_layer(std::make_unique<VBox>(), 3);
  toasts->set_preset(Preset::TopWide);
  // Set after the preset so that these insets replace the ones it chose: 80 from either side and
  // 24 from the top. The negative value counts back from the right edge.
  toasts->set_offsets({80, 24, -80, 0});
  auto* toast = toasts->add_new<PanelContainer>(
      box({0.055f, 0.086f, 0.145f, 0.94f}, kGreen, 12, 2, 18, 12));
  toast->set_press_mode(PressMode::Pass);
  auto* toast_text = label(*toast, "Toplandı: ✚ 4.85K ilaç depoya eklendi", 22, {1, 1, 1, 1});
  toast_text->set_align(HAlign::Center);
  toast_text->set_wrap(true);

  // Four different cards, so no state hides another: card 0 is hovered, child 3 (card 1) pressed,
  // child 5 (card 3) disabled and child 4 (card 2) focused, the last one on its "info" button.
  s.hover = static_cast<Button*>(body->find("card_0")->find_named("action"));
  s.pressed = static_cast<Button*>(body->child(3)->find_named("action"));
  s.disabled = static_cast<Button*>(body->child(5)->find_named("action"));
  s.focused = static_cast<Button*>(body->child(4)->find_named("info"));
  s.disabled->set_disabled(true);
  return s;
}

// Reads one pixel as a colour from 0 to 1. Fractions of a pixel are cut off, and the position must
// lie inside the image.
Color pixel(const Image& img, Vec2 px) {
  const std::uint8_t* p = img.pixel(static_cast<int>(px.x), static_cast<int>(px.y));
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

}  // namespace

TEST(SampleScreen, RendersAGamePanelWithWidgetsInEveryState) {
  // The same shape as 1080 by 1920, at 1.5 design units per pixel. Positions taken from controls
  // therefore go through to_window before they are used as input or looked up in the picture.
  constexpr int kW = 720, kH = 1280;
  testing_support::UiShot gl(kW, kH);
  // Ends the test at once on failure, since the drawing below cannot work without it.
  ASSERT_TRUE(gl.ok());
  TextEngine te;
  DisplayInfo display;
  display.width = kW;
  display.height = kH;
  UiRoot ui(display);
  // Set before the tree is built and laid out, because labels need it to measure their text. The
  // engine is declared before the root and so is destroyed after it.
  ui.set_text_engine(&te);
  Sample s = build(ui);
  // Has to come before the input: the touch points are the centres of rectangles that this pass
  // computes.
  ui.update_layout();

  // Put the buttons into their states the way a player would.
  auto centre_px = [&](const Control* c) { return ui.to_window(c->global_rect().center()); };
  // A finger stays down on one button while another finger taps a second one (which
  // takes the focus) and the mouse rests over a third.
  const Vec2 hold_at = centre_px(s.pressed);
  // Finger 1 is not lifted again, so this button is still pressed when the picture is taken.
  EXPECT_TRUE(ui.handle_input(testing_support::touch(InputType::TouchDown, 1, hold_at.x, hold_at.y)));
  const Vec2 focus_at = centre_px(s.focused);
  EXPECT_TRUE(ui.handle_input(testing_support::touch(InputType::TouchDown, 0, focus_at.x, focus_at.y)));
  // The second finger has its own id, so lifting it completes the tap without releasing the first
  // button.
  EXPECT_TRUE(ui.handle_input(testing_support::touch(InputType::TouchUp, 0, focus_at.x, focus_at.y)));
  const Vec2 hover_at = centre_px(s.hover);
  EXPECT_TRUE(ui.handle_input(testing_support::mouse_move(hover_at.x, hover_at.y, false)));
  // The states are checked before drawing, so that a wrong colour further down points to the
  // drawing and not to the input.
  EXPECT_EQ(s.hover->state(), ButtonState::Hover);
  EXPECT_EQ(s.pressed->state(), ButtonState::Pressed);
  EXPECT_EQ(s.disabled->state(), ButtonState::Disabled);
  EXPECT_TRUE(s.focused->has_focus());
  EXPECT_GT(s.body->max_scroll(), 0);  // the list runs on below the fold

  const Image shot = gl.shoot(ui, te, {0, 0, 0, 1});
  // Written before the colours are checked, so there is a picture to look at when one of them is
  // off.
  testing_support::UiShot::save(shot, "ui_sample_screen.png");

  // The accent bar is teal; the pressed button's border is gold; the hovered button
  // shows its hover background, the one beside it its normal one.
  auto near = [](Color a, Color b) {
    // Allows a difference of 7 steps out of 255 per channel (7 / 255 is 0.027, 8 / 255 is 0.031).
    // Alpha is not compared.
    return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
  };
  const Rect frame = s.frame->global_rect();
  EXPECT_TRUE(near(pixel(shot, ui.to_window({frame.center().x, frame.y + 3})), kTeal));
  const Rect pressed = s.pressed->global_rect();
  // One unit down lies within the border, which is 2 wide; the middle of the edge keeps clear of
  // the rounded corners.
  EXPECT_TRUE(near(pixel(shot, ui.to_window({pressed.center().x, pressed.y + 1})), kGold));
  const Color normal_bg = kTeal.darkened(0.55f);
  const Rect hover = s.hover->global_rect();
  // 12 units in is past the border of 2 but still before the text, which begins after a padding of
  // 14, so the sample meets plain background.
  EXPECT_TRUE(near(pixel(shot, ui.to_window({hover.x + 12, hover.center().y})), normal_bg.lightened(0.12f)));
  // The second child of the same row is the "info" button, which no input has touched.
  const Rect plain = static_cast<Button*>(s.hover->parent()->child(1))->global_rect();
  EXPECT_TRUE(near(pixel(shot, ui.to_window({plain.x + 12, plain.center().y})), kCardAlt));
}
