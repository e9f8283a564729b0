// StepCondensing: the gas falls back. Every particle drops straight down, slides along
// the floor towards the well's mouth and falls in to settle at the bottom. When every
// particle is in, the step hands over to the temperature control. Velocities only set
// the pace: they are never changed here.
#include "simulation/engine/simulation.h"

namespace trevalo {

void Simulation::StepCondensing() {
  const int n = ParticleCount;
  const float pitch = Diameter * LatticeSpacing;
  // The mouth's extent, bounds included.
  const float mouthRight = WellOriginX + WellWidth - pitch;
  const float mouthBack = WellOriginZ + WellDepth - pitch;
  const float floorRest = FloorRestY();

  for (int i = 0; i < n; ++i) {
    Place& tag = Cercle[i].Tag;

    if (PosY[i] < floorRest) {
      PosY[i] += VelY[i];
    } else {
      // On the floor: slide towards the mouth, diagonally when off on both axes. This
      // also catches a particle left against a wall of the well, which is lifted and
      // falls back in.
      if (PosX[i] <= WellOriginX) {
        PosX[i] += VelX[i];
        PosY[i] = floorRest;
      }
      if (PosZ[i] <= WellOriginZ) {
        PosZ[i] += VelZ[i];
        PosY[i] = floorRest;
      }
      if (PosX[i] >= mouthRight) {
        PosX[i] -= VelX[i];
        PosY[i] = floorRest;
      }
      if (PosZ[i] >= mouthBack) {
        PosZ[i] -= VelZ[i];
        PosY[i] = floorRest;
      }
      if (PosX[i] >= WellOriginX && PosX[i] <= mouthRight && PosZ[i] >= WellOriginZ &&
          PosZ[i] <= mouthBack) {
        tag = PosY[i] < WellEntryY() ? Place::Entering : Place::InWell;
        PosY[i] += VelY[i];
      }
    }

    if (tag == Place::Free && PosY[i] > SolidOriginY) PosY[i] = SolidOriginY;

    if (tag == Place::InWell) {
      // Pushed apart only vertically, so the liquid piles up from the bottom; two side by
      // side at the same height stay overlapped.
      SeparateFromOthers(i, true, true);

      ClampIntoSettledLiquid(i);
    }

    // Free in the vessel the particle is drawn by its depth; in the well at the standard
    // size.
    ParticleSize[i] = tag < Place::Free ? DrawSize : DepthScaledSize(i);
    Cercle[i].Height = Cercle[i].Width = ParticleSize[i];
    ProjectParticle(i);
  }

  // Finished in the first tick at whose end every particle is in the liquid.
  if (AllSettledInWell(State::Condensing)) {
    EinesDiam.Enabled = true;
    VScrollTemp.Enabled = true;
    VScrollTemp_Change();
  }
}

} // namespace trevalo
