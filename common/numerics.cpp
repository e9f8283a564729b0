/*
 * Rounds doubles to 16-bit integers: one function reports what does not fit, and the other builds
 * on it, putting the nearer limit in its place, or 0 for a NaN.
 */
#include "common/numerics.h"

#include <cmath>
#include <limits>

namespace quirell {

std::optional<std::int16_t> TryRoundToInt16(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  // The default floating-point environment rounds to nearest, halves to even.
  const double rounded = std::nearbyint(value);
  // Tested after rounding: 32767.4 fits as 32767, but 32767.5 becomes 32768 and is refused.
  if (rounded < std::numeric_limits<std::int16_t>::min() ||
      rounded > std::numeric_limits<std::int16_t>::max())
    return std::nullopt;
  return static_cast<std::int16_t>(rounded);
}

std::int16_t RoundToInt16(double value) {
  if (auto r = TryRoundToInt16(value)) return *r;
  if (std::isnan(value)) return 0;
  return value < 0 ? std::numeric_limits<std::int16_t>::min()
                   : std::numeric_limits<std::int16_t>::max();
}

} // namespace quirell
