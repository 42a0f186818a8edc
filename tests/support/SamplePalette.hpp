/*
 * Holds compile-time colours as red, green, blue and alpha, each from 0 to 1; kNavy, for instance,
 * is about 14, 22, 37 in 8-bit terms.
 */
#pragma once
// The dark navy-and-teal palette of the engine's sample screens, so that every picture
// the engine tests draw looks like one game.

#include "engine/core/Color.hpp"

namespace testing_support::sample_palette {

// Surfaces grow lighter from kNavy through kPanel and kCardAlt to kCard, and all let a little of
// the background through.
inline constexpr eng::Color kNavy{0.055f, 0.086f, 0.145f, 0.94f};
inline constexpr eng::Color kPanel{0.075f, 0.118f, 0.192f, 0.96f};
inline constexpr eng::Color kCard{0.106f, 0.161f, 0.255f, 0.92f};
inline constexpr eng::Color kCardAlt{0.086f, 0.133f, 0.215f, 0.92f};
inline constexpr eng::Color kBorderTeal{0.125f, 0.722f, 0.784f, 0.72f};
inline constexpr eng::Color kBorderSubtle{0.247f, 0.369f, 0.518f, 0.55f};
inline constexpr eng::Color kBorderGold{0.961f, 0.741f, 0.22f, 0.95f};
// Accents are fully opaque, unlike the borders above.
inline constexpr eng::Color kTeal{0.11f, 0.78f, 0.82f, 1};
inline constexpr eng::Color kCyan{0.26f, 0.86f, 0.96f, 1};
inline constexpr eng::Color kRed{0.937f, 0.227f, 0.267f, 1};
inline constexpr eng::Color kGold{0.973f, 0.761f, 0.227f, 1};
inline constexpr eng::Color kGreen{0.18f, 0.82f, 0.49f, 1};
inline constexpr eng::Color kPurple{0.69f, 0.388f, 0.949f, 1};
inline constexpr eng::Color kOrange{0.965f, 0.553f, 0.18f, 1};
// Text dims in three steps by colour alone, with alpha kept at 1.
inline constexpr eng::Color kText{0.945f, 0.969f, 0.992f, 1};
inline constexpr eng::Color kTextSecondary{0.682f, 0.773f, 0.875f, 1};
inline constexpr eng::Color kTextMuted{0.478f, 0.576f, 0.69f, 1};
// Darker than kNavy, so a field stands out from every surface above.
inline constexpr eng::Color kInput{0.043f, 0.067f, 0.114f, 0.95f};

}  // namespace testing_support::sample_palette
