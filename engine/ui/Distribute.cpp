#include "engine/ui/Distribute.hpp"

#include <algorithm>

namespace eng::ui {

namespace {

// Takes `shortfall` from the slots that `take` selects, in proportion to their sizes;
// returns what they could not give.
float shrink(std::vector<float>& sizes, const std::vector<char>& take, float shortfall) {
  float total = 0;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    if (take[i]) total += sizes[i];
  }
  if (total <= 0) return shortfall;
  const float part = std::min(shortfall, total);
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    if (take[i]) sizes[i] -= sizes[i] * part / total;
  }
  return shortfall - part;
}

}  // namespace

float distribute(const std::vector<Slot>& slots, float length, std::vector<float>& sizes, bool squeeze) {
  std::vector<char> scratch;
  return distribute(slots, length, sizes, squeeze, scratch);
}

float distribute(const std::vector<Slot>& slots, float length, std::vector<float>& sizes, bool squeeze,
                 std::vector<char>& stretching) {
  const std::size_t n = slots.size();
  sizes.resize(n);
  float fixed_total = 0, min_total = 0;
  stretching.assign(n, 0);
  bool any = false;
  for (std::size_t i = 0; i < n; ++i) {
    sizes[i] = slots[i].min;
    min_total += slots[i].min;
    if (slots[i].expand) {
      stretching[i] = 1;
      any = true;
    } else {
      fixed_total += slots[i].min;
    }
  }
  if (squeeze && length < min_total) {
    const float rest = shrink(sizes, stretching, min_total - std::max(0.0f, length));
    for (char& f : stretching) f = !f;  // now the fixed slots
    shrink(sizes, stretching, rest);
    return 0.0f;
  }
  if (!any || length <= min_total) return any ? 0.0f : std::max(0.0f, length - min_total);

  float space = length - fixed_total;
  // Slots whose proportional share is below their minimum leave the stretching set and
  // keep their minimum; repeat until the shares settle.
  for (bool changed = true; changed;) {
    changed = false;
    float ratio_sum = 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (stretching[i]) {
        ratio_sum += std::max(0.0f, slots[i].ratio);
        ++count;
      }
    }
    if (count == 0) break;
    // Shares only shrink when a slot leaves, so every slot below its minimum now can
    // leave in the same round.
    float leaving = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (!stretching[i]) continue;
      const float share = ratio_sum > 0 ? space * std::max(0.0f, slots[i].ratio) / ratio_sum
                                        : space / static_cast<float>(count);
      if (share < slots[i].min) {
        stretching[i] = 0;
        leaving += slots[i].min;
        changed = true;
      }
    }
    space -= leaving;
    if (!changed) {
      for (std::size_t i = 0; i < n; ++i) {
        if (!stretching[i]) continue;
        sizes[i] = ratio_sum > 0 ? space * std::max(0.0f, slots[i].ratio) / ratio_sum
                                 : space / static_cast<float>(count);
      }
    }
  }
  return 0.0f;
}

}  // namespace eng::ui
