#include "simulation/engine/simulation.h"

namespace trevalo {

void Simulation::LayOutSolid() {}

void Simulation::FillSpeedTable() {}

void Simulation::RandomiseVelocities() {}

} // namespace trevalo
