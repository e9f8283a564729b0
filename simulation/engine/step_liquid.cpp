#include "simulation/engine/simulation.h"

namespace trevalo {

void Simulation::StepLiquid() {}

} // namespace trevalo
