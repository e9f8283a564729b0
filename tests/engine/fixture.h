#pragma once
// A Trevalo main window loaded as at start-up, on an in-memory raster at 15 twips per
// pixel, with a scripted clock and a fixed random seed.
#include "simulation/engine/headless.h"

#include <cstdint>

namespace trevalo::testing {

// Ten in the morning: the clock's reading seeds the generator, so every test starts here.
inline constexpr double kStartTime = 36000.0;

struct LoadedSimulation : HeadlessSimulation {
  explicit LoadedSimulation(std::int16_t defaultParticleCount = 343, float screenScale = 1,
                            std::uint64_t seed = 12345)
      : HeadlessSimulation(StartUp{screenScale, screenScale != 1.0f, defaultParticleCount}, seed,
                           kStartTime) {}
};

} // namespace trevalo::testing
