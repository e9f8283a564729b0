#pragma once
// Trevalo without a window: the model loaded as at start-up, drawing on an in-memory
// raster at 15 twips per pixel, with a clock that moves only when it is set.
#include "common/clock.h"
#include "simulation/engine/raster_canvas.h"
#include "simulation/engine/simulation.h"

#include <cstdint>

namespace trevalo {

struct HeadlessSimulation {
  // The clock reads `startTime` while the load seeds the generator from it.
  HeadlessSimulation(const StartUp& startUp, std::uint64_t seed, double startTime)
      : clock(startTime), sim(Platform{&canvas, &clock, "."}, seed) {
    sim.Load(startUp);
  }
  // The model points at the canvas and the clock beside it.
  HeadlessSimulation(const HeadlessSimulation&) = delete;
  HeadlessSimulation& operator=(const HeadlessSimulation&) = delete;

  RasterCanvas canvas{1.0 / 15.0};
  quirell::ManualClock clock;
  Simulation sim;
};

} // namespace trevalo
