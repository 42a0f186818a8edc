#pragma once
// A decoded picture: tightly packed 8-bit RGBA rows, top row first.

#include <cstdint>
#include <vector>

namespace eng {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  bool empty() const { return width <= 0 || height <= 0; }
  const std::uint8_t* pixel(int x, int y) const {
    return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
  }
};

}  // namespace eng
