#pragma once
// A Trevalo main window loaded as at start-up, on an in-memory raster at 15 twips per
// pixel, with a scripted clock and a fixed random seed.
#include "simulation/engine/headless.h"

#include <cstdint>

namespace trevalo {

// The one way past SetEdgeCount: states no cube has, which only tests set up.
struct CubeCountsForTests {
  static void Set(CubeCount& count, int value) { count.value_ = static_cast<std::int16_t>(value); }
};

} // namespace trevalo

namespace trevalo::testing {

// Only the first n particles of the store take part; the cube's edge stays as it is.
inline void UseParticles(Simulation& s, int n) { CubeCountsForTests::Set(s.ParticleCount, n); }

// A cube's edge and layer as a test sets them, the particle count left alone.
inline void SetEdgeAndLayer(Simulation& s, int edge, int perLayer) {
  CubeCountsForTests::Set(s.EdgeCount, edge);
  CubeCountsForTests::Set(s.PerLayer, perLayer);
}

// Ten in the morning: the clock's reading seeds the generator, so every test starts here.
inline constexpr double kStartTime = 36000.0;

struct LoadedSimulation : HeadlessSimulation {
  explicit LoadedSimulation(std::int16_t defaultParticleCount = 343, float screenScale = 1,
                            std::uint64_t seed = 12345)
      : HeadlessSimulation(StartUp{screenScale, screenScale != 1.0f, defaultParticleCount}, seed,
                           kStartTime) {}
};

} // namespace trevalo::testing
