#include "simulation/engine/simulation.h"

namespace trevalo {

void Simulation::AccionsCongelar_Click() {}

void Simulation::AccionsPou_Click() {}

void Simulation::AccionsMarcar_Click() {}

void Simulation::Caja_MouseDown(float, float) {}

} // namespace trevalo
