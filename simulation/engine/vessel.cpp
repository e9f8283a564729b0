#include "simulation/engine/simulation.h"

namespace trevalo {

void Simulation::BuildVessel() {}

void Simulation::DrawBox(float, float, float, float, float, float, int, int, int, Rgb) {}

void Simulation::FillBox(float, float, float, float, float, float, Rgb) {}

} // namespace trevalo
