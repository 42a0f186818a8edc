/*
 * Checks version ordering from a table of pairs, each compared in both directions and against the
 * "is newer" shortcut. The rows cover numeric rather than textual order (10 is above 9), leading
 * zeros, text after the digits and parts too long for 64 bits.
 */
#include "game/core/VersionText.hpp"

#include <gtest/gtest.h>

TEST(VersionText, ComparesPartByPartWithMissingPartsAsZero) {
  struct Case {
    const char* a;
    const char* b;
    int expected;  // sign of a <=> b
  };
  const Case cases[] = {
      {"1.0", "1.0.0", 0},
      {"1", "1.0.0.0", 0},
      {"1.10.0", "1.9.9", 1},
      {"1.0.1", "1.0.0", 1},
      {"0.9.9", "1.0.0", -1},
      {"2", "1.99.99", 1},
      {"1.02", "1.2", 0},
      {"", "0.0", 0},
      {"", "0.0.1", -1},
      {" 1.2 ", "1.2", 0},
      {"1.x", "1.0", 0},
      {"1.2-beta", "1.2", 0},
      {"99999999999999999999999.0", "99999999999999999999998.9", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    const auto order = game::compare_versions(c.a, c.b);
    EXPECT_EQ(order < 0 ? -1 : order > 0 ? 1 : 0, c.expected);
    // Swapping the operands must flip the sign: "0.9.9" against "1.0.0" gives -1, and the reverse
    // gives 1.
    const auto reverse = game::compare_versions(c.b, c.a);
    EXPECT_EQ(reverse < 0 ? -1 : reverse > 0 ? 1 : 0, -c.expected);
    EXPECT_EQ(game::is_newer_version(c.a, c.b), c.expected > 0);
  }
}
