#pragma once
// The one way a window test reaches the model to set up a state: the window itself hands
// out only a const model.
#include "simulation/window/main_window.h"
#include "tests/engine/fixture.h"

namespace trevalo {

struct MainWindowTestSeam {
  static Simulation& Model(MainWindow& window) {
    return testing::TestSimulation::Model(*window.owner_);
  }
  // The model's bases, to write, through the engine tests' seam.
  static ControlsModel& Controls(MainWindow& window) {
    return testing::TestSimulation::Controls(Model(window));
  }
  static ParticleStore& Particles(MainWindow& window) {
    return testing::TestSimulation::Particles(Model(window));
  }
};

} // namespace trevalo
