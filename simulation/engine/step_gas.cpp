// StepGas: the gas flies through the vessel and its well, reflected by their walls and by
// the corner areas of the floor, and swaps velocities on contact.
#include "simulation/engine/step_gas.h"

#include "simulation/engine/simulation.h"

#include "simulation/engine/near_pairs.h"

#include <algorithm>

namespace trevalo {

float ZeroVelocityKick(float u) { return (quirell::RoundToInt16(u) - 0.5f) * 20; }

void Simulation::StepGas() {
  const float D = Diameter;
  const float wallLeft = 20 * Margin;
  const float wallRight = wallLeft + BoxWidth - D;
  const float ceiling = wallLeft + DepthOffsetY;
  const float floorLimit = FloorY - D;
  const float wellRight = WellOriginX + WellWidth - D;
  const float wellBack = WellOriginZ + WellDepth - D;
  const float backWall = BoxDepth - D;
  // The corner areas of the floor: the particle's centre beyond the mouth on both axes.
  const float cornerLeft = WellOriginX - D / 2, cornerRight = WellOriginX + WellWidth - D / 2;
  const float cornerFront = WellOriginZ - D / 2, cornerBack = WellOriginZ + WellDepth - D / 2;
  const float mouthRight = WellOriginX + WellWidth, mouthBack = WellOriginZ + WellDepth;

  nearGrid_->File(PosX.data(), PosY.data(), PosZ.data(), ParticleCount, D);
  for (int i = 0; i < ParticleCount; ++i) {
    // The tick's last measurement is the exchange of the last pair.
    ExchangeOnCollision(i, i == ParticleCount - 2);

    // A component the exchange rounded to 0 would never move again.
    if (VelX[i] == 0) VelX[i] = ZeroVelocityKick(Rnd.Next());
    if (VelY[i] == 0) VelY[i] = ZeroVelocityKick(Rnd.Next());
    if (VelZ[i] == 0) VelZ[i] = ZeroVelocityKick(Rnd.Next());

    Place& tag = Cercle[i].Tag;
    if (tag < Place::Rising) {
      // In the well's space. It has no ceiling: the mouth is open.
      if (PosX[i] <= WellOriginX) VelX[i] = -VelX[i];
      if (PosX[i] >= wellRight) VelX[i] = -VelX[i];
      PosX[i] += VelX[i];

      if (PosY[i] <= FloorY && VelY[i] < 0) tag = Place::Rising;
      if (PosY[i] >= FloorY && VelY[i] > 0 && tag == Place::Entering) tag = Place::InWell;
      if (PosY[i] >= WellOriginY) VelY[i] = -VelY[i];
      PosY[i] += VelY[i];

      if (PosZ[i] <= WellOriginZ) VelZ[i] = -VelZ[i];
      if (PosZ[i] >= wellBack) VelZ[i] = -VelZ[i];
      PosZ[i] += VelZ[i];

      if (tag == Place::InWell)
        SeparateAndClamp(i, WellWidth, WellHeight, WellDepth, WellOriginX, FloorY, WellOriginZ);
    } else {
      // In the vessel's space.
      if (PosX[i] <= wallLeft) VelX[i] = -VelX[i];
      if (PosX[i] >= wallRight) VelX[i] = -VelX[i];
      PosX[i] += VelX[i];

      if (PosY[i] <= ceiling) VelY[i] = -VelY[i];
      // Only the corner areas reflect; over the strips beside the mouth the clamp below
      // holds the particle on the floor and it slides on.
      if (tag == Place::Free && PosY[i] >= floorLimit &&
          (PosX[i] <= cornerLeft || PosX[i] >= cornerRight) &&
          (PosZ[i] <= cornerFront || PosZ[i] >= cornerBack))
        VelY[i] = -VelY[i];
      if (PosY[i] >= FloorY && tag == Place::Free) tag = Place::Entering;
      if (PosY[i] <= FloorY && tag == Place::Rising) tag = Place::Free;
      // A particle that was rising out of the well and is turned back down before it
      // reaches the floor's level has no floor or wall under it in the vessel's space:
      // it falls back into the well, instead of falling out of the vessel for good.
      if (PosY[i] > FloorY && VelY[i] > 0 && tag == Place::Rising) tag = Place::Entering;
      PosY[i] += VelY[i];

      if (PosZ[i] <= 0) VelZ[i] = -VelZ[i];
      if (PosZ[i] >= backWall) VelZ[i] = -VelZ[i];
      PosZ[i] += VelZ[i];

      // Left unclamped only when it is strictly over the mouth and below the floor's
      // level, so that it can fall in.
      if (tag == Place::Free &&
          (PosX[i] <= WellOriginX || PosX[i] >= mouthRight || PosY[i] <= floorLimit ||
           PosZ[i] <= WellOriginZ || PosZ[i] >= mouthBack))
        SeparateAndClamp(i, BoxWidth, BoxHeight, BoxDepth, wallLeft, ceiling, 0);
    }

    // The shaft's walls are tested before the move and turn back a particle that is
    // beyond them on every tick: one entering, or rising below the floor's level, that a
    // push or the mouth's edge has put beside the shaft would swing there for good. It
    // is held within the shaft's sides, whichever space it moves in.
    if (tag == Place::Entering || (tag == Place::Rising && PosY[i] > FloorY)) {
      PosX[i] = std::clamp(PosX[i], WellOriginX, wellRight);
      PosZ[i] = std::clamp(PosZ[i], WellOriginZ, wellBack);
    }

    ParticleSize[i] = DepthScaledSize(i);
    Cercle[i].Height = ParticleSize[i];
    Cercle[i].Width = ParticleSize[i];
    ProjectParticle(i);
    Cercle[i].Visible = true;
    nearGrid_->Refile(i, PosX[i], PosY[i], PosZ[i]);
  }
  nearGrid_->Clear();
}

} // namespace trevalo
