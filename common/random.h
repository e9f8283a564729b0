#pragma once
// The one uniform [0, 1) generator of the suite.
#include <cstdint>

namespace quirell {

class UniformRandom {
public:
  explicit UniformRandom(std::uint64_t seed = 0x5eed5eedULL);

  // A uniform draw in [0, 1) with 24 random bits, so it is exact in single precision
  // and never rounds up to 1.
  float Next();

  // Mixes a clock reading into the current state. The state is not restarted, so two
  // seedings with the same reading still lead to different sequences.
  void SeedFromClock(double secondsSinceMidnight);

private:
  std::uint64_t state_;
};

} // namespace quirell
