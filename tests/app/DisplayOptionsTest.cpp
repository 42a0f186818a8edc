/*
 * Turns a table of command lines into parsed display options and, for accepted rows, applies them
 * to a display description. Each row passes through an argv-style array and Args to the parser;
 * refused rows stop after the error check.
 */
#include "app/DisplayOptions.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(DisplayOptions, WindowSizesAndSafeAreasAreReadOrRefused) {
  struct Case {
    std::vector<std::string> args;
    int width, height;
    int top, bottom;  // -1: no simulated inset
    bool refused;
  };
  const Case cases[] = {
      {{}, 540, 960, -1, -1, false},
      {{"--window=1080x1920"}, 1080, 1920, -1, -1, false},
      {{"--window=1920x1080", "--safe-area=0,40"}, 1920, 1080, 0, 40, false},
      {{"--window=864x1920", "--safe-area=132,102"}, 864, 1920, 132, 102, false},
      {{"--window=1080"}, 0, 0, 0, 0, true},
      {{"--window=10x1920"}, 0, 0, 0, 0, true},
      {{"--window=1080x1920px"}, 0, 0, 0, 0, true},
      {{"--window=-5x100"}, 0, 0, 0, 0, true},
      {{"--safe-area=40"}, 0, 0, 0, 0, true},
      {{"--safe-area=40,-1"}, 0, 0, 0, 0, true},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv = {"quorvane"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::vector<const char*> raw;
    // The pointers refer into the strings of argv, so argv has to be complete before this loop:
    // growing it later could move them.
    for (const auto& a : argv) raw.push_back(a.c_str());
    const eng::Args args(static_cast<int>(raw.size()), raw.data());
    const auto parsed = app::parse_display_options(args);
    SCOPED_TRACE(c.args.empty() ? "defaults" : c.args[0]);
    EXPECT_EQ(!parsed.error.empty(), c.refused) << parsed.error;
    if (c.refused) continue;
    EXPECT_EQ(parsed.options.width, c.width);
    EXPECT_EQ(parsed.options.height, c.height);
    const eng::DisplayInfo shown = app::with_display_options({.width = c.width, .height = c.height}, parsed.options);
    // Zero counts as a simulated inset and -1 does not: "0,40" expects a mobile display with
    // insets 0 and 40, while -1,-1 expects a non-mobile one with both insets 0.
    EXPECT_EQ(shown.mobile, c.top >= 0);
    EXPECT_EQ(shown.safe_top, std::max(0, c.top));
    EXPECT_EQ(shown.safe_bottom, std::max(0, c.bottom));
  }
}
