#include "simulation/engine/simulation.h"

namespace trevalo {

void Simulation::StepSolid() {}

} // namespace trevalo
