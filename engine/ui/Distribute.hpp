#pragma once
// Shares a length among slots along one axis: every slot gets at least its minimum; the
// free space goes to the expanding slots in proportion to their ratios, and a slot whose
// share would fall below its minimum keeps the minimum instead.
//
// When the minimums do not fit, a squeezing share (rows across) takes the shortfall from
// the expanding slots first, in proportion to their minimums, then from the others;
// otherwise (columns downward) every slot keeps its minimum and the slots overflow.

#include <vector>

namespace eng::ui {

struct Slot {
  float min = 0;
  bool expand = false;
  float ratio = 1;
};

// Sizes of the slots for `length` (separators already taken out). Returns the space left
// unused when nothing expands (0 otherwise, or when the minimums do not fit).
float distribute(const std::vector<Slot>& slots, float length, std::vector<float>& sizes, bool squeeze = false);
// The same with the caller's working array, so that a layout run in every frame allocates
// nothing once its arrays have grown.
float distribute(const std::vector<Slot>& slots, float length, std::vector<float>& sizes, bool squeeze,
                 std::vector<char>& scratch);

}  // namespace eng::ui
