// The "Eines" menu: the number of particles and their diameter. Each entry lays the cube
// out again, as a change of either moves every particle.
#include "simulation/engine/simulation.h"

#include <cstdint>

namespace trevalo {

using quirell::ToSingle;

void Simulation::EinesNombrePAug_Click() {
  if (EdgeCount < kMaxEdge) {
    SetEdgeCount(static_cast<std::int16_t>(EdgeCount + 1));
    EinesNombrePAug.Checked = true;
    EinesNombrePDis.Checked = false;
    EinesNombrePPre.Checked = false;
  }
  EinesNombrePDis.Enabled = true;
  if (EdgeCount == kMaxEdge) EinesNombrePAug.Enabled = false;
  LayOutSolid();
}

void Simulation::EinesNombrePDis_Click() {
  if (EdgeCount > kMinEdge) {
    SetEdgeCount(static_cast<std::int16_t>(EdgeCount - 1));
    EinesNombrePDis.Checked = true;
    EinesNombrePAug.Checked = false;
    EinesNombrePPre.Checked = false;
  }
  EinesNombrePAug.Enabled = true;
  if (EdgeCount == kMinEdge) EinesNombrePDis.Enabled = false;
  LayOutSolid();
}

// The enabled states are left alone: "Augmentar" stays off after reaching the top until
// "Disminuir" has been used.
void Simulation::EinesNombrePPre_Click() {
  SetEdgeCount(EdgeCountWithin(DefaultParticleCount));
  EinesNombrePPre.Checked = true;
  EinesNombrePAug.Checked = false;
  EinesNombrePDis.Checked = false;
  LayOutSolid();
}

namespace {

void TickOnly(MenuEntry& chosen, MenuEntry& a, MenuEntry& b, MenuEntry& c) {
  chosen.Checked = true;
  a.Checked = b.Checked = c.Checked = false;
}

} // namespace

void Simulation::EinesDiamPre_Click() {
  DiameterRatio = 1;
  DefaultDiameter = BaseDiameter;
  TickOnly(EinesDiamPre, EinesDiam05, EinesDiam15, EinesDiam2);
  LayOutSolid();
}

void Simulation::EinesDiam05_Click() {
  DiameterRatio = 0.5f;
  DefaultDiameter = BaseDiameter * 0.5f;
  TickOnly(EinesDiam05, EinesDiamPre, EinesDiam15, EinesDiam2);
  LayOutSolid();
}

void Simulation::EinesDiam15_Click() {
  DiameterRatio = 1.5f;
  DefaultDiameter = BaseDiameter * 1.5f;
  TickOnly(EinesDiam15, EinesDiamPre, EinesDiam05, EinesDiam2);
  LayOutSolid();
}

void Simulation::EinesDiam2_Click() {
  DiameterRatio = 2;
  DefaultDiameter = BaseDiameter * 2;
  TickOnly(EinesDiam2, EinesDiamPre, EinesDiam05, EinesDiam15);
  LayOutSolid();
}

// The fine steps keep DiameterRatio, so the vessel's depth and the speed scaling stay
// those of the last preset.
void Simulation::EinesDiamAfAu_Click() {
  for (int i = 0; i < ParticleCount; ++i)
    Cercle[i].Visible = false;
  if (ToSingle(double(BaseDiameter) * 2.01) > DefaultDiameter)
    DefaultDiameter = ToSingle(double(DefaultDiameter) * 1.01);
  LayOutSolid();
}

void Simulation::EinesDiamAfDi_Click() {
  for (int i = 0; i < ParticleCount; ++i)
    Cercle[i].Visible = false;
  if (ToSingle(double(BaseDiameter) * 0.49) < DefaultDiameter)
    DefaultDiameter = ToSingle(double(DefaultDiameter) * 0.99);
  LayOutSolid();
}

} // namespace trevalo
