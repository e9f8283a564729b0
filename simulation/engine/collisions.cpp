#include "simulation/engine/simulation.h"

namespace trevalo {

void Simulation::ExchangeOnCollision(int) {}

void Simulation::SeparateAndClamp(int, float, float, float, float, float, float) {}

} // namespace trevalo
