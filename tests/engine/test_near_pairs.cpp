// The exchange's own rounding must give what the shared rounding gives, for every float.
#include "simulation/engine/near_pairs.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace trevalo {
namespace {

void ExpectSameRounding(float v) {
  ASSERT_EQ(RoundToInt16(v), quirell::RoundToInt16(double(v)))
      << v << " (bits 0x" << std::hex << std::bit_cast<std::uint32_t>(v) << ")";
}

// Each whole number and half up to past the 16-bit range, with its neighbouring floats:
// the halves to even, the edges of the range and the saturation beyond them.
TEST(ExchangeRounding, MatchesAroundEveryWholeNumberAndHalf) {
  for (int k = -2 * 40000; k <= 2 * 40000; ++k) {
    float v = k / 2.0f;
    for (int step = 0; step < 3; ++step)
      v = std::nextafter(v, -std::numeric_limits<float>::infinity());
    for (int step = 0; step < 7;
         ++step, v = std::nextafter(v, std::numeric_limits<float>::infinity()))
      ExpectSameRounding(v);
  }
}

TEST(ExchangeRounding, MatchesForSpecialsHugeValuesAndRandomBitPatterns) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  for (float v : {0.0f, -0.0f, inf, -inf, std::numeric_limits<float>::quiet_NaN(),
                  -std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::max(),
                  std::numeric_limits<float>::lowest(), std::numeric_limits<float>::denorm_min(),
                  -std::numeric_limits<float>::denorm_min(), 2147483648.0f, -2147483648.0f,
                  4294967296.0f, 1e20f, -1e20f})
    ExpectSameRounding(v);
  // Every binade's ends, both signs.
  for (int e = -149; e <= 127; ++e)
    for (float sign : {1.0f, -1.0f}) {
      const float p = sign * std::ldexp(1.0f, e);
      ExpectSameRounding(p);
      ExpectSameRounding(std::nextafter(p, 0.0f));
      ExpectSameRounding(std::nextafter(p, sign * inf));
    }
  // NaNs with payloads among them.
  std::mt19937 gen(3);
  for (int k = 0; k < 1000000; ++k)
    ExpectSameRounding(std::bit_cast<float>(static_cast<std::uint32_t>(gen())));
}

} // namespace
} // namespace trevalo
