// The liquid: reflected and clamped by the six faces of its region at the bottom of the
// well, with contacts that exchange, separate, or leave two particles together.
#include "tests/engine/fixture.h"

#include <gtest/gtest.h>

namespace trevalo {
namespace {

using testing::LoadedSimulation;
using testing::TestSimulation;

// A liquid of one or two particles in the well of a 64-particle vessel.
struct FewParticleLiquid {
  explicit FewParticleLiquid(int n) {
    s.LatticeSpacing = 1.016f;
    s.BuildVessel();
    s.InWell = true;
    s.StateLetter = State::Liquid;
    testing::UseParticles(s, n);
    left = s.WellOriginX, right = s.WellOriginX + s.WellWidth - D;
    // As high as the solid cube: EdgeCount - 1 pitches above the well's lattice origin.
    top = s.WellOriginY - (s.EdgeCount - 1) * s.LatticeSpacing * D, bottom = s.WellOriginY;
    front = s.WellOriginZ, back = s.WellOriginZ + s.WellDepth - D;
    for (int i = 0; i < n; ++i)
      Place(i, left + 100, bottom - 200, front + 100);
  }
  void Place(int i, float x, float y, float z) {
    s.PosX[i] = x;
    s.PosY[i] = y;
    s.PosZ[i] = z;
    s.VelX[i] = s.VelY[i] = s.VelZ[i] = 0;
  }
  LoadedSimulation f{64};
  TestSimulation& s = f.sim;
  const float D = s.Diameter;
  float left, right, top, bottom, front, back; // the region's faces
};

TEST(LiquidFaces, AParticleOnAFaceIsTurnedOutClampedBackThenLeaves) {
  FewParticleLiquid l(1);
  TestSimulation& s = l.s;
  enum Axis { X, Y, Z };
  const struct {
    const char* name;
    Axis axis;
    float face, inward;
  } cases[] = {
      {"left", X, l.left, 7},      {"right", X, l.right, -7}, {"top", Y, l.top, 7},
      {"bottom", Y, l.bottom, -7}, {"front", Z, l.front, 7},  {"back", Z, l.back, -7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    l.Place(0, l.left + 100, l.bottom - 200, l.front + 100);
    float* p[3] = {&s.PosX[0], &s.PosY[0], &s.PosZ[0]};
    float* v[3] = {&s.VelX[0], &s.VelY[0], &s.VelZ[0]};
    *p[c.axis] = c.face;
    *v[c.axis] = c.inward;

    s.StepLiquid();
    EXPECT_EQ(*v[c.axis], -c.inward);
    EXPECT_EQ(*p[c.axis], c.face);
    s.StepLiquid();
    EXPECT_EQ(*v[c.axis], c.inward);
    EXPECT_EQ(*p[c.axis], c.face + c.inward);
    EXPECT_EQ(s.Cercle[0].Left, s.ScreenX[0]);
    EXPECT_EQ(s.Cercle[0].Top, s.ScreenY[0]);
    EXPECT_TRUE(s.Cercle[0].Visible);
  }
}

TEST(LiquidFaces, AParticleAboveTheTopIsTurnedWhateverItsDirectionAndClamped) {
  for (float vy : {20.0f, -20.0f}) {
    SCOPED_TRACE(vy);
    FewParticleLiquid l(1);
    TestSimulation& s = l.s;
    s.PosY[0] = l.top - 50;
    s.VelY[0] = vy;
    s.StepLiquid();
    EXPECT_EQ(s.VelY[0], -vy);
    EXPECT_EQ(s.PosY[0], l.top);
  }
}

TEST(LiquidContacts, ExchangeSeparateOrLeaveTogether) {
  const struct {
    const char* name;
    float dx, dz; // of particle 1 from particle 0, in diameters
    float v0, v1; // VelX of each
    float ev0, ev1;
    bool together;
  } cases[] = {
      {"exactly one diameter: exchanged, not separated", 0.6f, 0.8f, 3, -2, -2, 3, false},
      {"same place, at rest: left together", 0, 0, 0, 0, 0, 0, true},
      {"a component below one half is lost for good", 0.9f, 0, 0.3f, 0.4f, 0, 0.3f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FewParticleLiquid l(2);
    TestSimulation& s = l.s;
    const float x = l.left + 100, y = l.bottom - 200, z = l.front + 100;
    l.Place(1, x + c.dx * l.D, y, z + c.dz * l.D);
    s.VelX[0] = c.v0;
    s.VelX[1] = c.v1;

    s.StepLiquid();
    EXPECT_EQ(s.VelX[0], c.ev0);
    EXPECT_EQ(s.VelX[1], c.ev1);
    if (c.together) {
      EXPECT_EQ(s.PosX[0], s.PosX[1]);
      EXPECT_EQ(s.PosY[0], s.PosY[1]);
      EXPECT_EQ(s.PosZ[0], s.PosZ[1]);
    } else {
      EXPECT_GE(s.DistanceTwips(0, 1), l.D * 0.9999f);
    }
    if (c.ev0 == 0) {
      // Nothing gives the liquid a still component back.
      for (int tick = 0; tick < 3; ++tick)
        s.StepLiquid();
      EXPECT_EQ(s.VelX[0], 0);
    }
  }
}

TEST(LiquidContacts, AParticleIsPushedOutOfALowerIndexItMovesInto) {
  FewParticleLiquid l(2);
  TestSimulation& s = l.s;
  const float x = l.left + 100;
  s.PosX[1] = x + 1.2f * l.D;
  s.VelX[1] = -0.5f * l.D;

  s.StepLiquid();
  EXPECT_EQ(s.PosX[0], x); // never moved by the other's separation
  EXPECT_FLOAT_EQ(s.PosX[1], x + l.D);
  EXPECT_EQ(s.VelX[0], 0);
  EXPECT_EQ(s.VelX[1], -0.5f * l.D);
}

} // namespace
} // namespace trevalo
