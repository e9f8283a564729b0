#include "simulation/engine/simulation.h"

namespace trevalo {

void Simulation::StepCondensing() {}

} // namespace trevalo
