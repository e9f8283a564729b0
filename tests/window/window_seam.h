#pragma once
// The one way a window test reaches the model to set up a state: the window itself hands
// out only a const model.
#include "simulation/window/main_window.h"

namespace trevalo {

struct MainWindowTestSeam {
  static Simulation& Model(MainWindow& window) { return *window.sim_; }
};

} // namespace trevalo
