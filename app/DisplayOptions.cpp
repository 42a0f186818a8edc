/*
 * Reads the window size and safe-area insets from the command line, stopping at the first option
 * it cannot read, and lays the insets over what the window reports.
 */
#include "app/DisplayOptions.hpp"

#include <charconv>
#include <string_view>

namespace app {

namespace {

// A whole number from `lo` to `hi`, the whole text and nothing else.
std::optional<int> whole(std::string_view text, int lo, int hi) {
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Leftovers are refused, so "540px" fails at the p; empty or overflowing text sets ec.
  if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return std::nullopt;
  return v;
}

constexpr int MAX_SIDE = 8192;

}  // namespace

ParsedDisplayOptions parse_display_options(const eng::Args& args) {
  ParsedDisplayOptions out;
  if (auto window = args.value("window")) {
    const auto x = window->find('x');
    // "1080x1920" splits at index 4 into 1080 and 1920. Without an x both sides stay empty and the
    // error below covers it; sides under 64 or over 8192 fail too.
    const auto w = x == std::string::npos ? std::nullopt : whole(std::string_view(*window).substr(0, x), 64, MAX_SIDE);
    const auto h = x == std::string::npos ? std::nullopt : whole(std::string_view(*window).substr(x + 1), 64, MAX_SIDE);
    if (!w || !h) {
      out.error = "--window needs WIDTHxHEIGHT in pixels, for example --window=1080x1920";
      return out;
    }
    out.options.width = *w;
    out.options.height = *h;
  }
  if (auto area = args.value("safe-area")) {
    const auto comma = area->find(',');
    const auto top = comma == std::string::npos ? std::nullopt : whole(std::string_view(*area).substr(0, comma), 0, MAX_SIDE);
    const auto bottom =
        comma == std::string::npos ? std::nullopt : whole(std::string_view(*area).substr(comma + 1), 0, MAX_SIDE);
    if (!top || !bottom) {
      out.error = "--safe-area needs TOP,BOTTOM in pixels, for example --safe-area=132,102";
      return out;
    }
    out.options.safe_top = *top;
    out.options.safe_bottom = *bottom;
  }
  return out;
}

eng::DisplayInfo with_display_options(eng::DisplayInfo display, const DisplayOptions& options) {
  // Tests whether the insets were given, not their values: --safe-area=0,0 still makes the display
  // mobile, with no insets.
  if (options.safe_top || options.safe_bottom) {
    display.safe_top = options.safe_top.value_or(0);
    display.safe_bottom = options.safe_bottom.value_or(0);
    display.mobile = true;
  }
  return display;
}

}  // namespace app
