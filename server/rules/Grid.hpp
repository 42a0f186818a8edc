#pragma once
// Footprints on a grid: a rectangle of cells from its corner, its width and depth swapped
// for odd quarter turns.

#include "engine/core/Json.hpp"

namespace srv {

struct Footprint {
  int x = 0;
  int y = 0;
  int w = 1;
  int h = 1;

  static Footprint rotated(int x, int y, int w, int h, int rotation) {
    if (rotation % 2 != 0) return {x, y, h, w};
    return {x, y, w, h};
  }
  // A catalog record's footprint: its "size" [width, depth], 1 x 1 when it has none.
  static Footprint of(const eng::Json& def, int x, int y, int rotation) {
    const auto* size = eng::js::find_array(def, "size");
    if (!size || size->size() < 2) return rotated(x, y, 1, 1, rotation);
    return rotated(x, y, static_cast<int>(eng::js::to_int((*size)[0], 1)),
                   static_cast<int>(eng::js::to_int((*size)[1], 1)), rotation);
  }
  bool overlaps(const Footprint& o) const {
    return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
  bool within(int min_x, int min_y, int max_x, int max_y) const {
    return x >= min_x && y >= min_y && x + w - 1 <= max_x && y + h - 1 <= max_y;
  }
};

}  // namespace srv
