#include "simulation/engine/simulation.h"

namespace trevalo {

void Simulation::StepGas() {}

} // namespace trevalo
