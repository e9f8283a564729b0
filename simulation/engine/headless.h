#pragma once
// Trevalo without a window: the model loaded as at start-up, drawing on an in-memory
// raster at 15 twips per pixel, with a clock that moves only when it is set.
#include "common/clock.h"
#include "simulation/engine/raster_canvas.h"
#include "simulation/engine/simulation.h"

#include <cstdint>

namespace trevalo {

// Model: Simulation, or the engine tests' seam over it.
template <class Model> struct BasicHeadless {
  // The clock reads `startTime` while the load seeds the generator from it.
  BasicHeadless(const StartUp& startUp, std::uint64_t seed, double startTime)
      : clock(startTime), sim(Platform{&canvas, &clock, "."}, seed) {
    sim.Load(startUp);
  }
  // The model points at the canvas and the clock beside it.
  BasicHeadless(const BasicHeadless&) = delete;
  BasicHeadless& operator=(const BasicHeadless&) = delete;

  RasterCanvas canvas{1.0 / 15.0};
  quirell::ManualClock clock;
  Model sim;
};

using HeadlessSimulation = BasicHeadless<Simulation>;

} // namespace trevalo
