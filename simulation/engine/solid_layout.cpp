// LayOutSolid, FillSpeedTable and RandomiseVelocities: where the solid cube stands and
// the random speeds and directions every particle starts a fluid state with.
#include "simulation/engine/simulation.h"

#include "common/direction.h"

#include <cmath>

namespace trevalo {

using quirell::RoundToInt16;
using quirell::ToSingle;

namespace {

constexpr int kSpeedClasses = 400;
// More draws than this and a particle takes the plain ratio as its speed.
constexpr int kMaxSpeedDraws = 1000;

} // namespace

void Simulation::LayOutSolid() {
  Diameter = DefaultDiameter;
  DrawSize = ToSingle(double(DefaultDiameter) * 1.8 / 2);
  for (auto& c : Cercle)
    c.Visible = false;
  for (int i = 0; i < ParticleCount; ++i) {
    ParticleSize[i] = DrawSize;
    Cercle[i].Height = ParticleSize[i];
    Cercle[i].Width = ParticleSize[i];
  }
  // It takes the solid's origin too. Positions are left alone: the next solid step places
  // the cube there.
  BuildVessel();
  solidPlaced_ = false;
  // Particles just added would keep whatever tag their circles held last, and a gas
  // tells the well from the vessel by the tag: they all stand where the cube stands.
  for (int i = 0; i < ParticleCount; ++i)
    Cercle[i].Tag = InWell ? Place::InWell : Place::Free;
}

void Simulation::FillSpeedTable() {
  // Five segments from the slow end, each mirrored by a fast one from the other end, so
  // that the histogram of speeds is symmetric around the middle classes.
  struct Segment {
    double divisor;
    std::int16_t speedClass, mirroredClass;
  };
  constexpr Segment kSegments[] = {
      {50, 10, 100}, {25, 20, 90}, {12.5, 30, 80}, {6.25, 40, 70}, {5, 50, 60}};
  int start = 0;
  for (const Segment& s : kSegments) {
    const int end = RoundToInt16(start + kSpeedClasses / s.divisor - 1);
    for (int n = start; n <= end; ++n) {
      SpeedTable[n] = s.speedClass;
      SpeedTable[kSpeedClasses - 1 - n] = s.mirroredClass;
    }
    start = end + 1;
  }
}

void Simulation::RandomiseVelocities() {
  FillSpeedTable();
  Rnd.SeedFromClock(clock().SecondsSinceMidnight());
  // kept: PerLayer / EdgeCount - 1, not EdgeCount - 1: the same for every cube, and kept
  // only for the test that pins a one-layer 401-particle draw
  // (RandomiseVelocities.AnExhaustedTableGivesThePlainRatio).
  for (int layer = 0; layer <= PerLayer / EdgeCount - 1; ++layer) {
    for (int k = 0; k <= PerLayer - 1; ++k) {
      const int i = layer * PerLayer + k;
      Rnd.SeedFromClock(clock().SecondsSinceMidnight());

      const std::array<float, 3> cosines =
          quirell::DrawDirectionCosines<float>([this] { return Rnd.Next(); });

      // Speed classes are drawn without replacement.
      int draws = 0;
      int index;
      do {
        index = int(std::floor(double(kSpeedClasses) * Rnd.Next()));
        ++draws;
      } while (SpeedTable[index] == 0 && draws < kMaxSpeedDraws);
      const std::int16_t speed = SpeedTable[index] != 0
                                     ? RoundToInt16(SpeedTable[index] * double(DiameterRatio) / 58)
                                     : RoundToInt16(DiameterRatio);
      SpeedTable[index] = 0;

      // Which axis gets which cosine: m picks one of the six ways of dealing them.
      const int m = int(std::floor(6 * double(Rnd.Next()) + 1));
      const auto [vx, vy, vz] = quirell::DealCosines(m, cosines);
      VelX[i] = ToSingle(speed * double(SpeedScale) * vx);
      VelY[i] = ToSingle(speed * double(SpeedScale) * vy);
      VelZ[i] = ToSingle(speed * double(SpeedScale) * vz);
    }
  }
}

} // namespace trevalo
