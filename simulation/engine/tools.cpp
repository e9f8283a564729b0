#include "simulation/engine/simulation.h"

namespace trevalo {

void Simulation::EinesNombrePAug_Click() {}

void Simulation::EinesNombrePDis_Click() {}

void Simulation::EinesNombrePPre_Click() {}

void Simulation::EinesDiamPre_Click() {}

void Simulation::EinesDiam05_Click() {}

void Simulation::EinesDiam15_Click() {}

void Simulation::EinesDiam2_Click() {}

void Simulation::EinesDiamAfAu_Click() {}

void Simulation::EinesDiamAfDi_Click() {}

} // namespace trevalo
