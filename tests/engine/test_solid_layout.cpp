// The solid's layout and the random velocities.
#include "fixture.h"

#include "common/direction.h"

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
using testing::TestSimulation;

TEST(SpeedTable, FiveSegmentsMirrored) {
  struct Segment {
    int from, to, speedClass, mirroredClass;
  };
  const Segment segments[] = {
      {0, 7, 10, 100}, {8, 23, 20, 90}, {24, 55, 30, 80}, {56, 119, 40, 70}, {120, 199, 50, 60}};
  LoadedSimulation w(64);
  TestSimulation& s = w.sim;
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

double Length(const TestSimulation& s, int i) {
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
    TestSimulation& s = w.sim;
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

// The draws of seed 12345 at ten in the morning, after the load's own draw: for each
// particle the speed class entry taken, its integer speed at ratio 1.5, and the three
// cosines as the drawn deal gives them to X, Y and Z. The speed scale is the liquid's at
// 150, so that it differs from the diameter.
TEST(RandomiseVelocities, DrawsOfAFixedSeed) {
  LoadedSimulation w(64);
  TestSimulation& s = w.sim;
  s.DiameterRatio = 1.5f;
  s.SpeedScale = 150 * 1.018f / 4;
  s.RandomiseVelocities();

  const struct {
    int particle, index, speed;
    float x, y, z;
  } draws[] = {
      {0, 4, 0, 0.492153406f, 0.2231576f, 0.841418862f},          // class 10, m 5
      {1, 186, 1, -0.139586613f, 0.930226743f, -0.339402139f},    // class 50, m 2
      {2, 160, 1, -0.00614587124f, -0.129320502f, 0.991583824f},  // m 1
      {3, 124, 1, 0.273067027f, 0.227956712f, 0.934596241f},      // m 4
      {4, 253, 2, 0.302348047f, -0.947595119f, -0.103194684f},    // class 60, m 5
      {6, 358, 2, 0.0876401365f, -0.288519114f, 0.953454733f},    // class 80, m 6
      {8, 236, 2, 0.000190416016f, 0.999981821f, 0.00602679374f}, // m 3
      {10, 195, 1, 0.250012577f, 0.959711313f, 0.128249586f},     // m 2, second index draw
  };
  const double scale = 150 * 1.018f / 4;
  for (const auto& d : draws) {
    SCOPED_TRACE(d.particle);
    EXPECT_EQ(s.SpeedTable[d.index], 0);
    EXPECT_FLOAT_EQ(s.VelX[d.particle], float(d.speed * scale * d.x));
    EXPECT_FLOAT_EQ(s.VelY[d.particle], float(d.speed * scale * d.y));
    EXPECT_FLOAT_EQ(s.VelZ[d.particle], float(d.speed * scale * d.z));
  }
}

// Two cosines that already make a unit vector, or a little more through rounding, leave
// the third at 1.
TEST(DirectionDraw, ThirdCosineIsOneWhenNothingIsLeft) {
  // a = 0, so b can only be 90.
  const float scripted[] = {0, 0.5f};
  int next = 0;
  const auto c = quirell::DrawDirectionCosines<float>([&] { return scripted[next++]; });
  EXPECT_EQ(next, 2);
  EXPECT_EQ(c[0], 1);
  EXPECT_NEAR(c[1], 0, 1e-7);
  EXPECT_EQ(c[2], 1);
}

TEST(RandomiseVelocities, AnExhaustedTableGivesThePlainRatio) {
  LoadedSimulation w(343);
  TestSimulation& s = w.sim;
  // One layer of 401 particles: the last one finds every class used.
  testing::SetEdgeAndLayer(s, 401, 401);
  s.DiameterRatio = 1.5f;
  s.RandomiseVelocities();
  EXPECT_EQ(std::count(s.SpeedTable.begin(), s.SpeedTable.begin() + 400, 0), 400);
  // 1.5 rounds to the even 2.
  EXPECT_NEAR(Length(s, 400), 2 * s.SpeedScale, 1e-3);
}

TEST(LayOutSolid, OnTheFloorOrInTheWell) {
  LoadedSimulation w(343);
  TestSimulation& s = w.sim;
  for (int t = 0; t < 3; ++t)
    s.StepSolid(); // the cube drawn
  s.Cercle[10].FillColour = {255, 0, 0};
  s.Cercle[10].Tag = Place::InWell;
  s.Cercle[343].Tag = Place::InWell;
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
  EXPECT_EQ(s.Cercle[10].Tag, Place::Free);
  EXPECT_EQ(s.Cercle[343].Tag, Place::InWell);

  s.InWell = true;
  s.LayOutSolid();
  EXPECT_FLOAT_EQ(s.SolidOriginX, 3477.5f);
  EXPECT_FLOAT_EQ(s.SolidOriginY, 10070.75f);
  EXPECT_FLOAT_EQ(s.SolidOriginZ, 3027.5f);
  for (int i = 0; i < s.ParticleCount; ++i)
    ASSERT_EQ(s.Cercle[i].Tag, Place::InWell) << i;
}

TEST(LayOutSolid, RestoresTheChosenDiameter) {
  LoadedSimulation w(64);
  TestSimulation& s = w.sim;
  s.Diameter = 120; // as a gas leaves it
  s.DefaultDiameter = 225;
  s.LayOutSolid();
  EXPECT_EQ(s.Diameter, 225);
  EXPECT_FLOAT_EQ(s.DrawSize, 202.5f);
  EXPECT_FLOAT_EQ(s.WellWidth, 4 * 202.5f);
}

TEST(FirstLayout, LeavesTheCubeHiddenForTheFirstTick) {
  LoadedSimulation w(216);
  const TestSimulation& s = w.sim;
  EXPECT_TRUE(s.Caja.Visible);
  EXPECT_EQ(s.SolidOriginX, s.FloorOriginX);
  EXPECT_EQ(std::count(s.SpeedTable.begin(), s.SpeedTable.begin() + 400, 0), 216);
  for (const Circle& c : s.Cercle)
    ASSERT_FALSE(c.Visible);
}

} // namespace
} // namespace trevalo
