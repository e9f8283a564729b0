// StepMelting: the solid on the floor collapses, drifts right and falls into the well,
// where it settles at the bottom as a liquid. When every particle is in, the step hands
// over to the temperature control.
#include "simulation/engine/simulation.h"

namespace trevalo {

void Simulation::StepMelting() {
  const int n = ParticleCount;

  for (int i = 0; i < n; ++i) {
    Place& tag = Cercle[i].Tag;

    // Over the well the drift slows and the particle is tagged by its height before it
    // moves: entering above the liquid's entry level, in the liquid from there down.
    if (PosX[i] >= WellOriginX) {
      tag = PosY[i] < WellEntryY() ? Place::Entering : Place::InWell;
      PosX[i] += VelX[i] / 4;
      PosY[i] += VelY[i];
    } else {
      PosX[i] += VelX[i];
      PosY[i] += VelY[i];
    }

    SeparateFromOthers(i, false, true);

    // Still on the floor: the pile lies at the height of the solid's bottom row.
    if (tag == Place::Free && PosY[i] > SolidOriginY) PosY[i] = SolidOriginY;

    // In the liquid: held in the region at the bottom of the well. One still entering
    // falls freely until it gets there.
    if (tag == Place::InWell) ClampIntoSettledLiquid(i);

    ProjectParticle(i);
    Cercle[i].Visible = true;
  }

  // Finished in the first tick at whose end every particle is in the liquid.
  if (AllSettledInWell(State::Melting)) {
    AccionsPou_Click(); // the solid counts as lying in the well from now on
    EinesDiam.Enabled = true;
    VScrollTemp.Enabled = true;
    VScrollTemp_Change();
  }
}

} // namespace trevalo
