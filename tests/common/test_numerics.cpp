/*
 * Checks the numeric helpers on their own: rounding to 16 bits, the scale chosen from a screen
 * width, conversion between twips and pixels, and the random generator. No state passes between
 * the tests, and many inputs sit right at the limits where the result changes.
 */
#include "common/numerics.h"
#include "common/random.h"
#include "common/screen_probe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

TEST(Rounding, HalvesGoToEvenAndRangeIsSixteenBits) {
  const std::pair<double, int> cases[] = {{2.5, 2},   {3.5, 4},  {-2.5, -2},      {-0.4, 0},
                                          {0.5, 0},   {1.5, 2},  {5.5, 6},        {4.5, 4},
                                          {-3.5, -4}, {0.51, 1}, {32767.4, 32767}};
  for (auto [value, expected] : cases)
    EXPECT_EQ(quirell::RoundToInt16(value), expected) << value;
  EXPECT_FALSE(quirell::TryRoundToInt16(32767.5).has_value()); // rounds to 32768
  EXPECT_TRUE(quirell::TryRoundToInt16(-32768.5).has_value()); // rounds to -32768
  EXPECT_FALSE(quirell::TryRoundToInt16(-32769).has_value());
  EXPECT_FALSE(quirell::TryRoundToInt16(std::nan("")).has_value());
}

TEST(ScreenProbe, StrictBoundsGiveTheThreeScales) {
  // Both limits, 14000 and 16000, belong to the unscaled middle band. The scales can be compared
  // for equality because 0.78125 and 1.125 have exact binary forms.
  const std::tuple<double, float, bool> cases[] = {
      {12000, 0.78125f, true}, {13999, 0.78125f, true}, {14000, 1.0f, false}, {15360, 1.0f, false},
      {16000, 1.0f, false},    {16001, 1.125f, true},   {17280, 1.125f, true}};
  for (auto [width, scale, adjusted] : cases) {
    const auto probe = quirell::ApplyScreenProbe(width);
    EXPECT_EQ(probe.ScreenScale, scale) << width;
    EXPECT_EQ(probe.ScreenAdjusted, adjusted) << width;
  }
}

TEST(Twips, FifteenPerPixelAtNinetySixDpi) {
  // An inch is 1440 twips, and 1440 / 96 is 15.
  EXPECT_DOUBLE_EQ(quirell::TwipsPerPixel(96), 15);
  EXPECT_DOUBLE_EQ(quirell::PixelsToTwips(1024, 96), 15360);
  EXPECT_DOUBLE_EQ(quirell::TwipsToPixels(9025, 96), 9025.0 / 15);
}

TEST(UniformRandom, FixedSeedRepeatsAndDrawsStayInUnitInterval) {
  quirell::UniformRandom a(7), b(7);
  for (int i = 0; i < 10000; ++i) {
    const float x = a.Next();
    EXPECT_EQ(x, b.Next());
    ASSERT_GE(x, 0.0f);
    ASSERT_LT(x, 1.0f);
  }
}

// The set drops repeated values, so 50 entries mean 50 different draws: something besides the
// clock reading must enter each seeding.
TEST(UniformRandom, SeedingTwiceWithTheSameClockReadingDoesNotRepeat) {
  quirell::UniformRandom r(1);
  std::set<float> firstDraws;
  for (int i = 0; i < 50; ++i) {
    r.SeedFromClock(43200.25); // the same clock reading every time
    firstDraws.insert(r.Next());
  }
  EXPECT_EQ(firstDraws.size(), 50u);
}

} // namespace
