// The solid's vibration: lattice places, jitter, visibility and drawing order.
#include "fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace trevalo {
namespace {

using testing::LoadedSimulation;
using testing::TestSimulation;

struct Site {
  int column, row, layer;
};

Site SiteOf(const TestSimulation& s, int n) {
  const int i = n % s.PerLayer;
  return {i % s.EdgeCount, i / s.EdgeCount, n / s.PerLayer};
}

TEST(StepSolid, AtSpacingOneTheCubeStandsExactlyOnItsLattice) {
  LoadedSimulation w(125);
  TestSimulation& s = w.sim;
  s.StepSolid();
  const auto x = s.PosX, y = s.PosY, z = s.PosZ;
  for (int t = 0; t < 5; ++t)
    s.StepSolid();
  EXPECT_EQ(s.PosX, x);
  EXPECT_EQ(s.PosY, y);
  EXPECT_EQ(s.PosZ, z);
  for (int n = 0; n < s.ParticleCount; ++n) {
    const Site site = SiteOf(s, n);
    ASSERT_FLOAT_EQ(s.PosX[n], s.SolidOriginX + site.column * 135.0f) << n;
    ASSERT_FLOAT_EQ(s.PosY[n], s.SolidOriginY - site.row * 135.0f) << n;
    ASSERT_FLOAT_EQ(s.PosZ[n], s.SolidOriginZ + site.layer * 135.0f) << n;
  }
  // Neighbours in a row touch: the pitch is the drawn size.
  EXPECT_FLOAT_EQ(s.PosX[1] - s.PosX[0], s.DrawSize);
}

TEST(StepSolid, JitterBoundsAtTheMeltingSpacing) {
  LoadedSimulation w(64);
  TestSimulation& s = w.sim;
  s.LatticeSpacing = 1.016f;
  const double pitch = 1.016 * 135;
  double lowX = 1e9, highX = -1e9, lowY = 1e9, highY = -1e9, lowZ = 1e9, highZ = -1e9;
  for (int t = 0; t < 200; ++t) {
    s.StepSolid();
    for (int n = 0; n < s.ParticleCount; ++n) {
      const Site site = SiteOf(s, n);
      const double dx = s.PosX[n] - (s.SolidOriginX + site.column * pitch);
      const double below = s.PosY[n] - (s.SolidOriginY - site.row * pitch);
      const double dz = s.PosZ[n] - (s.SolidOriginZ + site.layer * pitch);
      lowX = std::min(lowX, dx), highX = std::max(highX, dx);
      lowY = std::min(lowY, below), highY = std::max(highY, below);
      lowZ = std::min(lowZ, dz), highZ = std::max(highZ, dz);
    }
  }
  // ±1.08 twips across and in depth; 1.08 to 3.24 twips below the place, never above.
  const double tolerance = 2e-3;
  EXPECT_GE(lowX, -1.08 - tolerance);
  EXPECT_LE(highX, 1.08 + tolerance);
  EXPECT_GE(lowZ, -1.08 - tolerance);
  EXPECT_LE(highZ, 1.08 + tolerance);
  EXPECT_GE(lowY, 1.08 - tolerance);
  EXPECT_LE(highY, 3.24 + tolerance);
  // ...and the whole range is used.
  EXPECT_LT(lowX, -1.0);
  EXPECT_GT(highX, 1.0);
  EXPECT_LT(lowZ, -1.0);
  EXPECT_GT(highZ, 1.0);
  EXPECT_LT(lowY, 1.16);
  EXPECT_GT(highY, 3.16);
}

TEST(StepSolid, ThreeDrawsPerParticleInTheOrderXYZ) {
  LoadedSimulation w(343);
  TestSimulation& s = w.sim;
  s.LatticeSpacing = 1.016f;
  quirell::UniformRandom replay = s.Rnd;
  s.StepSolid();
  // Particle 0 sits on the origin's site: its offsets come from the first three draws.
  const double range = 0.016 * 135;
  EXPECT_NEAR(s.PosX[0] - s.SolidOriginX, (replay.Next() - 0.5) * range, 1e-3);
  EXPECT_NEAR(s.PosY[0] - s.SolidOriginY, (replay.Next() + 0.5) * range, 1e-3);
  EXPECT_NEAR(s.PosZ[0] - s.SolidOriginZ, (replay.Next() - 0.5) * range, 1e-3);
  // Hidden particles draw too.
  for (int k = 3; k < 3 * s.ParticleCount; ++k)
    replay.Next();
  EXPECT_EQ(replay.Next(), s.Rnd.Next());
}

TEST(StepSolid, OnlyTheFacesTheViewShowsAreDrawn) {
  struct Case {
    int particles, hidden;
  };
  for (const Case c : {Case{64, 9}, Case{125, 32}, Case{216, 75}, Case{343, 144}}) {
    SCOPED_TRACE(c.particles);
    LoadedSimulation w(static_cast<std::int16_t>(c.particles));
    TestSimulation& s = w.sim;
    s.StepSolid();
    int hidden = 0;
    for (int n = 0; n < s.ParticleCount; ++n) {
      if (s.Cercle[n].Visible) continue;
      ++hidden;
      const Site site = SiteOf(s, n);
      // Inside the cube: behind the three front layers, left of the right column and
      // below the top row.
      EXPECT_GE(site.layer, 3) << n;
      EXPECT_LE(site.column, s.EdgeCount - 2) << n;
      EXPECT_LE(site.row, s.EdgeCount - 2) << n;
    }
    EXPECT_EQ(hidden, c.hidden);
    for (int n = s.ParticleCount; n < kCircleCount; ++n)
      ASSERT_FALSE(s.Cercle[n].Visible) << n;
  }
}

TEST(StepSolid, AHiddenParticleMovesButItsCircleStays) {
  LoadedSimulation w(343);
  TestSimulation& s = w.sim;
  s.StepSolid();
  s.LatticeSpacing = 1.016f;
  const int inner = 5 * 49;        // layer 5, column 0, row 0
  const int rightEdge = inner + 6; // layer 5, right column
  s.Cercle[inner].Left = s.Cercle[inner].Top = -1;
  s.Cercle[inner].Visible = true; // as a fluid state leaves it
  const float screenX = s.ScreenX[inner], x = s.PosX[inner], y = s.PosY[inner];
  const float rightLeft = s.Cercle[rightEdge].Left;

  s.StepSolid();
  EXPECT_FALSE(s.Cercle[inner].Visible);
  EXPECT_EQ(s.Cercle[inner].Left, -1);
  EXPECT_EQ(s.Cercle[inner].Top, -1);
  EXPECT_EQ(s.ScreenX[inner], screenX);
  EXPECT_NE(s.PosX[inner], x);
  EXPECT_NE(s.PosY[inner], y);

  EXPECT_TRUE(s.Cercle[rightEdge].Visible);
  EXPECT_NE(s.Cercle[rightEdge].Left, rightLeft);
  EXPECT_EQ(s.Cercle[rightEdge].Left, s.ScreenX[rightEdge]);
  EXPECT_EQ(s.Cercle[rightEdge].Top, s.ScreenY[rightEdge]);
  // Drawn in oblique projection: deeper is further right and higher.
  EXPECT_GT(s.ScreenX[rightEdge], s.PosX[rightEdge]);
  EXPECT_LT(s.ScreenY[rightEdge], s.PosY[rightEdge]);
}

TEST(StepSolid, FrontLayersCoverTheOnesBehind) {
  LoadedSimulation w(343);
  TestSimulation& s = w.sim;
  for (int t = 0; t < 3; ++t)
    s.StepSolid();
  // The view paints by ascending z: higher is in front.
  auto lowest = [&](int layer) {
    std::int64_t z = std::numeric_limits<std::int64_t>::max();
    for (int i = 0; i < s.PerLayer; ++i)
      if (s.Cercle[layer * s.PerLayer + i].Visible)
        z = std::min(z, s.Cercle[layer * s.PerLayer + i].Z);
    return z;
  };
  auto highest = [&](int layer) {
    std::int64_t z = std::numeric_limits<std::int64_t>::min();
    for (int i = 0; i < s.PerLayer; ++i)
      if (s.Cercle[layer * s.PerLayer + i].Visible)
        z = std::max(z, s.Cercle[layer * s.PerLayer + i].Z);
    return z;
  };
  for (int layer = 0; layer + 1 < s.EdgeCount; ++layer)
    EXPECT_GT(lowest(layer), highest(layer + 1)) << layer;
  // Inside the front layer, lower rows cover higher ones and left columns right ones.
  EXPECT_GT(s.Cercle[0].Z, s.Cercle[7].Z);
  EXPECT_GT(s.Cercle[0].Z, s.Cercle[1].Z);
  // The vessel's front outline stays over every particle.
  EXPECT_GT(s.shpCara[1].Z, highest(0));
}

} // namespace
} // namespace trevalo
