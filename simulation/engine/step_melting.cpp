#include "simulation/engine/simulation.h"

namespace trevalo {

void Simulation::StepMelting() {}

} // namespace trevalo
