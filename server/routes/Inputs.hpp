#pragma once
// Request fields that several areas read the same way.

#include "server/api/Body.hpp"
#include "server/rules/Speedups.hpp"

namespace srv::inputs {

// "useZodazev" (default false) pays with the premium currency, else "itemId" (default
// "speedup_5m") names a speed-up in the bag.
inline Speedups::Choice speedup(Body& body) {
  Speedups::Choice c;
  c.item_id = body.opt_id("itemId").value_or(c.item_id);
  c.use_zodazev = body.flag("useZodazev", false);
  return c;
}

// A cell on a grid: "gridX" and "gridZ", with "rotation" in quarter turns.
struct Cell {
  int x = 0, z = 0, rotation = 0;
};

inline Cell cell(Body& body) {
  return {static_cast<int>(body.integer("gridX", -1000, 1000)), static_cast<int>(body.integer("gridZ", -1000, 1000)),
          static_cast<int>(body.opt_integer("rotation", 0, 0, 3))};
}

}  // namespace srv::inputs
