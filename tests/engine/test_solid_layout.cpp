// The solid's layout and the random velocities.
#include "fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace trevalo {
namespace {

using testing::LoadedSimulation;

TEST(SpeedTable, FiveSegmentsMirrored) {
  struct Segment {
    int from, to, speedClass, mirroredClass;
  };
  const Segment segments[] = {
      {0, 7, 10, 100}, {8, 23, 20, 90}, {24, 55, 30, 80}, {56, 119, 40, 70}, {120, 199, 50, 60}};
  LoadedSimulation w(64);
  Simulation& s = w.sim;
  s.SpeedTable.fill(-1);
  s.FillSpeedTable();
  for (const Segment& g : segments) {
    for (int n = g.from; n <= g.to; ++n) {
      ASSERT_EQ(s.SpeedTable[n], g.speedClass) << n;
      ASSERT_EQ(s.SpeedTable[399 - n], g.mirroredClass) << 399 - n;
    }
  }
  EXPECT_EQ(s.SpeedTable[400], -1); // never written
}

// The integer speed of each class at a diameter ratio.
const std::map<int, int> kSpeedsAtRatio1{{10, 0}, {20, 0}, {30, 1}, {40, 1}, {50, 1},
                                         {60, 1}, {70, 1}, {80, 1}, {90, 2}, {100, 2}};
const std::map<int, int> kSpeedsAtRatio2{{10, 0}, {20, 1}, {30, 1}, {40, 1}, {50, 2},
                                         {60, 2}, {70, 2}, {80, 3}, {90, 3}, {100, 3}};

double Length(const Simulation& s, int i) {
  return std::sqrt(double(s.VelX[i]) * s.VelX[i] + double(s.VelY[i]) * s.VelY[i] +
                   double(s.VelZ[i]) * s.VelZ[i]);
}

TEST(RandomiseVelocities, SpeedsComeFromTheDrawnClassesAlongUnitDirections) {
  struct Case {
    int particles;
    float ratio;
    const std::map<int, int>& speeds;
  };
  for (const Case& c : {Case{343, 1, kSpeedsAtRatio1}, Case{343, 2, kSpeedsAtRatio2},
                        Case{64, 1, kSpeedsAtRatio1}}) {
    SCOPED_TRACE(::testing::Message() << c.particles << " particles, ratio " << c.ratio);
    LoadedSimulation w(static_cast<std::int16_t>(c.particles));
    Simulation& s = w.sim;
    s.DiameterRatio = c.ratio;
    s.RandomiseVelocities();

    // The drawn entries are the ones left at 0, one per particle.
    const auto left = s.SpeedTable;
    s.FillSpeedTable();
    std::vector<int> expected;
    for (int n = 0; n < 400; ++n)
      if (left[n] == 0) expected.push_back(c.speeds.at(s.SpeedTable[n]));
    ASSERT_EQ(int(expected.size()), c.particles);

    std::vector<int> measured;
    std::set<std::tuple<float, float, float>> distinct;
    for (int i = 0; i < c.particles; ++i) {
      const double length = Length(s, i);
      const int speed = int(std::lround(length / s.SpeedScale));
      measured.push_back(speed);
      if (speed != 0) {
        EXPECT_NEAR(length / (speed * s.SpeedScale), 1, 1e-5) << i;
      }
      distinct.insert({s.VelX[i], s.VelY[i], s.VelZ[i]});
    }
    std::sort(expected.begin(), expected.end());
    std::sort(measured.begin(), measured.end());
    EXPECT_EQ(measured, expected);
    // The clock stands still here: reseeding from it must not repeat the draws.
    EXPECT_GT(int(distinct.size()), c.particles / 2);
  }
}

TEST(RandomiseVelocities, DrawsAngleAngleClassesAndDealInThatOrder) {
  LoadedSimulation w(64);
  Simulation& s = w.sim;
  s.DiameterRatio = 1.5f;
  quirell::UniformRandom replay = s.Rnd;
  s.RandomiseVelocities();

  // The same draws by hand, with the generator in the same state and the same clock.
  const double clock = w.clock.now, pi = 3.14159265358979;
  bool used[400] = {};
  replay.SeedFromClock(clock);
  for (int i = 0; i < 64; ++i) {
    SCOPED_TRACE(i);
    replay.SeedFromClock(clock);
    const float a = 180 * replay.Next();
    const float lower = a > 90 ? a - 90 : 90 - a, upper = a > 90 ? 270 - a : a + 90;
    const float b = lower + (upper - lower) * replay.Next();
    const float cx = float(std::cos(a * pi / 180)), cy = float(std::cos(b * pi / 180));
    const double rest = 1 - double(cx) * cx - double(cy) * cy;
    const float cz = float(rest) > 0 ? float(std::sqrt(rest)) : 1;
    int index;
    do
      index = int(400 * double(replay.Next()));
    while (used[index]);
    used[index] = true;
    const int m = int(6 * double(replay.Next()) + 1);
    struct Deal {
      float x, y, z;
    };
    const Deal deals[] = {{cx, cy, cz}, {cx, cz, cy}, {cy, cx, cz},
                          {cy, cz, cx}, {cz, cx, cy}, {cz, cy, cx}};
    const Deal d = deals[m - 1];
    EXPECT_EQ(s.SpeedTable[index], 0);
    // The speed is the drawn class's; what is checked here is who gets which cosine.
    const double speed = Length(s, i);
    if (speed == 0) continue; // the slowest classes
    EXPECT_FLOAT_EQ(float(s.VelX[i] / speed), d.x);
    EXPECT_FLOAT_EQ(float(s.VelY[i] / speed), d.y);
    EXPECT_FLOAT_EQ(float(s.VelZ[i] / speed), d.z);
  }
}

TEST(RandomiseVelocities, AnExhaustedTableGivesThePlainRatio) {
  LoadedSimulation w(343);
  Simulation& s = w.sim;
  // One layer of 401 particles: the last one finds every class used.
  s.EdgeCount = 401;
  s.PerLayer = 401;
  s.DiameterRatio = 1.5f;
  s.RandomiseVelocities();
  EXPECT_EQ(std::count(s.SpeedTable.begin(), s.SpeedTable.begin() + 400, 0), 400);
  // 1.5 rounds to the even 2.
  EXPECT_NEAR(Length(s, 400), 2 * s.SpeedScale, 1e-3);
}

TEST(LayOutSolid, OnTheFloorOrInTheWell) {
  LoadedSimulation w(343);
  Simulation& s = w.sim;
  for (int t = 0; t < 3; ++t)
    s.StepSolid(); // the cube drawn
  s.Cercle[10].FillColour = {255, 0, 0};
  s.Cercle[10].Tag = '0';
  s.Cercle[343].Tag = '0';
  const auto posX = s.PosX, velY = s.VelY;

  s.LayOutSolid();
  EXPECT_FLOAT_EQ(s.SolidOriginX, 1366.25f);
  EXPECT_FLOAT_EQ(s.SolidOriginY, 8653.25f);
  EXPECT_FLOAT_EQ(s.SolidOriginZ, 3027.5f);
  EXPECT_EQ(s.DrawSize, 135);
  for (int i = 0; i < kCircleCount; ++i) {
    ASSERT_FALSE(s.Cercle[i].Visible) << i;
    // The used circles at DrawSize; the unused keep their size.
    const float size = i < s.ParticleCount ? 135 : 150;
    ASSERT_EQ(s.Cercle[i].Width, size) << i;
    ASSERT_EQ(s.Cercle[i].Height, size) << i;
    if (i < s.ParticleCount) {
      ASSERT_EQ(s.ParticleSize[i], 135) << i;
    }
  }
  // Nothing else is touched but the tags of the particles in use, which follow the cube.
  EXPECT_EQ(s.PosX, posX);
  EXPECT_EQ(s.VelY, velY);
  EXPECT_EQ(s.Cercle[10].FillColour, (Rgb{255, 0, 0}));
  EXPECT_EQ(s.Cercle[10].Tag, '3');
  EXPECT_EQ(s.Cercle[343].Tag, '0');

  s.InWell = true;
  s.LayOutSolid();
  EXPECT_FLOAT_EQ(s.SolidOriginX, 3477.5f);
  EXPECT_FLOAT_EQ(s.SolidOriginY, 10070.75f);
  EXPECT_FLOAT_EQ(s.SolidOriginZ, 3027.5f);
  for (int i = 0; i < s.ParticleCount; ++i)
    ASSERT_EQ(s.Cercle[i].Tag, '0') << i;
}

TEST(LayOutSolid, RestoresTheChosenDiameter) {
  LoadedSimulation w(64);
  Simulation& s = w.sim;
  s.Diameter = 120; // as a gas leaves it
  s.DefaultDiameter = 225;
  s.LayOutSolid();
  EXPECT_EQ(s.Diameter, 225);
  EXPECT_FLOAT_EQ(s.DrawSize, 202.5f);
  EXPECT_FLOAT_EQ(s.WellWidth, 4 * 202.5f);
}

TEST(FirstLayout, LeavesTheCubeHiddenForTheFirstTick) {
  LoadedSimulation w(216);
  const Simulation& s = w.sim;
  EXPECT_TRUE(s.Caja.Visible);
  EXPECT_EQ(s.SolidOriginX, s.FloorOriginX);
  EXPECT_EQ(std::count(s.SpeedTable.begin(), s.SpeedTable.begin() + 400, 0), 216);
  for (const Circle& c : s.Cercle)
    ASSERT_FALSE(c.Visible);
}

} // namespace
} // namespace trevalo
