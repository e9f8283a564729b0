// ExchangeOnCollision and SeparateAndClamp: the pairwise contacts that the fluid steps and
// the freeze action share.
#include "simulation/engine/simulation.h"

#include "simulation/engine/near_pairs.h"

#include <cstdint>

namespace trevalo {

namespace {

// The swap goes through a 16-bit integer: the lower-indexed particle receives the other's
// component rounded to whole twips per tick.
void SwapRounded(float& mine, float& theirs) {
  const std::int16_t t = quirell::RoundToInt16(theirs);
  theirs = mine;
  mine = t;
}

} // namespace

inline int Simulation::NextPartner(int i, int from, int to) {
  if (nearGrid_->Active() && nearGrid_->diameter() == Diameter)
    return nearGrid_->Next(PosX.data(), PosY.data(), PosZ.data(), i, from, to);
  return NextNearOther(PosX.data(), PosY.data(), PosZ.data(), i, NearLimit(Diameter), from, to);
}

void Simulation::ExchangeOnCollision(int i) { ExchangeOnCollision(i, true); }

void Simulation::ExchangeOnCollision(int i, bool lastDistance) {
  const int n = ParticleCount;
  if (i + 1 >= n) return;
  int measured = -1;
  for (int j = i + 1;; ++j) {
    j = NextPartner(i, j, n);
    if (j == n) break;
    MeasurePairDistance(i, j);
    measured = j;
    const float ratio = PairDistance[0];
    if (ratio > 0 && ratio <= 1) {
      SwapRounded(VelX[i], VelX[j]);
      SwapRounded(VelY[i], VelY[j]);
      SwapRounded(VelZ[i], VelZ[j]);
      // Each axis moves only its own coordinate, so pushing after the three swaps is the
      // same as pushing axis by axis.
      PushOut(i, j, ratio);
    }
  }
  if (lastDistance) MeasureLastPairAgain(i, i + 1, measured);
}

// kept: PairDistance's end state, which no hash observes; only the test that pins it
// (Exchange.MeasuresEachLaterParticleFromWhereTheLastPushLeftIt) reads it.
void Simulation::MeasureLastPairAgain(int i, int from, int measured) {
  int last = ParticleCount - 1;
  if (last == i) --last;
  if (last >= from && measured != last) MeasurePairDistance(i, last);
}

void Simulation::SeparateAndClamp(int i, float width, float height, float depth, float left,
                                  float top, float front) {
  const int n = ParticleCount;
  for (int j = 0;; ++j) {
    j = NextPartner(i, j, n);
    if (j == n) break;
    const float ratio = DistanceTwips(i, j) / Diameter;
    if (ratio > 0 && ratio < 1) PushOut(i, j, ratio);
  }

  const float D = Diameter;
  if (PosX[i] < left) PosX[i] = left;
  if (PosX[i] > width + left - D) PosX[i] = width + left - D;
  if (PosY[i] < top) PosY[i] = top;
  if (PosY[i] > height + top - D) PosY[i] = height + top - D;
  if (PosZ[i] < front) PosZ[i] = front;
  if (PosZ[i] > depth + front - D) PosZ[i] = depth + front - D;
}

void Simulation::SeparateFromOthers(int i, bool verticalOnly, bool lastDistance) {
  const int n = ParticleCount;
  int measured = -1;
  for (int j = 0;; ++j) {
    j = NextPartner(i, j, n);
    if (j == n) break;
    MeasurePairDistance(i, j);
    measured = j;
    if (PairDistance[0] > 0 && PairDistance[0] < 1) {
      if (verticalOnly)
        PosY[i] = PosY[j] - (PosY[j] - PosY[i]) / PairDistance[0];
      else
        PushOut(i, j, PairDistance[0]);
    }
  }
  if (lastDistance) MeasureLastPairAgain(i, 0, measured);
}

} // namespace trevalo
