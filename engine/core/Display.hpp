#pragma once
// What the interface may ask of the display: size, safe-area insets, kind of device.

namespace eng {

struct DisplayInfo {
  int width = 540;   // window size in pixels
  int height = 960;
  int safe_top = 0;  // safe-area insets in pixels from each edge
  int safe_bottom = 0;
  int safe_left = 0;
  int safe_right = 0;
  bool mobile = false;
};

}  // namespace eng
