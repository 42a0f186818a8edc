#pragma once
// The ends of the short number and time texts that every screen shows: magnitudes and
// durations far beyond a real game's (a hostile or broken server can send any), written
// in as few characters as the ordinary ones so that they still fit their controls.

#include <cstdint>
#include <string>

namespace game {

// From here on the compact formats leave their thousands, millions and billions.
inline constexpr double HUGE_NUMBER_FROM = 1e12;
// From here on (hours) times are told in days.
inline constexpr std::int64_t LONG_DURATION_HOURS = 10'000;

// A value of at least HUGE_NUMBER_FROM either way: "1.50T" below 10^15, then "1.0e308";
// a negative one with its sign.
std::string huge_number_text(double value);
// At least LONG_DURATION_HOURS hours: "416d 16h", at most "99999d+".
std::string long_duration_text(std::int64_t seconds);

}  // namespace game
