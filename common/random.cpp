#include "common/random.h"

#include <cstring>

namespace quirell {
namespace {
// splitmix64: a full-period 64-bit step with a strong output mix.
std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
} // namespace

UniformRandom::UniformRandom(std::uint64_t seed) : state_(seed) {}

float UniformRandom::Next() {
  state_ += 0x9e3779b97f4a7c15ULL;
  const std::uint64_t bits = Mix(state_) >> 40; // 24 bits
  return static_cast<float>(bits) * (1.0f / 16777216.0f);
}

void UniformRandom::SeedFromClock(double secondsSinceMidnight) {
  // memcpy, not std::bit_cast: the WebAssembly build's C++ library has no bit_cast.
  std::uint64_t bits = 0;
  static_assert(sizeof bits == sizeof secondsSinceMidnight);
  std::memcpy(&bits, &secondsSinceMidnight, sizeof bits);
  state_ = Mix(state_ ^ Mix(bits)) + 1;
}

} // namespace quirell
