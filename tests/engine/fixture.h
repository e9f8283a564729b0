#pragma once
// A Trevalo main window loaded as at start-up, on an in-memory raster at 15 twips per
// pixel, with a scripted clock and a fixed random seed.
#include "common/clock.h"
#include "simulation/engine/raster_canvas.h"
#include "simulation/engine/simulation.h"

#include <cstdint>

namespace trevalo::testing {

struct ScriptedClock final : quirell::Clock {
  double now = 36000.0;
  double SecondsSinceMidnight() override { return now; }
};

struct LoadedSimulation {
  explicit LoadedSimulation(std::int16_t defaultParticleCount = 343, float screenScale = 1,
                            std::uint64_t seed = 12345)
      : sim(Platform{&canvas, &clock, "/tmp"}, seed) {
    sim.Load(StartUp{screenScale, screenScale != 1.0f, defaultParticleCount});
  }
  RasterCanvas canvas{1.0 / 15.0};
  ScriptedClock clock;
  Simulation sim;
};

} // namespace trevalo::testing
