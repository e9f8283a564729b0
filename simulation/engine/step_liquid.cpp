// StepLiquid: the liquid moves freely but only inside a box at the bottom of the well, as
// high as the solid cube, so that it keeps its volume.
#include "simulation/engine/simulation.h"

namespace trevalo {

void Simulation::StepLiquid() {
  const int n = ParticleCount;
  const float D = Diameter;
  // Nothing in the step changes the geometry, so the region is the same for every particle.
  const LiquidRegion region = SettledLiquidRegion(D);
  const auto [left, right, top, bottom, front, back] = region;

  // The liquid is crowded into the well, where the pair scans beat the grid.
  for (int i = 0; i < n; ++i) {
    // The separation below measures again.
    ExchangeOnCollision(i, false);

    // No gravity: the vertical motion reflects like the horizontal one.
    if (PosX[i] <= left) VelX[i] = -VelX[i];
    if (PosX[i] >= right) VelX[i] = -VelX[i];
    PosX[i] += VelX[i];
    if (PosY[i] <= top) VelY[i] = -VelY[i];
    if (PosY[i] >= bottom) VelY[i] = -VelY[i];
    PosY[i] += VelY[i];
    if (PosZ[i] <= front) VelZ[i] = -VelZ[i];
    if (PosZ[i] >= back) VelZ[i] = -VelZ[i];
    PosZ[i] += VelZ[i];

    // The tick's last measurement is the last particle's of the one before it.
    SeparateFromOthers(i, false, i == n - 1);

    // The clamp keeps the velocity: next tick's wall test turns the particle round.
    ClampInto(i, region);

    ProjectParticle(i);
    Cercle[i].Visible = true;
  }
}

} // namespace trevalo
