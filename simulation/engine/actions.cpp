#include "simulation/engine/simulation.h"

#include "simulation/engine/texts.h"

namespace trevalo {

void Simulation::AccionsCongelar_Click() {}

// Nothing is redrawn: the solid step draws the cube at its new origin on the next tick.
void Simulation::AccionsPou_Click() {
  char tag;
  if (!InWell) {
    SolidOriginX = WellOriginX;
    SolidOriginY = WellOriginY;
    SolidOriginZ = WellOriginZ;
    InWell = true;
    AccionsPou.Caption = texts::kTreureSolid;
    tag = '0';
  } else {
    SolidOriginX = FloorOriginX;
    SolidOriginY = FloorOriginY;
    SolidOriginZ = FloorOriginZ;
    InWell = false;
    AccionsPou.Caption = texts::kPosarSolid;
    tag = '3';
  }
  for (auto& c : Cercle)
    c.Tag = tag;
}

void Simulation::AccionsMarcar_Click() {}

void Simulation::Caja_MouseDown(float, float) {}

} // namespace trevalo
