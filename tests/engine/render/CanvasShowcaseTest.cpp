// A showcase screen of what the canvas draws, written to <temp>/shots/canvas_showcase.png
// to be looked at: boxes, badges, pills, text at every interface size, emoji, an
// outlined label, an image and a clipped list.

#include "engine/render/CanvasRenderer.hpp"
#include "engine/text/TextEngine.hpp"
#include "tests/support/SamplePalette.hpp"
#include "tests/support/UiShot.hpp"

#include <gtest/gtest.h>

#include <cstdio>

using namespace eng;

namespace {

using namespace testing_support::sample_palette;

// Turns interface pieces into boxes and text appended to the caller's list. It keeps references,
// so the text engine and the list must outlive it. All its text goes through label, which is how
// missing glyphs get counted.
class Showcase {
 public:
  Showcase(TextEngine& te, DrawList& list) : te_(te), list_(list) {}

  // A label vertically centred in `r`, aligned horizontally inside it.
  float label(const Rect& r, std::string_view text, float size, Color color, TextAlign align = TextAlign::Left,
              bool wrap = false) {
    // The rectangle's width is the limit for wrapping and the span for alignment. Height is no
    // limit: taller text spreads evenly above and below the rectangle. The laid-out height is
    // returned so that callers can stack lines.
    auto laid = te_.layout(text, size, r.w, wrap, align);
    missing += laid->missing_glyphs;
    list_.add_text({r.x, r.y + (r.h - laid->size.y) * 0.5f}, laid, color);
    return laid->size.y;
  }
  // Width of a badge or pill sized to its text.
  Rect sized(float x, float y, std::string_view text, float size, Sides margins) {
    // The margins are added around the measured text, so a badge is 20 wider and 8 taller than its
    // text.
    const Vec2 m = te_.measure(text, size);
    return {x, y, m.x + margins.left + margins.right, m.y + margins.top + margins.bottom};
  }
  // Returns the right edge, from which the caller places the next badge. A fully transparent
  // border colour also sets the border width to 0.
  float badge(float x, float y, std::string_view text, Color bg, Color border, Color fg, float size = 18) {
    const Sides margins = Sides::symmetric(10, 4);
    const Rect r = sized(x, y, text, size, margins);
    list_.add_box(r, BoxStyle::flat(bg, border, 10, border.a > 0 ? 1 : 0, margins));
    label(r, text, size, fg, TextAlign::Center);
    return r.right();
  }
  float pill(float x, float y, std::string_view text, Color fg, float size = 22) {
    const Sides margins = Sides::symmetric(16, 6);
    const Rect r = sized(x, y, text, size, margins);
    // The radius is far beyond half the pill's height and relies on the box drawing to limit it to
    // round ends.
    list_.add_box(r, BoxStyle::flat(kCard, kBorderTeal, 999, 2, margins));
    label(r, text, size, fg, TextAlign::Center);
    return r.right();
  }
  void button(const Rect& r, std::string_view text, Color bg, Color border, Color fg) {
    list_.add_box(r, BoxStyle::flat(bg, border, 12, 2, Sides::symmetric(14, 10)));
    label(r, text, 22, fg, TextAlign::Center);
  }
  // The fill is a second box over the track, so it must be added after it. A ratio of 0.35 on a
  // track 666 wide fills about 233; the ratio is not clamped, so it should stay within 0 to 1.
  void progress(const Rect& r, float ratio, Color fill) {
    list_.add_box(r, BoxStyle::flat({0.04f, 0.06f, 0.1f, 0.92f}, {0.25f, 0.36f, 0.5f, 0.45f}, 8, 1));
    list_.add_box({r.x, r.y, r.w * ratio, r.h}, BoxStyle::flat(fill, {0, 0, 0, 0}, 8, 0));
  }

  // Summed over all label calls; the test requires it to stay 0.
  int missing = 0;

 private:
  TextEngine& te_;
  DrawList& list_;
};

// Makes an opaque RGBA picture: a vertical gradient with a disc in the middle whose radius is a
// fifth of the height, 60 for 300 rows.
std::shared_ptr<Image> sunset(int w, int h) {
  auto img = std::make_shared<Image>();
  img->width = w;
  img->height = h;
  img->rgba.resize(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &img->rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      // t stays below 1, so the gradient's largest value stays under 240 and fits a byte.
      const float t = static_cast<float>(y) / static_cast<float>(h);
      const bool sun = (x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2) < (h / 5) * (h / 5);
      p[0] = static_cast<std::uint8_t>(sun ? 255 : 40 + 200 * t);
      p[1] = static_cast<std::uint8_t>(sun ? 220 : 60 + 80 * t);
      p[2] = static_cast<std::uint8_t>(sun ? 120 : 140 - 60 * t);
      p[3] = 255;
    }
  return img;
}

// Items are painted in the order they are added, so backgrounds go before their contents.
// Coordinates assume a height of 1920, and only the width varies.
void build_showcase(Showcase& s, DrawList& list, TextEngine& te, float width) {
  list.add_rect({0, 0, width, 1920}, {0.03f, 0.045f, 0.08f, 1});

  // Top bar with resource pills.
  BoxStyle bar = BoxStyle::flat(kNavy);
  bar.border = kBorderTeal;
  bar.border_width.bottom = 2;
  list.add_box({0, 0, width, 150}, bar);
  s.label({24, 16, 600, 56}, "Dr. Selin Yıldız  ·  Sv. 12", 30, kText);
  float x = 24;
  // The first std::pair fixes the element type as const char* and Color, and the braced entries
  // convert to it. Each pill returns its right edge, so adding 12 leaves a gap of 12 before the
  // next.
  for (auto [text, color] : {std::pair{"₺ 15.0K", kGold}, {"✚ 5.00K", kGreen}, {"⚡ 1.20K", kCyan},
                             {"◈ 820", kPurple}, {"★ 150", kOrange}})
    x = s.pill(x, 84, text, color) + 12;

  // A panel with a shadow, a title, cards and buttons.
  const Rect panel{24, 180, width - 48, 700};
  list.add_box(panel, BoxStyle::flat(kPanel, kBorderSubtle, 16, 2).with_shadow({0, 0, 0, 0.42f}, 12, {0, 4}));
  BoxStyle header = BoxStyle::flat(kTeal.with_alpha(0.16f));
  // Two corners repeat the panel's radius of 16, so the header does not stick out of the panel's
  // rounded corners; the square ones meet its body.
  header.corner_radius = {16, 16, 0, 0};
  header.border = kTeal;
  header.border_width.bottom = 3;
  list.add_box({panel.x, panel.y, panel.w, 86}, header);
  s.label({panel.x + 24, panel.y, 700, 86}, "🏥 Binalar ve Odalar", 36, kText);
  list.add_box({panel.right() - 74, panel.y + 18, 50, 50}, BoxStyle::flat(kCardAlt, kBorderSubtle, 12, 2));
  s.label({panel.right() - 74, panel.y + 18, 50, 50}, "✕", 26, kTextSecondary, TextAlign::Center);

  const char* names[] = {"Acil Servis", "Yoğun Bakım Ünitesi", "İlaç Deposu"};
  const char* descriptions[] = {
      "Gelen hastaları karşılar; her seviye kabul kapasitesini ve ambulans hızını artırır.",
      "Ağır vakaları iyileştirir. Yükseltme sırasında yatak sayısı değişmez.",
      "Üretilen ilaçları saklar; dolunca üretim durur, toplamayı unutmayın.",
  };
  const float ratios[] = {0.72f, 0.35f, 1.0f};
  // Cards are 180 high at a step of 196, which leaves 16 between them; the third ends at 858,
  // inside the panel that ends at 880. The last card has ratio 1 and shows the full state: red bar
  // and badge, green button.
  for (int i = 0; i < 3; ++i) {
    const Rect card{panel.x + 20, panel.y + 106 + static_cast<float>(i) * 196.f, panel.w - 40, 180};
    list.add_box(card, BoxStyle::flat(kCard, kBorderSubtle, 14, 2, Sides::symmetric(14, 12)));
    // Lettered portrait placeholder.
    const Rect portrait{card.x + 14, card.y + 14, 96, 96};
    list.add_box(portrait, BoxStyle::flat(kTeal.darkened(0.45f), kTeal, 14, 2));
    s.label(portrait, i == 0 ? "DR" : i == 1 ? "YB" : "İD", 34, {1, 1, 1, 1}, TextAlign::Center);
    const float tx = portrait.right() + 16;
    s.label({tx, card.y + 12, 500, 36}, names[i], 26, kText);
    // The level badge starts at a fixed distance from the card's right edge, and the status badge
    // follows its measured end, so a longer level moves both apart correctly.
    float bx = s.badge(card.right() - 190, card.y + 16, "Sv. " + std::to_string(3 + i * 4), kNavy, kBorderGold,
                       kGold);
    s.badge(bx + 8, card.y + 16, i == 2 ? "DOLU" : "AKTİF", (i == 2 ? kRed : kGreen).with_alpha(0.22f),
            {0, 0, 0, 0}, i == 2 ? kRed : kGreen, 16);
    // The 200 kept free on the right hold the button, which begins 176 from the edge, leaving a
    // gap of 24. Wrapping is on because the descriptions are longer than one line.
    s.label({tx, card.y + 50, card.right() - tx - 200, 64}, descriptions[i], 19, kTextSecondary, TextAlign::Left,
            true);
    s.progress({tx, card.y + 128, card.right() - tx - 200, 20}, ratios[i], i == 2 ? kRed : kTeal);
    s.label({tx, card.y + 150, 300, 24}, "Kapasite " + std::to_string(static_cast<int>(ratios[i] * 100)) + "%", 16,
            kTextMuted);
    s.button({card.right() - 176, card.y + 110, 160, 56}, i == 2 ? "Ödülü Al" : "Yükselt",
             i == 2 ? kGreen.darkened(0.35f) : kCard, i == 2 ? kGreen : kBorderTeal, kText);
  }

  // Type sizes, Turkish and English.
  float y = 910;
  for (float size : {11.f, 14.f, 16.f, 18.f, 22.f, 26.f, 32.f, 44.f, 52.f}) {
    char line[160];
    // The sample gets shorter as the size grows, since these lines do not wrap: 32 uses the long
    // text, 44 the middle one and 52 the shortest. %g prints 11 without decimals.
    std::snprintf(line, sizeof line, size < 40 ? "%g  İstihdam Bileti · Ödülü Al · Claim Reward"
                                               : size < 50 ? "%g  Hire Ticket · Ödülü Al" : "%g  Güç Kalkanı",
                  static_cast<double>(size));
    // Advancing by the returned height keeps lines of different sizes from overlapping, with 4
    // between them.
    y += s.label({24, y, width - 48, te.line_height(size)}, line, size, size < 20 ? kTextSecondary : kText) + 4;
  }

  // Rarity and state badges, the emoji set.
  x = 24;
  x = s.badge(x, y + 10, "SSR", kGold.with_alpha(0.18f), kGold, kGold) + 10;
  x = s.badge(x, y + 10, "SR", kPurple.with_alpha(0.18f), kPurple, kPurple) + 10;
  x = s.badge(x, y + 10, "R", kTeal.with_alpha(0.18f), kTeal, kTeal) + 10;
  x = s.badge(x, y + 10, "⚠ Kod Mavi", kRed, {0, 0, 0, 0}, {1, 1, 1, 1}) + 10;
  s.badge(x, y + 10, "Risk 3", kOrange.with_alpha(0.2f), kOrange, kOrange);
  y += 64;
  // A symbol that no font covers adds to the missing count and fails the test.
  s.label({24, y, width - 48, 120}, "🎁 🏆 🛒 🎒 🏗 🚑 🚨 🏥 🌐 🤝 ✉ 🔊 🔇 📦 ⏩ ⏱ 🎟 🛡 👑 ☣ 🩺 ⊞ ⚑", 40, kText,
          TextAlign::Left, true);
  y += 130;

  // An outlined 3D-style label over a bright picture, beside a clipped list.
  const Rect photo{24, y, 500, 220};
  // Two units larger than the photo on each side and drawn before it, so only a thin frame remains
  // visible.
  list.add_box({photo.x - 2, photo.y - 2, photo.w + 4, photo.h + 4}, BoxStyle::flat(kBorderTeal, {0, 0, 0, 0}, 2));
  list.push_clip(photo);
  // Covering 500 by 220 with a square picture takes a scale of 5/3, making it 500 high, of which
  // 220 can show.
  list.add_image(photo, sunset(300, 300), ImageFit::Cover);
  // Laid out directly because label has no outline parameter. The layout width equals the photo's,
  // so drawing at photo.x centres the sign.
  auto sign = te.layout("ACİL SERVİS", 44, photo.w, false, TextAlign::Center);
  list.add_text({photo.x, photo.y + 80}, sign, {1, 1, 1, 1}, 5, {0.05f, 0.08f, 0.14f, 0.92f});
  list.pop_clip();

  const Rect scroll{560, y, width - 584, 220};
  list.add_box(scroll, BoxStyle::flat(kCardAlt, kBorderSubtle, 14, 2));
  // Inset by the border width of 2, so the rows cannot paint over the list's border.
  list.push_clip({scroll.x + 2, scroll.y + 2, scroll.w - 4, scroll.h - 4});
  const char* rows[] = {"Ayşe Kaya — 12.450 güç", "Mehmet Öztürk — 11.020 güç", "Zeynep Çelik — 9.870 güç",
                        "İbrahim Şahin — 8.300 güç", "Gülşen Doğan — 7.100 güç"};
  for (int i = 0; i < 5; ++i) {
    // The -20 imitates a scrolled list: rows start at -8, 46, 100, 154 and 208 from its top. With
    // the clip running from 2 to 218, the first and last rows are cut.
    const Rect row{scroll.x + 12, scroll.y + 12 + static_cast<float>(i) * 54.f - 20, scroll.w - 24, 46};
    list.add_box(row, BoxStyle::flat(i % 2 ? kCard : kNavy, {0, 0, 0, 0}, 8));
    s.label({row.x + 14, row.y, row.w - 28, row.h}, std::to_string(i + 1) + ".  " + rows[i], 20, kText);
  }
  list.pop_clip();
  // Pushed after the clip is popped, since the note lies at 230, below the list's height of 220,
  // and would be cut away. Each push needs its pop, or the setting would reach later items.
  list.push_opacity(0.5f);
  s.label({560, y + 230, width - 584, 30}, "Yarı saydam not (opaklık 0.5)", 20, kText, TextAlign::Right);
  list.pop_opacity();
}

}  // namespace

struct ShowcaseSize {
  int w, h;
  const char* file;
};

TEST(CanvasShowcase, RendersTheShowcaseScreen) {
  // Both sizes have the ratio 9 to 16, so the layout keeps its proportions at two resolutions.
  const ShowcaseSize sizes[] = {{720, 1280, "canvas_showcase.png"}, {1080, 1920, "canvas_showcase_full.png"}};
  for (const auto& size : sizes) {
    testing_support::UiShot gl(size.w, size.h);
    ASSERT_TRUE(gl.ok());
    // A new engine and list for each size, so glyphs and items from the first picture do not carry
    // over.
    TextEngine te;
    DrawList list;
    Showcase s(te, list);
    const CanvasTarget target = CanvasTarget::fit_height(size.w, size.h);
    build_showcase(s, list, te, target.design_width());
    EXPECT_EQ(s.missing, 0);

    const Image shot = gl.shoot(list, te, {0, 0, 0, 1});
    testing_support::UiShot::save(shot, size.file);
    // Boxes ride along with text; only the picture and the clips split the batches.
    EXPECT_LE(gl.canvas().stats().draw_calls, 10);
    // Guards the limit above: a nearly empty picture would also need few draw calls.
    EXPECT_GT(gl.canvas().stats().quads, 500);
  }
}
