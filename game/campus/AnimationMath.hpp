#pragma once
// Angles for the models' closed-form animations, which run on radians and long clocks.

#include <cmath>
#include <numbers>

namespace game {

inline float to_degrees(double rad) { return static_cast<float>(rad * 180.0 / std::numbers::pi); }

// An angle that keeps growing, as degrees within one turn, so long runs keep precision.
inline float turn_degrees(double rad) { return to_degrees(std::fmod(rad, 2.0 * std::numbers::pi)); }

}  // namespace game
