/*
 * Checks which commands a draw list records and with what values. Pushes and pops change the
 * current opacity and clip, and each add call either records a command under that state or drops
 * it. Opacity is folded into the colours of the boxes, while each change of the clip is recorded
 * as a command of its own. The tests read the commands by index with std::get, which throws if a
 * command is of another kind, so the order matters as much as the values. The image cases also
 * call fit_image directly.
 */
#include "engine/ui/DrawList.hpp"

#include <gtest/gtest.h>

using namespace eng;

TEST(DrawList, OpacityMultipliesDownTheTreeAndClipsNest) {
  DrawList list;
  const Color red{1, 0, 0, 1};
  list.push_opacity(0.5f);
  list.push_clip({0, 0, 100, 100});
  list.push_opacity(0.5f);
  list.push_clip({50, 50, 100, 100});
  list.add_rect({60, 60, 10, 10}, red);
  list.add_rect({0, 0, 10, 10}, red);  // wholly outside the inner clip: dropped
  list.pop_clip();
  list.pop_opacity();
  // Only the outer opacity is left here, so background and border are both recorded with alpha
  // 0.5. The first rect got 0.5 * 0.5 = 0.25.
  list.add_box({0, 0, 10, 10}, BoxStyle::flat(red, {0, 0, 1, 1}, 4, 2));
  list.pop_clip();
  list.pop_clip();  // one pop too many is ignored
  list.pop_opacity();
  list.add_rect({0, 0, 10, 10}, red);

  const auto& cmds = list.commands();
  // The seven are two clips, a box, the outer clip restored, a box, the clip switched off and a
  // box. Opacity changes, the dropped rect and the surplus pop record nothing.
  ASSERT_EQ(cmds.size(), 7u);
  EXPECT_EQ(std::get<DrawClip>(cmds[0]).rect, (Rect{0, 0, 100, 100}));
  // The inner clip is cut to the outer one: 50 to 150 on each axis becomes 50 to 100.
  EXPECT_EQ(std::get<DrawClip>(cmds[1]).rect, (Rect{50, 50, 50, 50}));
  EXPECT_FLOAT_EQ(std::get<DrawBox>(cmds[2]).style.background.a, 0.25f);
  EXPECT_EQ(std::get<DrawClip>(cmds[3]).rect, (Rect{0, 0, 100, 100}));
  EXPECT_FLOAT_EQ(std::get<DrawBox>(cmds[4]).style.background.a, 0.5f);
  EXPECT_FLOAT_EQ(std::get<DrawBox>(cmds[4]).style.border.a, 0.5f);
  EXPECT_FALSE(std::get<DrawClip>(cmds[5]).enabled);
  EXPECT_FLOAT_EQ(std::get<DrawBox>(cmds[6]).style.background.a, 1.f);
  EXPECT_EQ(list.draw_count(), 3u);

  // clear also resets the current opacity and clip, so a reused list starts like a new one.
  list.clear();
  EXPECT_TRUE(list.commands().empty());
  EXPECT_FLOAT_EQ(list.opacity(), 1.f);
  EXPECT_FALSE(list.clip());
}

TEST(DrawList, SkipsWhatCannotShow) {
  DrawList list;
  list.add_box({0, 0, 10, 10}, BoxStyle{});                   // nothing visible in the style
  list.add_rect({0, 0, 0, 10}, {1, 1, 1, 1});                 // no area
  list.add_image({0, 0, 10, 10}, nullptr);                    // no image
  list.add_text({0, 0}, nullptr, {1, 1, 1, 1});               // no text
  list.push_opacity(0);
  list.add_rect({0, 0, 10, 10}, {1, 1, 1, 1});                // fully transparent
  // Without this pop the shadow case below would be dropped as transparent too.
  list.pop_opacity();
  BoxStyle shadow_only = BoxStyle::flat({0, 0, 0, 0}).with_shadow({0, 0, 0, 0.4f}, 12, {0, 4});
  list.push_clip({0, 0, 100, 100});
  // The box starts 5 units right of the clip, so testing its own rect alone would drop it.
  list.add_box({105, 0, 10, 10}, shadow_only);                // its shadow reaches into the clip
  EXPECT_EQ(list.draw_count(), 1u);
}

// dest is the part of rect that gets covered, and shown is the part of source drawn there.
struct FitCase {
  ImageFit fit;
  Rect rect, source, dest, shown;
};

TEST(DrawList, FitsImagesByStretchingCoveringOrContaining) {
  // Cover takes the larger scale: 100x50 from 200x200 gives max(0.5, 0.25), so a 200x100 strip is
  // shown, centred at y 50. Contain takes the smaller, 0.25, and a 50x50 image is centred at x 25.
  // In the last case source has an offset, which shown has to keep.
  const FitCase cases[] = {
      {ImageFit::Stretch, {0, 0, 100, 50}, {0, 0, 200, 200}, {0, 0, 100, 50}, {0, 0, 200, 200}},
      {ImageFit::Cover, {0, 0, 100, 50}, {0, 0, 200, 200}, {0, 0, 100, 50}, {0, 50, 200, 100}},
      {ImageFit::Cover, {10, 10, 50, 100}, {0, 0, 200, 100}, {10, 10, 50, 100}, {75, 0, 50, 100}},
      {ImageFit::Contain, {0, 0, 100, 50}, {0, 0, 200, 200}, {25, 0, 50, 50}, {0, 0, 200, 200}},
      {ImageFit::Contain, {0, 0, 100, 100}, {20, 0, 40, 20}, {0, 25, 100, 50}, {20, 0, 40, 20}},
  };
  for (const auto& c : cases) {
    Rect dest, shown;
    fit_image(c.rect, c.source, c.fit, dest, shown);
    EXPECT_EQ(dest, c.dest) << static_cast<int>(c.fit);
    EXPECT_EQ(shown, c.shown) << static_cast<int>(c.fit);
  }
  auto img = std::make_shared<Image>();
  img->width = 4;
  img->height = 2;
  // 4 * 2 pixels of four bytes each.
  img->rgba.assign(32, 255);
  DrawList list;
  // After clamping, the crop is 2x2 and as square as the target, so Cover trims nothing more.
  list.add_image({0, 0, 8, 8}, img, ImageFit::Cover, {1, 1, 1, 1}, Rect{2, 0, 8, 8});  // crop clamps to the image
  const auto& cmd = std::get<DrawImage>(list.commands().at(0));
  EXPECT_EQ(cmd.source, (Rect{2, 0, 2, 2}));
}

TEST(DrawList, RoundedClipsKeepTheInnermostShape) {
  DrawList list;
  const Corners round = Corners::all(10);
  list.push_clip({0, 0, 100, 100}, round);
  // rect shrinks to the overlap {50, 0, 50, 40}, but shape stays {0, 0, 100, 100}: the corners
  // belong to the outer rectangle and must not move to the cut one.
  list.push_clip({50, 0, 100, 40});                       // a plain clip inside keeps the corners
  list.push_clip({60, 10, 20, 20}, Corners::all(4));     // a rounded one inside replaces them
  list.pop_clip();
  list.pop_clip();
  list.pop_clip();
  // Three pushes and three pops give six commands. A pop records the clip below it again, with its
  // shape and corners, and the last pop records a disabled one.
  const struct {
    Rect rect;
    Rect shape;
    Corners radius;
    bool enabled;
  } expected[] = {
      {{0, 0, 100, 100}, {0, 0, 100, 100}, round, true},
      {{50, 0, 50, 40}, {0, 0, 100, 100}, round, true},
      {{60, 10, 20, 20}, {60, 10, 20, 20}, Corners::all(4), true},
      {{50, 0, 50, 40}, {0, 0, 100, 100}, round, true},
      {{0, 0, 100, 100}, {0, 0, 100, 100}, round, true},
      {{}, {}, {}, false},
  };
  ASSERT_EQ(list.commands().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const auto& c = std::get<DrawClip>(list.commands()[i]);
    EXPECT_EQ(c.rect, expected[i].rect) << i;
    EXPECT_EQ(c.enabled, expected[i].enabled) << i;
    // Shape and corners are not compared for a disabled clip.
    if (!c.enabled) continue;
    EXPECT_EQ(c.shape, expected[i].shape) << i;
    EXPECT_EQ(c.radius, expected[i].radius) << i;
  }
}
