// The pairwise contacts: the velocity exchange with its rounding, the push-out, and the
// separation with its clamp.
#include "simulation/engine/near_pairs.h"
#include "tests/engine/fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace trevalo {
namespace {

using testing::LoadedSimulation;
using testing::TestSimulation;

// Only the first n particles take part, at rest far from each other; the rest of the
// store is left as it is.
void Only(TestSimulation& s, int n) {
  testing::UseParticles(s, n);
  for (int i = 0; i < n; ++i) {
    s.PosX[i] = 1000 + 1000 * i;
    s.PosY[i] = 2000;
    s.PosZ[i] = 500;
    s.VelX[i] = s.VelY[i] = s.VelZ[i] = 1;
  }
}

TEST(Exchange, LowerIndexReceivesTheOthersComponentRoundedHalvesToEven) {
  const struct {
    float theirs, received;
  } cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-0.4f, 0}, {0.5f, 0}, {-7.51f, -8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.theirs);
    LoadedSimulation f(64);
    TestSimulation& s = f.sim;
    Only(s, 2);
    s.PosX[1] = s.PosX[0] + s.Diameter / 2;
    s.VelX[0] = 1.25f;
    s.VelY[0] = -3.75f;
    s.VelZ[0] = 0.3f;
    s.VelX[1] = s.VelY[1] = s.VelZ[1] = c.theirs;

    s.ExchangeOnCollision(0);
    EXPECT_EQ(s.VelX[0], c.received);
    EXPECT_EQ(s.VelY[0], c.received);
    EXPECT_EQ(s.VelZ[0], c.received);
    EXPECT_EQ(s.VelX[1], 1.25f);
    EXPECT_EQ(s.VelY[1], -3.75f);
    EXPECT_EQ(s.VelZ[1], 0.3f);
  }
}

TEST(Exchange, ActsFromContactInwardsAndPushesOnlyTheLowerIndexOut) {
  const struct {
    const char* name;
    float dx, dy, dz; // of particle 1 from particle 0, in diameters
    bool exchanged, moved;
  } cases[] = {
      {"apart", 1.01f, 0, 0, false, false},
      {"exactly one diameter", 0.6f, 0, 0.8f, true, false},
      {"overlapping", 0.3f, -0.4f, 0, true, true},
      {"same place", 0, 0, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadedSimulation f(64);
    TestSimulation& s = f.sim;
    Only(s, 2);
    const float d = s.Diameter;
    s.PosX[1] = s.PosX[0] + c.dx * d;
    s.PosY[1] = s.PosY[0] + c.dy * d;
    s.PosZ[1] = s.PosZ[0] + c.dz * d;
    s.VelX[0] = 5;
    s.VelX[1] = -7;
    const float x0 = s.PosX[0], y0 = s.PosY[0], z0 = s.PosZ[0];
    const float x1 = s.PosX[1], y1 = s.PosY[1], z1 = s.PosZ[1];

    s.ExchangeOnCollision(0);
    EXPECT_EQ(s.VelX[0], c.exchanged ? -7 : 5);
    EXPECT_EQ(s.VelX[1], c.exchanged ? 5 : -7);
    EXPECT_EQ(s.PosX[1], x1);
    EXPECT_EQ(s.PosY[1], y1);
    EXPECT_EQ(s.PosZ[1], z1);
    if (c.moved) {
      // On the line from particle 1 through where particle 0 was, one diameter away.
      EXPECT_NEAR(s.DistanceTwips(0, 1), d, 1e-3);
      EXPECT_NEAR((s.PosX[0] - x1) * (y0 - y1), (s.PosY[0] - y1) * (x0 - x1), 1e-2);
    } else {
      EXPECT_EQ(s.PosX[0], x0);
      EXPECT_EQ(s.PosY[0], y0);
      EXPECT_EQ(s.PosZ[0], z0);
    }
  }
}

TEST(Exchange, MeasuresEachLaterParticleFromWhereTheLastPushLeftIt) {
  LoadedSimulation f(64);
  TestSimulation& s = f.sim;
  Only(s, 4);
  // 0 touches 1 and is pushed left onto 2, which it did not touch before; 3 is far off.
  s.PosX[0] = 950;
  s.PosX[1] = 1000;
  s.PosX[2] = 750;
  s.PosY[0] = s.PosY[1] = s.PosY[2] = 2000;
  s.PosZ[0] = s.PosZ[1] = s.PosZ[2] = 500;
  s.VelX[0] = 1;
  s.VelX[1] = 2;
  s.VelX[2] = 3;

  s.ExchangeOnCollision(0);
  EXPECT_EQ(s.PosX[0], 900); // 1000 - 150, then 750 + 150
  EXPECT_EQ(s.VelX[0], 3);
  EXPECT_EQ(s.VelX[1], 1);
  EXPECT_EQ(s.VelX[2], 2);
  EXPECT_EQ(s.PosX[1], 1000);
  EXPECT_EQ(s.PosX[2], 750);
  // What a measurement of every pair leaves behind: the last pair's distance.
  s.ExchangeOnCollision(1);
  EXPECT_EQ(s.PairDistance[1], s.DistanceTwips(1, 3));
  EXPECT_EQ(s.PairDistance[0], s.DistanceTwips(1, 3) / s.Diameter);
}

TEST(Separate, PushesOutOfEveryOtherParticleThenClampsIntoTheBox) {
  LoadedSimulation f(64);
  TestSimulation& s = f.sim;
  Only(s, 4);
  // Particle 2 overlaps 0 (a lower index); pushed out, it lies exactly one diameter from 3.
  s.PosX[2] = s.PosX[0] + 100;
  s.PosX[3] = s.PosX[0] + s.Diameter + 90;
  s.PosY[3] = s.PosY[2] + 120;
  s.VelX[2] = 4;
  s.PairDistance = {7, 8};

  s.SeparateAndClamp(2, 10000, 10000, 10000, 0, 0, 0);
  EXPECT_EQ(s.PosX[2], s.PosX[0] + s.Diameter);
  EXPECT_EQ(s.PosY[2], 2000);
  EXPECT_EQ(s.PosX[0], 1000);
  EXPECT_EQ(s.VelX[2], 4);
  EXPECT_EQ(s.VelX[0], 1); // no exchange here
  EXPECT_EQ(s.PairDistance, (std::array<float, 2>{7, 8}));

  // A particle inside the box that touches nobody stays where it is.
  const float x = s.PosX[1], y = s.PosY[1], z = s.PosZ[1];
  s.SeparateAndClamp(1, 10000, 10000, 10000, 0, 0, 0);
  EXPECT_EQ(s.PosX[1], x);
  EXPECT_EQ(s.PosY[1], y);
  EXPECT_EQ(s.PosZ[1], z);
}

TEST(Separate, ClampsEachAxisToTheBoxLessOneDiameter) {
  // Box 1000 x 2000 x 3000 at (100, 200, 300); with Diameter 150 the corner may range over
  // 100..950, 200..2050 and 300..3150.
  const struct {
    float x, y, z, ex, ey, ez;
  } cases[] = {
      {50, 1000, 1000, 100, 1000, 1000},  {960, 1000, 1000, 950, 1000, 1000},
      {500, 199, 1000, 500, 200, 1000},   {500, 2100, 1000, 500, 2050, 1000},
      {500, 1000, -5, 500, 1000, 300},    {500, 1000, 3150.5f, 500, 1000, 3150},
      {100, 2050, 3150, 100, 2050, 3150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y << ", " << c.z);
    LoadedSimulation f(64);
    TestSimulation& s = f.sim;
    Only(s, 1);
    s.PosX[0] = c.x;
    s.PosY[0] = c.y;
    s.PosZ[0] = c.z;
    s.SeparateAndClamp(0, 1000, 2000, 3000, 100, 200, 300);
    EXPECT_EQ(s.PosX[0], c.ex);
    EXPECT_EQ(s.PosY[0], c.ey);
    EXPECT_EQ(s.PosZ[0], c.ez);
    EXPECT_EQ(s.VelX[0], 1);
    EXPECT_EQ(s.VelY[0], 1);
    EXPECT_EQ(s.VelZ[0], 1);
  }
}

// The scan that spares the exact measurement of far pairs must never pass over a pair that
// the measurement finds within one diameter, also right at the boundary.
TEST(NearScan, NeverSkipsAPairWithinOneDiameter) {
  LoadedSimulation f(343);
  TestSimulation& s = f.sim;
  std::mt19937 gen(7);
  std::uniform_real_distribution<float> unit(-1, 1);
  std::uniform_real_distribution<float> place(0, 12000);
  for (float diameter : {150.0f, 75.0f, 168.75f, 300.0f}) {
    s.Diameter = diameter;
    const float limit = NearLimit(diameter);
    for (int round = 0; round < 200; ++round) {
      s.PosX[0] = place(gen);
      s.PosY[0] = place(gen);
      s.PosZ[0] = place(gen);
      // Directions at random, distances clustered around one diameter.
      for (int j = 1; j < s.ParticleCount; ++j) {
        float ux = unit(gen), uy = unit(gen), uz = unit(gen);
        const float norm = std::sqrt(ux * ux + uy * uy + uz * uz);
        const float r = diameter * (1 + unit(gen) * (j % 3 == 0 ? 1e-6f : 1e-3f));
        s.PosX[j] = s.PosX[0] + ux / norm * r;
        s.PosY[j] = s.PosY[0] + uy / norm * r;
        s.PosZ[j] = s.PosZ[0] + uz / norm * r;
      }
      int j = 1;
      for (;;) {
        const int next = NextNear(s.PosX.data(), s.PosY.data(), s.PosZ.data(), s.PosX[0], s.PosY[0],
                                  s.PosZ[0], limit, j, s.ParticleCount);
        for (; j < next; ++j)
          ASSERT_GT(s.DistanceTwips(0, j) / diameter, 1) << j;
        if (next == s.ParticleCount) break;
        j = next + 1;
      }
    }
  }
}

// The grid must not pass over such a pair either, wherever the particles are: spread as a
// gas, crowded into a few cells, or out of the grid's range, and after particles move.
TEST(NearScan, TheGridNeverSkipsAPairWithinOneDiameter) {
  LoadedSimulation f(343);
  TestSimulation& s = f.sim;
  const int n = s.ParticleCount;
  const float d = s.Diameter;
  std::mt19937 gen(11);
  std::uniform_real_distribution<float> unit(-1, 1);
  std::uniform_real_distribution<float> vessel(0, 9000);
  std::uniform_int_distribution<int> pick(1, n - 1);
  NearGrid grid;
  const struct {
    const char* name;
    int clustered; // particles heaped around a few places
    bool strays;   // a few far out, at infinity or NaN
  } layouts[] = {{"gas", 0, false}, {"gas with strays", 0, true}, {"heaps", 200, true}};
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.name);
    for (int i = 0; i < n; ++i) {
      s.PosX[i] = vessel(gen);
      s.PosY[i] = vessel(gen);
      s.PosZ[i] = vessel(gen) * 0.75f;
    }
    for (int i = 1; i <= layout.clustered; ++i) {
      const int heap = i % 4;
      s.PosX[i] = 1000 + heap * 2000 + unit(gen) * d;
      s.PosY[i] = 3000 + unit(gen) * d;
      s.PosZ[i] = 2000 + unit(gen) * d;
    }
    if (layout.strays) {
      s.PosX[n - 1] = 5e7f;
      s.PosY[n - 2] = std::numeric_limits<float>::infinity();
      s.PosZ[n - 3] = std::numeric_limits<float>::quiet_NaN();
      s.PosX[n - 4] = -2e6f;
    }
    grid.File(s.PosX.data(), s.PosY.data(), s.PosZ.data(), n, d);
    ASSERT_TRUE(grid.Active()); // the strays and the gas spread it over the vessel

    for (int round = 0; round < 3000; ++round) {
      // Particle 0 is the one being visited: put it next to another, or anywhere.
      const int other = pick(gen);
      const float r = d * (1 + unit(gen) * 0.01f);
      float ux = unit(gen), uy = unit(gen), uz = unit(gen);
      const float norm = std::sqrt(ux * ux + uy * uy + uz * uz);
      s.PosX[0] = round % 7 == 0 ? vessel(gen) : s.PosX[other] + ux / norm * r;
      s.PosY[0] = s.PosY[other] + uy / norm * r;
      s.PosZ[0] = s.PosZ[other] + uz / norm * r;
      if (round % 101 == 0) s.PosX[0] = -3e6f;
      // From 0: the visited particle itself is never its own partner.
      int j = 0;
      for (;;) {
        const int next = grid.Next(s.PosX.data(), s.PosY.data(), s.PosZ.data(), 0, j, n);
        ASSERT_NE(next, 0);
        for (; j < next; ++j)
          ASSERT_FALSE(j > 0 && s.DistanceTwips(0, j) / d <= 1) << round << " " << j;
        if (next == n) break;
        j = next + 1;
      }
      // Another particle has had its turn and moved.
      if (round % 3 == 0) {
        const int k = pick(gen);
        s.PosX[k] += unit(gen) * 400;
        s.PosY[k] += unit(gen) * 400;
        grid.Refile(k, s.PosX[k], s.PosY[k], s.PosZ[k]);
      }
    }
    grid.Clear();
    EXPECT_FALSE(grid.Active());
  }
}

} // namespace
} // namespace trevalo
