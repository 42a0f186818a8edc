/*
 * Builds small control trees under a UiRoot, runs a layout pass and compares the resulting
 * rectangles with expected ones. Table-driven suites cover box, grid and card containers; single
 * tests cover nesting, presets, minimum sizes, tree lookup and layer order. Rectangles are turned
 * into short strings, so a failed comparison prints readable positions. A test changes the tree
 * first and then calls update_layout, because positions and sizes are brought up to date by that
 * pass and not by the setters. Controls are owned by their parent, and the tests hold plain
 * pointers into the tree.
 */
#include "engine/ui/BoxContainer.hpp"
#include "engine/ui/CardGrid.hpp"
#include "engine/ui/CenterContainer.hpp"
#include "engine/ui/GridContainer.hpp"
#include "engine/ui/MarginContainer.hpp"
#include "engine/ui/UiRoot.hpp"
#include "tests/support/CaseName.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace eng;
using namespace eng::ui;

namespace {

// 1080 × 1920 pixels: one design unit per pixel.
DisplayInfo tall_display() {
  DisplayInfo d;
  d.width = 1080;
  d.height = 1920;
  return d;
}

// Stands in for wrapped text: a block of `area` square units, 10 units per line.
class FlowBlock : public Control {
 public:
  explicit FlowBlock(float area) : area_(area) {}
  // The height depends on the area, so the stored minimum has to be invalidated along with it. The
  // MinSize test relies on this call to make the column, the margin and the centred panel follow
  // the text.
  void set_area(float a) {
    area_ = a;
    invalidate_min();
  }
  // Counts layout visits. Tests compare it before and after a pass to show that an unrelated
  // subtree was left alone.
  int arranges = 0;

 protected:
  // Asks for no width of its own, so a sibling or the container decides how wide it becomes; the
  // height here is that of a single line.
  Vec2 compute_min_size() const override { return {0, 10}; }
  // Rounds up to whole lines: an area of 2000 at width 100 gives ceil(2000 / 1000) = 2 lines, 20
  // high. A width of zero or less returns one line, which keeps the division away from zero.
  float compute_height_for(float w) const override {
    return w <= 0 ? 10 : 10 * std::ceil(area_ / (10 * w));
  }
  void arrange() override {
    ++arranges;
    Control::arrange();
  }

 private:
  float area_;
};

// Describes one child of a test case. Flags left at their default stretch the child across its
// slot but claim no spare space along the row or column: a 40 wide child in a 100 wide column
// comes out 100 wide.
struct Kid {
  Vec2 min;
  SizeFlags h{};
  SizeFlags v{};
};

// Returns an owning pointer that callers pass straight to add, which gives back the plain pointer
// they keep.
std::unique_ptr<Control> leaf(const Kid& k) {
  auto c = std::make_unique<Control>();
  c->set_min_size(k.min);
  c->set_h_size(k.h);
  c->set_v_size(k.v);
  return c;
}

// Formats as "x,y wxh" with at most one decimal, so tiny float errors cannot break a comparison.
std::string str(const Rect& r) {
  auto f = [](float v) {
    std::string s = std::to_string(static_cast<double>(std::lround(v * 10)) / 10.0);
    // to_string writes six decimals, so a dot is present and stops the trimming: 100 becomes
    // "100." and then "100", while 12.34 is rounded to 12.3 first and ends as "12.3".
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  };
  return f(r.x) + "," + f(r.y) + " " + f(r.w) + "x" + f(r.h);
}

const SizeFlags kExpand = SizeFlags::expand_fill();
const SizeFlags kCenter = SizeFlags::shrink(SizeMode::Center);
const SizeFlags kEnd = SizeFlags::shrink(SizeMode::End);

}  // namespace

// One box layout: `size` is the space offered, `rects` are the children's places relative to the
// box, and `min` is the minimum the box must report, separations included.
struct BoxCase {
  const char* name;
  bool vertical;
  Vec2 size;
  float separation;
  BoxAlign align;
  std::vector<Kid> kids;
  std::vector<std::string> rects;
  Vec2 min;
};

class BoxLayout : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxLayout, PlacesChildren) {
  const BoxCase& tc = GetParam();
  UiRoot ui(tall_display());
  auto* box = ui.root().add(std::make_unique<BoxContainer>(tc.vertical));
  // With the four anchors at zero, the offsets below count from the parent's top-left corner, so
  // they are simply left, top, right and bottom.
  box->set_anchors({0, 0, 0, 0});
  // The origin of 10,20 is deliberately not zero: child rectangles are expected to start at 0,0
  // all the same, which tells local coordinates from global ones.
  box->set_offsets({10, 20, 10 + tc.size.x, 20 + tc.size.y});
  box->set_separation(tc.separation);
  box->set_alignment(tc.align);
  for (const Kid& k : tc.kids) box->add(leaf(k));
  ui.update_layout();
  std::vector<std::string> got;
  for (const auto& c : box->children()) got.push_back(str(c->rect()));
  EXPECT_EQ(got, tc.rects);
  EXPECT_EQ(box->min_size(), tc.min);
  // A box offered less than its minimum grows to the right and downwards: 10x10 offered with a
  // minimum of 30x64 gives "10,20 30x64".
  EXPECT_EQ(str(box->global_rect()), str(Rect{10, 20, std::max(tc.size.x, tc.min.x), std::max(tc.size.y, tc.min.y)}));
}

// Centred column: children 30 and 20 high leave 150 of 200, so the first starts at 75. Shared row:
// 320 less the fixed 20 and two gaps of 10 leaves 280, split 1:3 into 70 and 210. When an equal
// share falls below a child's minimum, that child keeps its minimum: of 300, the first takes 200
// and the other the remaining 100. An expanding child uses up the spare space, so alignment has
// nothing to shift; 10 high in a slot of 80, it is centred at 35.
INSTANTIATE_TEST_SUITE_P(
    Rows, BoxLayout,
    ::testing::Values(
        BoxCase{"column_packs_at_top", true, {100, 200}, 10, BoxAlign::Begin,
                {{{40, 30}}, {{60, 20}}},
                {"0,0 100x30", "0,40 100x20"}, {60, 60}},
        BoxCase{"column_centred_and_ended", true, {100, 200}, 0, BoxAlign::Center,
                {{{40, 30}}, {{60, 20}, kCenter}},
                {"0,75 100x30", "20,105 60x20"}, {60, 50}},
        BoxCase{"column_end_alignment", true, {100, 100}, 5, BoxAlign::End,
                {{{10, 10}}, {{10, 10}, kEnd}},
                {"0,75 100x10", "90,90 10x10"}, {10, 25}},
        BoxCase{"row_expand_shares_by_ratio", false, {320, 50}, 10, BoxAlign::Begin,
                {{{20, 10}}, {{0, 10}, kExpand}, {{0, 10}, SizeFlags::expand_fill(3)}},
                {"0,0 20x50", "30,0 70x50", "110,0 210x50"}, {40, 10}},
        BoxCase{"expanding_child_keeps_its_minimum", false, {300, 40}, 0, BoxAlign::Begin,
                {{{200, 10}, kExpand}, {{0, 10}, kExpand}},
                {"0,0 200x40", "200,0 100x40"}, {200, 10}},
        BoxCase{"expand_ignores_alignment_and_shrinks_within_slot", true, {50, 100}, 0,
                BoxAlign::End,
                {{{50, 10}, {}, {SizeMode::Center, true, 1}}, {{50, 20}}},
                {"0,35 50x10", "0,80 50x20"}, {50, 30}},
        BoxCase{"row_vertical_flags", false, {100, 60}, 0, BoxAlign::Center,
                {{{20, 10}, {}, kCenter}, {{20, 10}, {}, kEnd}, {{20, 10}}},
                {"20,25 20x10", "40,50 20x10", "60,0 20x60"}, {60, 10}},
        BoxCase{"too_small_grows_to_minimum", true, {10, 10}, 4, BoxAlign::Begin,
                {{{30, 30}}, {{30, 30}}},
                {"0,0 30x30", "0,34 30x30"}, {30, 64}}),
    testing_support::CaseName());

// A hidden child gives up its separation as well as its height: 10 + 10 + 10 = 30 for the column,
// and `b` starts at 20.
TEST(BoxLayout, HiddenChildrenTakeNoSpace) {
  UiRoot ui(tall_display());
  auto* col = ui.root().add_new<VBox>();
  col->set_separation(10);
  auto* a = col->add(leaf({{10, 10}}));
  auto* hidden = col->add(leaf({{10, 50}}));
  auto* b = col->add(leaf({{10, 10}}));
  hidden->set_visible(false);
  ui.update_layout();
  EXPECT_EQ(col->min_size(), Vec2(10, 30));
  EXPECT_EQ(str(b->rect()), "0,20 10x10");
  // Showing the child must mark the layout as outdated without further help. `b` then moves to 10
  // + 10 + 50 + 10 = 80.
  hidden->set_visible(true);
  ui.update_layout();
  EXPECT_EQ(str(b->rect()), "0,80 10x10");
  EXPECT_EQ(str(a->rect()), "0,0 10x10");
}

// One grid layout, with children listed row by row. A zero in `size` leaves that direction to the
// content, since the grid grows to its minimum.
struct GridCase {
  const char* name;
  int columns;
  Vec2 size;
  std::vector<Kid> kids;
  std::vector<std::string> rects;
};

class GridLayout : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridLayout, PlacesCells) {
  const GridCase& tc = GetParam();
  UiRoot ui(tall_display());
  auto* grid = ui.root().add_new<GridContainer>();
  grid->set_columns(tc.columns);
  // The two gaps differ, 10 between columns and 6 between rows, so mixing them up would show in
  // the expected positions.
  grid->set_separation(10, 6);
  grid->set_offsets({0, 0, tc.size.x, tc.size.y});
  for (const Kid& k : tc.kids) grid->add(leaf(k));
  ui.update_layout();
  std::vector<std::string> got;
  for (const auto& c : grid->children()) got.push_back(str(c->rect()));
  EXPECT_EQ(got, tc.rects);
}

// The first case has columns of 50 and 20 and a first row of 25, so the second row starts at 25 +
// 6 = 31. One expanding child widens its whole column: 200 less two columns of 20 and two gaps of
// 10 leaves 140, and the centred child below it lands at 30 + (140 - 20) / 2 = 90. The expanding
// row gets 100 - 10 - 6 = 84.
INSTANTIATE_TEST_SUITE_P(
    Cells, GridLayout,
    ::testing::Values(
        GridCase{"columns_take_widest_rows_tallest", 2, {0, 0},
                 {{{30, 10}}, {{20, 25}}, {{50, 5}}},
                 {"0,0 50x25", "60,0 20x25", "0,31 50x5"}},
        GridCase{"expanding_column_takes_free_width", 3, {200, 0},
                 {{{20, 10}}, {{20, 10}, kExpand}, {{20, 10}}, {{20, 10}}, {{20, 10}, kCenter}},
                 {"0,0 20x10", "30,0 140x10", "180,0 20x10", "0,16 20x10", "90,16 20x10"}},
        GridCase{"expanding_row_takes_free_height", 1, {40, 100},
                 {{{40, 10}}, {{40, 10}, {}, kExpand}},
                 {"0,0 40x10", "0,16 40x84"}}),
    testing_support::CaseName());

// One card grid layout. Just the width is given, as the height follows from the cards;
// `separation` is used in both directions.
struct CardCase {
  const char* name;
  int columns;
  float width;
  float separation;
  std::vector<Kid> kids;
  std::vector<std::string> rects;
  Vec2 min;
};

class CardGridLayout : public ::testing::TestWithParam<CardCase> {};

TEST_P(CardGridLayout, CellsShareTheWidthEqually) {
  const CardCase& tc = GetParam();
  UiRoot ui(tall_display());
  auto* grid = ui.root().add<CardGrid>(
      {.name = "cards", .columns = tc.columns, .h_separation = tc.separation, .v_separation = tc.separation});
  grid->set_offsets({0, 0, tc.width, 0});
  for (const Kid& k : tc.kids) grid->add(leaf(k));
  ui.update_layout();
  std::vector<std::string> got;
  for (const auto& c : grid->children()) got.push_back(str(c->rect()));
  EXPECT_EQ(got, tc.rects);
  EXPECT_EQ(grid->min_size(), tc.min);
}

// Cells are (400 - 20) / 2 = 190 wide whatever the cards ask for, while a row is as high as its
// tallest card. The minimum width takes the widest card for every column: 2 * 150 + 20 = 320.
// Empty places count too, so two cards of 10 in three columns still need 30.
INSTANTIATE_TEST_SUITE_P(
    Cards, CardGridLayout,
    ::testing::Values(
        CardCase{"two_columns_equal_whatever_each_card_needs", 2, 400, 20,
                 {{{50, 100}}, {{150, 40}}, {{80, 60}}},
                 {"0,0 190x100", "210,0 190x100", "0,120 190x60"}, {320, 180}},
        CardCase{"last_row_keeps_the_cell_width", 3, 300, 0,
                 {{{10, 10}}, {{10, 20}}},
                 {"0,0 100x20", "100,0 100x20"}, {30, 20}},
        CardCase{"shrinking_card_sits_in_its_cell", 2, 200, 0,
                 {{{40, 10}, kCenter, kCenter}, {{10, 30}}},
                 {"30,10 40x10", "100,0 100x30"}, {80, 30}},
        CardCase{"one_column_is_a_list", 1, 120, 8,
                 {{{10, 10}}, {{10, 20}}},
                 {"0,0 120x10", "0,18 120x20"}, {10, 38}}),
    testing_support::CaseName());

TEST(CardGridLayout, CardsTakeTheirHeightAtTheCellWidth) {
  UiRoot ui(tall_display());
  auto* grid = ui.root().add<CardGrid>({.columns = 2, .h_separation = 0, .v_separation = 0});
  grid->set_offsets({0, 0, 200, 0});
  auto* text = grid->add(std::make_unique<FlowBlock>(2000));  // 100 wide: 2 lines of 10
  // Only 5 high by itself, this card is stretched to the 20 that the wrapped text gives the row.
  auto* other = grid->add(leaf({{0, 5}}));
  ui.update_layout();
  EXPECT_EQ(str(text->rect()), "0,0 100x20");
  EXPECT_EQ(str(other->rect()), "100,0 100x20");
  EXPECT_FLOAT_EQ(grid->cell_width(200), 100);
  // A single column doubles the cell width to 200, where the same area fits on one line; the next
  // pass has to ask for the height again.
  grid->set_columns(1);
  ui.update_layout();
  EXPECT_EQ(str(text->rect()), "0,0 200x10");
}

// Fills controls from settings structs and reads the values back. No layout pass is needed, since
// nothing here depends on a computed rectangle.
TEST(Settings, BuildTheSameElementsAsTheSetters) {
  UiRoot ui(tall_display());
  auto* row = ui.root().add<HBox>({.name = "row",
                                   .separation = 12,
                                   .alignment = BoxAlign::Center,
                                   .min_size = {0, 40},
                                   .h_size = kExpand,
                                   .press = PressMode::Ignore});
  auto* hidden = row->add<Control>({.name = "spacer", .min_size = {30, 10}, .v_size = kCenter, .visible = false});
  auto* margin = row->add<MarginContainer>({.name = "pad", .margins = Sides::all(5)});
  EXPECT_EQ(row->name(), "row");
  EXPECT_TRUE(row->vertical() == false);
  EXPECT_FLOAT_EQ(row->separation(), 12);
  EXPECT_EQ(row->alignment(), BoxAlign::Center);
  EXPECT_EQ(row->own_min_size(), Vec2(0, 40));
  EXPECT_EQ(row->h_size(), kExpand);
  EXPECT_EQ(row->press_mode(), PressMode::Ignore);
  EXPECT_EQ(hidden->v_size(), kCenter);
  EXPECT_FALSE(hidden->visible());
  EXPECT_EQ(margin->margins(), Sides::all(5));
  EXPECT_EQ(margin->press_mode(), PressMode::Pass);  // the type's own default stays
  // Paths for find start below the root, so the root's own name is left out.
  EXPECT_EQ(ui.find("row/pad"), margin);
}

TEST(NestedLayout, MarginsCentringAndAnchors) {
  UiRoot ui(tall_display());
  // A bottom-wide bar 12 in from the sides, 132 high, ending 30 above the bottom.
  auto* bar = ui.root().add_new<MarginContainer>(Sides{8, 6, 8, 6});
  // Left is anchored to the parent's left edge, right to its right edge, and top and bottom both
  // to its bottom edge. The bar is thus 1080 - 24 = 1056 wide and starts at 1920 - 162 = 1758.
  bar->set_anchors({0, 1, 1, 1});
  bar->set_offsets({12, -162, -12, -30});
  auto* row = bar->add_new<HBox>();
  row->set_separation(0);
  std::vector<Control*> buttons;
  // Inside the margins 1056 - 16 = 1040 is left, so five equal shares are 208 wide. The fifth
  // starts at 12 + 8 + 4 * 208 = 852.
  for (int i = 0; i < 5; ++i) buttons.push_back(row->add(leaf({{0, 88}, kExpand})));
  // A centred dialog sized by its content.
  auto* centre = ui.root().add_new<CenterContainer>();
  centre->set_preset(Preset::FullRect);
  auto* dialog = centre->add_new<MarginContainer>(Sides{20, 10, 20, 10});
  // The content plus its margins makes the dialog 340x120, which is centred at (1080 - 340) / 2 =
  // 370 and (1920 - 120) / 2 = 900.
  dialog->add(leaf({{300, 100}}));
  // A top-right badge growing leftwards.
  auto* badge = ui.root().add(leaf({{90, 40}}));
  // The margin holds off the top and right edges, so the left edge follows from the width: 1080 -
  // 14 - 90 = 976.
  badge->set_preset(Preset::TopRight, 14);

  ui.update_layout();
  EXPECT_EQ(str(bar->global_rect()), "12,1758 1056x132");
  EXPECT_EQ(str(row->rect()), "8,6 1040x120");
  EXPECT_EQ(str(buttons[0]->rect()), "0,0 208x120");
  EXPECT_EQ(str(buttons[4]->global_rect()), "852,1764 208x120");
  EXPECT_EQ(str(dialog->global_rect()), "370,900 340x120");
  EXPECT_EQ(str(badge->global_rect()), "976,14 90x40");

  // A smaller window keeps 1920 units of height; the width follows the aspect.
  DisplayInfo small;
  small.width = 540;
  small.height = 1080;
  // One pixel is now 1920 / 1080 units, which makes the width 540 * 1920 / 1080 = 960. Anchored
  // controls need another pass to follow: the bar shrinks to 936 and the dialog moves to 310.
  ui.set_display(small);
  ui.update_layout();
  EXPECT_EQ(ui.design_size(), Vec2(960, 1920));
  EXPECT_EQ(str(bar->global_rect()), "12,1758 936x132");
  EXPECT_EQ(str(dialog->global_rect()), "310,900 340x120");
  EXPECT_EQ(ui.to_design({270, 540}), Vec2(480, 960));
  EXPECT_EQ(ui.to_window({480, 960}), Vec2(270, 540));
}

TEST(NestedLayout, PresetsPlaceByMinimumSize) {
  // The margin counts from the edges a preset is tied to: bottom right gives 1080 - 10 - 100 =
  // 970. The plain centre has no such edge, and its margin of 10 leaves the position at 490,935.
  struct Case {
    Preset preset;
    float margin;
    const char* rect;
  } cases[] = {
      {Preset::TopLeft, 10, "10,10 100x50"},
      {Preset::BottomRight, 10, "970,1860 100x50"},
      {Preset::Center, 10, "490,935 100x50"},
      {Preset::CenterBottom, 0, "490,1870 100x50"},
      {Preset::TopWide, 14, "14,14 1052x50"},
      {Preset::BottomWide, 0, "0,1870 1080x50"},
      {Preset::LeftWide, 5, "5,5 100x1910"},
      {Preset::HCenterWide, 0, "0,935 1080x50"},
      {Preset::FullRect, 24, "24,24 1032x1872"},
  };
  for (const Case& c : cases) {
    UiRoot ui(tall_display());
    auto* box = ui.root().add(leaf({{100, 50}}));
    box->set_preset(c.preset, c.margin);
    ui.update_layout();
    // The preset's number is printed because the rectangles alone would not tell which case
    // failed.
    EXPECT_EQ(str(box->global_rect()), c.rect) << static_cast<int>(c.preset);
  }
}

// The panel starts at 200 + 20 wide and 40 + 10 + 20 high. Each change below happens deep inside
// it, and `other`, which sits outside, shows whether the pass stayed within the changed part.
TEST(MinSize, PropagatesUpwardAndOnlyDirtySubtreesRearrange) {
  UiRoot ui(tall_display());
  auto* panel = ui.root().add_new<MarginContainer>(Sides::all(10));
  panel->set_preset(Preset::Center);
  auto* col = panel->add_new<VBox>();
  col->set_separation(0);
  auto* header = col->add(leaf({{200, 40}}));
  auto* text = col->add_new<FlowBlock>(2000.0f);  // one line at 200 wide
  auto* other = ui.root().add_new<FlowBlock>(100.0f);
  other->set_offsets({0, 0, 100, 0});
  ui.update_layout();
  EXPECT_EQ(str(panel->global_rect()), "430,925 220x70");
  EXPECT_EQ(str(text->rect()), "0,40 200x10");
  const int other_before = other->arranges;

  // The text grows to four lines: column, margin and the centred panel follow.
  text->set_area(8000);
  // Asked before the pass, so the answer has to come from the new area: 200 wide inside the
  // margins gives 4 lines, and 40 + 40 + 20 = 100.
  EXPECT_EQ(panel->min_height_for(panel->min_size().x), 100);
  ui.update_layout();
  EXPECT_EQ(str(text->rect()), "0,40 200x40");
  EXPECT_EQ(str(panel->global_rect()), "430,910 220x100");
  EXPECT_EQ(other->arranges, other_before);

  // A wider header widens everything; the wrapped block then needs fewer lines.
  header->set_min_size({400, 40});
  // At 400 wide the area of 8000 fills two lines, so the panel becomes wider and lower: 420x80,
  // centred again at 330,920.
  ui.update_layout();
  EXPECT_EQ(str(text->rect()), "0,40 400x20");
  EXPECT_EQ(str(panel->global_rect()), "330,920 420x80");
  EXPECT_EQ(other->arranges, other_before);
}

// The handler on `b` changes `a` while notifications are being sent. That must neither alter the
// finished pass nor get lost.
TEST(MinSize, ResizedFiresAfterThePassOnlyForNewSizes) {
  UiRoot ui(tall_display());
  auto* col = ui.root().add_new<VBox>();
  auto* a = col->add(leaf({{10, 10}}));
  auto* b = col->add(leaf({{10, 10}}));
  int a_count = 0, b_count = 0;
  a->keep(a->resized.connect([&] { ++a_count; }));
  b->keep(b->resized.connect([&] {
    ++b_count;
    // Changing the tree from the notification waits for the next pass.
    a->set_min_size({10, 30});
  }));
  ui.update_layout();
  // Getting a first size counts as a new size, hence one call per child. The new minimum of `a` is
  // already stored here, but its rectangle is still the old one.
  EXPECT_EQ(a_count, 1);
  EXPECT_EQ(b_count, 1);
  EXPECT_EQ(str(a->rect()), "0,0 10x10");
  ui.update_layout();
  EXPECT_EQ(str(a->rect()), "0,0 10x30");
  EXPECT_EQ(a_count, 2);
  EXPECT_EQ(b_count, 1);  // moved, same size
  // 30 for the taller `a` plus the column's default separation of 4.
  EXPECT_EQ(str(b->rect()), "0,34 10x10");
}

// Two siblings share the name "ok", the first one hidden, so that the two kinds of lookup give
// different answers.
TEST(Tree, FindByPathAndNameAndDeferredDestruction) {
  UiRoot ui(tall_display());
  auto* panel = ui.root().add_new<Control>();
  panel->set_name("panel");
  auto* body = panel->add_new<VBox>();
  body->set_name("body");
  auto* hidden = body->add_new<Control>();
  hidden->set_name("ok");
  hidden->set_visible(false);
  auto* shown = body->add_new<Control>();
  shown->set_name("ok");
  EXPECT_EQ(ui.find("panel/body/ok"), hidden);  // paths name children, visible or not
  EXPECT_EQ(ui.find_named("ok"), shown);        // names find the first visible one
  EXPECT_EQ(ui.find("panel/missing"), nullptr);
  EXPECT_EQ(shown->path(), "root/panel/body/ok");

  // Cleared children leave the tree (and layout) at once and are destroyed at the end
  // of the frame; references to them read as null from then on.
  const Control::Ref ref = shown->ref();
  // Gives the column a size that it must lose again when cleared; otherwise the zero minimum below
  // would prove nothing.
  body->add_new<Control>()->set_min_size({10, 10});
  body->clear_children();
  EXPECT_EQ(body->child_count(), 0u);
  EXPECT_EQ(ui.find_named("ok"), nullptr);
  EXPECT_TRUE(ref);
  // `shown` may still be used here because its destruction waits for end_frame. After that call
  // the reference is the one thing left to ask.
  EXPECT_EQ(shown->root(), nullptr);
  ui.update_layout();
  EXPECT_EQ(body->min_size(), Vec2(0, 0));
  ui.end_frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(ui.pending_frees(), 0u);
}

TEST(Tree, LayersStaySortedByOrderWhateverComesBetween) {
  // One insertion into the root; steps run in the listed order.
  struct Step {
    const char* name;
    int order;
    bool plain;  // added to the root directly, not as a layer
  };
  // A new layer goes in front of the first child with a higher order, and equal orders keep their
  // order of insertion. A plain child counts as order 0 when layers are placed but is not sorted
  // itself: "mid" at 5 goes before "top" at 10, and "plain" stays last.
  struct Case {
    std::vector<Step> steps;
    std::vector<std::string> drawn;  // root children, back to front
  } cases[] = {
      {{{"a", 0, false}, {"b", 10, false}, {"c", 5, false}}, {"a", "c", "b"}},
      {{{"a", 5, false}, {"b", 5, false}, {"c", 0, false}}, {"c", "a", "b"}},
      {{{"top", 10, false}, {"plain", 0, true}, {"mid", 5, false}}, {"mid", "top", "plain"}},
      {{{"plain", 0, true}, {"under", -1, false}, {"same", 0, false}}, {"under", "plain", "same"}},
  };
  for (const Case& c : cases) {
    UiRoot ui(tall_display());
    for (const Step& s : c.steps) {
      auto control = std::make_unique<Control>();
      control->set_name(s.name);
      if (s.plain) {
        ui.root().add(std::move(control));
      } else {
        ui.add_layer(std::move(control), s.order);
      }
    }
    std::vector<std::string> drawn;
    for (const auto& child : ui.root().children()) drawn.push_back(child->name());
    EXPECT_EQ(drawn, c.drawn);
  }
}
