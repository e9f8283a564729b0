// StepSolid: the solid trembles about its lattice places. Positions are rebuilt from the
// lattice every tick, so nothing drifts or accumulates.
#include "simulation/engine/simulation.h"

namespace trevalo {

using quirell::ToSingle;

void Simulation::StepSolid() {
  const int E = EdgeCount;
  const double S = LatticeSpacing;
  const double pitch = double(Diameter) * 1.8 / 2;
  // kept: PerLayer / EdgeCount - 1 layers, not EdgeCount - 1: the same for every cube.
  for (int layer = 0; layer <= PerLayer / EdgeCount - 1; ++layer) {
    for (int i = 0; i <= PerLayer - 1; ++i) {
      const int n = i + layer * PerLayer;
      const int c = i % E;
      const int r = i / E;
      // Rows go up, towards smaller PosY. The random term is subtracted inside the bracket,
      // unlike X and Z, so the vertical displacement lies wholly below the lattice place.
      const double u1 = Rnd.Next();
      PosX[n] = ToSingle(SolidOriginX + (c * S - (S - 1) / 2 + (S - 1) * u1) * pitch);
      const double u2 = Rnd.Next();
      PosY[n] = ToSingle(SolidOriginY - (r * S - (S - 1) / 2 - (S - 1) * u2) * pitch);
      const double u3 = Rnd.Next();
      PosZ[n] = ToSingle(SolidOriginZ + (layer * S - (S - 1) / 2 + (S - 1) * u3) * pitch);

      // Only the faces the oblique view shows: right column, three front layers, top row.
      const bool shown = c == E - 1 || layer < 3 || i >= PerLayer - E;
      if (!shown) {
        Cercle[n].Visible = false;
        continue;
      }
      ProjectParticle(n);
      // Visited first ends up in front: the front layer covers the second.
      SendToBack(Cercle[n]);
      Cercle[n].Visible = true;
    }
  }
  solidPlaced_ = true;
}

} // namespace trevalo
