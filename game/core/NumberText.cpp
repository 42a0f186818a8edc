/*
 * Formats values and durations too large for the ordinary compact texts, writing each through a
 * short stack buffer.
 */
#include "game/core/NumberText.hpp"

#include <cmath>
#include <cstdio>

namespace game {

std::string huge_number_text(double value) {
  char buf[32];
  // NaN and the infinities become 0 and so print as "0.00T".
  if (!std::isfinite(value)) value = 0;
  if (std::fabs(value) < 1e15) {
    std::snprintf(buf, sizeof buf, "%.2fT", value / 1e12);
    return buf;
  }
  // "1.0e+308" without the plus.
  std::snprintf(buf, sizeof buf, "%.1e", value);
  std::string out(buf);
  if (const auto plus = out.find('+'); plus != std::string::npos) out.erase(plus, 1);
  return out;
}

std::string long_duration_text(std::int64_t seconds) {
  constexpr std::int64_t max_days = 99'999;
  // 36,000,000 seconds give 416 days, and the 57,600 left over make 16 hours.
  const std::int64_t days = seconds / 86'400;
  if (days > max_days) return std::to_string(max_days) + "d+";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lldd %02lldh", static_cast<long long>(days),
                static_cast<long long>((seconds % 86'400) / 3600));
  return buf;
}

}  // namespace game
