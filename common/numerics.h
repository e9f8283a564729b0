#pragma once
// Numeric conventions shared by both programs: lengths are single-precision twips,
// formulas marked "double" are evaluated in double and stored as float, and every
// rounding to a whole number goes to the even neighbour on halves.
#include <cstdint>
#include <optional>

namespace quirell {

// Rounds to the nearest integer, halves to even; nullopt when the result is not a
// 16-bit integer (or the value is not a number).
std::optional<std::int16_t> TryRoundToInt16(double value);

// As TryRoundToInt16 for values known to be in range; out-of-range values saturate.
std::int16_t RoundToInt16(double value);

// Stores a double-precision result in single precision.
inline float ToSingle(double value) { return static_cast<float>(value); }

// Colour as three 0..255 components.
struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

} // namespace quirell
