#include "simulation/engine/simulation.h"

namespace trevalo {

void Simulation::VScrollTemp_Change() {}

} // namespace trevalo
