// The run through every state from a fixed seed, with the clock moving by each tick's
// interval, must end in exactly the same state on every build: speed work may change how
// a result is reached, never the result.
#include "tests/engine/scenario.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iostream>

namespace trevalo {
namespace {

using testing::Scenario;
using testing::TestSimulation;

// The value below changes only with a deliberate change of behaviour. Then run this test,
// make sure the change is the one intended (the scenario test must still pass), paste the
// value it prints here, and say why in the commit message.
//
// Last changed when a particle entering the well, or rising out of it below the floor's
// level, came to be held within the shaft's sides, and the solid to take its origin from
// the vessel as rebuilt for a new spacing: both changed where the particles go.
constexpr std::uint64_t kExpectedHash = 0x69fcfdb32d22c93bULL;

class Fnv1a {
public:
  void Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t k = 0; k < size; ++k)
      hash_ = (hash_ ^ bytes[k]) * 0x100000001b3ULL;
  }
  void Add(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Add(&bits, sizeof bits);
  }
  std::uint64_t value() const { return hash_; }

private:
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

std::uint64_t HashOfState(const TestSimulation& s) {
  Fnv1a h;
  h.Add(&s.ParticleCount, sizeof s.ParticleCount);
  for (int i = 0; i < s.ParticleCount; ++i)
    for (float v :
         {s.PosX[i], s.PosY[i], s.PosZ[i], s.VelX[i], s.VelY[i], s.VelZ[i], s.ParticleSize[i]})
      h.Add(v);
  for (const Circle& c : s.Cercle)
    h.Add(&c.Tag, 1);
  h.Add(&s.StateLetter, 1);
  return h.value();
}

TEST(Determinism, RunThroughEveryStateEndsInTheStoredState) {
  Scenario run(343, 12345);
  ASSERT_TRUE(testing::RunThroughEveryState(run, [](const std::string&) {}));
  const std::uint64_t hash = HashOfState(run.s);
  // Printed, so that a run on another target (Wine, node, a browser) shows what it got.
  std::cout << "state hash 0x" << std::hex << hash << std::dec << " after " << run.ticks
            << " ticks\n";
  EXPECT_EQ(hash, kExpectedHash) << "after " << run.ticks << " ticks; state hash 0x" << std::hex
                                 << hash;
}

} // namespace
} // namespace trevalo
