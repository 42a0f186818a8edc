// Without a display a swap alone does not make the driver draw, so unfinished frames
// would pile up; each headless frame must be finished in its own frame, keeping memory
// flat however long a headless run lasts.

#include "engine/render/CanvasRenderer.hpp"
#include "engine/render/FrameClear.hpp"
#include "engine/text/TextEngine.hpp"
#include "engine/ui/DrawList.hpp"
#include "tests/support/HeadlessGl.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// The process's peak resident memory so far, in kB.
long peak_resident_kb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

TEST(HeadlessFrames, PeakMemoryStaysFlatOverThousandsOfFrames) {
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer holds freed memory back (its quarantine, up to 256 MB), so resident
  // memory grows whatever the driver does; the Release suite measures it.
  GTEST_SKIP() << "resident memory is not the program's own under AddressSanitizer";
#endif
  auto win = testing_support::make_headless_window(160, 284);
  ASSERT_TRUE(win);
  eng::CanvasRenderer canvas;
  std::string error;
  ASSERT_TRUE(canvas.init(&error)) << error;
  eng::TextEngine text;
  eng::DrawList list;
  const auto label = text.layout("Kuyruk 0:00", 28);
  const auto target = eng::CanvasTarget::fit_height(160, 284);
  auto frame = [&](int i) {
    list.clear();
    for (int b = 0; b < 40; ++b) {
      const float x = static_cast<float>((b * 37 + i) % 900);
      list.add_box({x, static_cast<float>(b * 45), 140, 40},
                   eng::BoxStyle::flat({0.2f, 0.4f, 0.8f, 0.9f}, {1, 1, 1, 1}, 12, 2));
    }
    list.add_text({40, 900}, label, {1, 1, 1, 1});
    eng::clear_frame({160, 284, 0}, {0, 0, 0, 1});
    canvas.render(list, text, target);
    win->swap_buffers();
  };
  for (int i = 0; i < 100; ++i) frame(i);
  const long after_hundred = peak_resident_kb();
  ASSERT_GT(after_hundred, 0);
  for (int i = 100; i < 3000; ++i) frame(i);
  const long after_all = peak_resident_kb();
  RecordProperty("peak_kb_after_100_frames", static_cast<int>(after_hundred));
  RecordProperty("peak_kb_after_3000_frames", static_cast<int>(after_all));
  EXPECT_LE(after_all, after_hundred + after_hundred / 20 + 4096);
}

}  // namespace
