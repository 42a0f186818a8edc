#pragma once
// The screen the game runs on, as the command line may change it: "--window=WxH" for
// another size and aspect ratio (a tablet, a 20:9 phone, a landscape desktop), and
// "--safe-area=TOP,BOTTOM" for a phone's insets in pixels (a notch, a home bar), so that
// such layouts can be checked headless. The insets also make the display a phone's.

#include "engine/core/Args.hpp"
#include "engine/core/Display.hpp"

#include <optional>
#include <string>

namespace app {

struct DisplayOptions {
  int width = 540;
  int height = 960;
  std::optional<int> safe_top;
  std::optional<int> safe_bottom;
};

// The options, or an error text naming the option that cannot be read.
struct ParsedDisplayOptions {
  DisplayOptions options;
  std::string error;
};
ParsedDisplayOptions parse_display_options(const eng::Args& args);

// The display as the window reports it, with the simulated insets in place.
eng::DisplayInfo with_display_options(eng::DisplayInfo display, const DisplayOptions& options);

}  // namespace app
