// Laying out and recording 200 labelled cards per frame, and drawing them headless.

#include "engine/platform/Window.hpp"
#include "engine/render/CanvasRenderer.hpp"
#include "engine/render/FrameClear.hpp"
#include "engine/text/TextEngine.hpp"
#include "engine/ui/DrawList.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace eng;

// The ratio runs from 0 to 0.99; it sets the width of the capacity bar and the number in the
// capacity text.
struct Card {
  std::string title, level, state, description, capacity;
  float ratio;
};

// The data is the same on every run, so results can be compared. The number added to each title
// keeps all 200 titles distinct although only six names repeat.
std::vector<Card> make_cards() {
  const char* titles[] = {"Acil Servis", "Yoğun Bakım Ünitesi", "İlaç Deposu", "Araştırma Laboratuvarı",
                          "Ambulans Garajı", "Karantina Koğuşu"};
  std::vector<Card> cards;
  for (int i = 0; i < 200; ++i) {
    // Spreads the ratios without randomness: 37 shares no factor with 100, so the first 100 cards
    // take each value from 0 to 99 once. Card 3 gets 111 % 100 = 11, so 0.11.
    const float ratio = static_cast<float>((i * 37) % 100) / 100.f;
    cards.push_back({std::string(titles[i % 6]) + " " + std::to_string(i + 1), "Sv. " + std::to_string(1 + i % 20),
                     i % 5 ? "AKTİF" : "DOLU",
                     "Gelen hastaları karşılar; her seviye kabul kapasitesini ve ambulans hızını artırır.",
                     "Kapasite " + std::to_string(static_cast<int>(ratio * 100)) + "%", ratio});
  }
  return cards;
}

// A card as wide as in a phone's two columns (1,080 design units across).
constexpr float kCardWidth = 510, kCardPitch = 190;

// One frame: place the cards in `columns` columns, then record boxes and text.
void record_cards(const std::vector<Card>& cards, TextEngine& te, DrawList& list, std::size_t columns) {
  list.clear();
  const Color card_bg{0.106f, 0.161f, 0.255f, 0.92f}, subtle{0.247f, 0.369f, 0.518f, 0.55f};
  const Color teal{0.11f, 0.78f, 0.82f, 1}, gold{0.973f, 0.761f, 0.227f, 1}, text{0.945f, 0.969f, 0.992f, 1};
  const float col_w = kCardWidth;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const Card& c = cards[i];
    // Fills row by row: with two columns, card 5 falls in column 1 of row 2, at x = 20 + 530 = 550
    // and y = 20 + 380 = 400. The pitch of 190 leaves 14 units below a card 176 high.
    const Rect r{20 + static_cast<float>(i % columns) * (col_w + 20),
                 20 + static_cast<float>(i / columns) * kCardPitch, col_w, 176};
    list.add_box(r, BoxStyle::flat(card_bg, subtle, 14, 2).with_shadow({0, 0, 0, 0.42f}, 12, {0, 4}));
    const Rect portrait{r.x + 14, r.y + 14, 80, 80};
    list.add_box(portrait, BoxStyle::flat(teal.darkened(0.45f), teal, 14, 2));
    const auto letters = te.layout("DR", 28, portrait.w, false, TextAlign::Center);
    list.add_text({portrait.x, portrait.y + (portrait.h - letters->size.y) / 2}, letters, {1, 1, 1, 1});

    // The text column starts 108 units into the card and is 510 - 108 - 14 = 388 wide.
    const float tx = portrait.right() + 14, tw = r.right() - tx - 14;
    list.add_text({tx, r.y + 12}, te.layout(c.title, 24), text);
    // Measured first because the badge box is fitted to its text, with 10 units at each side, and
    // ends 14 units short of the card's right edge.
    const Vec2 badge = te.measure(c.level, 18);
    const Rect br{r.right() - badge.x - 34, r.y + 14, badge.x + 20, badge.y + 8};
    list.add_box(br, BoxStyle::flat({0.055f, 0.086f, 0.145f, 0.94f}, gold, 10, 1));
    list.add_text({br.x + 10, br.y + 4}, te.layout(c.level, 18), gold);
    list.add_text({tx, r.y + 48}, te.layout(c.description, 18, tw, true), {0.682f, 0.773f, 0.875f, 1});
    const Rect bar{tx, r.y + 122, tw, 16};
    list.add_box(bar, BoxStyle::flat({0.04f, 0.06f, 0.1f, 0.92f}, subtle, 8, 1));
    // The fill lies over the track just recorded; a ratio of 0.11 gives 388 * 0.11, about 43
    // units.
    list.add_box({bar.x, bar.y, bar.w * c.ratio, bar.h}, BoxStyle::flat(teal, {}, 8, 0));
    list.add_text({tx, r.y + 144}, te.layout(c.capacity, 15), {0.478f, 0.576f, 0.69f, 1});
  }
}

void BM_CardsDrawList200(benchmark::State& state) {
  TextEngine te;
  DrawList list;
  const auto cards = make_cards();
  record_cards(cards, te, list, 2);  // the first frame shapes every text once
  // Taken after the warm-up, so the counter below holds only shaping done in the timed frames,
  // averaged over them.
  const auto shaped_before = te.stats().paragraphs_shaped;
  for (auto _ : state) {
    record_cards(cards, te, list, 2);
    benchmark::DoNotOptimize(list.commands().data());
  }
  state.counters["commands"] = static_cast<double>(list.commands().size());
  state.counters["shaped_per_frame"] = benchmark::Counter(
      static_cast<double>(te.stats().paragraphs_shaped - shaped_before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CardsDrawList200)->Unit(benchmark::kMicrosecond);

// All 200 cards drawn and seen: eight columns of 25 at a phone's scale (half a pixel per
// design unit), on a target large enough to hold them.
void BM_CanvasRenderCards200(benchmark::State& state) {
  constexpr std::size_t kColumns = 8, kRows = 25;
  constexpr float kScale = 0.5f;
  // (20 + 8 * 530) * 0.5 gives 2130 pixels, and the height (20 + 25 * 190) * 0.5 gives 2385.
  const int width = static_cast<int>((20 + kColumns * (kCardWidth + 20)) * kScale);
  const int height = static_cast<int>((20 + kRows * kCardPitch) * kScale);
  WindowSettings ws;
  ws.headless = true;
  ws.width = width;
  ws.height = height;
  std::string error;
  auto win = Window::create(ws, &error);
  // Declared after the window so that it is destroyed first, while the window still exists.
  CanvasRenderer canvas;
  if (!win || !canvas.init(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  TextEngine te;
  DrawList list;
  const auto cards = make_cards();
  const CanvasTarget target{width, height, kScale, {0, 0}};
  for (auto _ : state) {
    record_cards(cards, te, list, kColumns);
    clear_frame({width, height, 0}, {0, 0, 0, 1});
    canvas.render(list, te, target);
    // Inside the timed loop, so the GPU's drawing counts and not just the handing over of
    // commands.
    wait_for_gpu();
  }
  state.counters["draw_calls"] = canvas.stats().draw_calls;
  state.counters["quads"] = canvas.stats().quads;
  state.counters["texture_binds"] = canvas.stats().texture_binds;
  state.counters["pixels"] = static_cast<double>(width) * height;
}
BENCHMARK(BM_CanvasRenderCards200)->Unit(benchmark::kMillisecond);

}  // namespace
