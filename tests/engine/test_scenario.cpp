// From start-up through melting, the liquid, boiling, the gas, liquation and the solid
// forming in the well, with the invariants checked after every tick.
#include "tests/engine/scenario.h"

#include <gtest/gtest.h>

#include <string>

namespace trevalo {
namespace {

using testing::kCondensingTickLimit;
using testing::kMeltingTickLimit;
using testing::Scenario;

// Every particle in use inside the well's box. The solid entering from the liquid takes
// the well's origin from before the vessel is rebuilt for its lattice, a few twips off.
bool AllInWell(const Simulation& s) {
  const float t = s.Diameter / 10;
  for (int i = 0; i < s.ParticleCount; ++i) {
    if (s.PosX[i] < s.WellOriginX - t || s.PosX[i] > s.WellOriginX + s.WellWidth) return false;
    if (s.PosY[i] < s.FloorY || s.PosY[i] > s.FloorY + s.WellHeight) return false;
    if (s.PosZ[i] < s.WellOriginZ - t || s.PosZ[i] > s.WellOriginZ + s.WellDepth) return false;
  }
  return true;
}

class ThroughEveryState : public ::testing::TestWithParam<int> {};

TEST_P(ThroughEveryState, FromStartUp) {
  Scenario run(static_cast<std::int16_t>(GetParam()));
  Simulation& s = run.s;
  ASSERT_TRUE(run.Run(20));
  EXPECT_EQ(s.StateLetter, 'S');

  // Heated to 150: the solid on the floor melts into the well.
  s.UserSetsTemperature(150);
  ASSERT_EQ(s.StateLetter, 'F');
  EXPECT_EQ(s.VScrollTemp.Value, 200);
  ASSERT_TRUE(run.RunWhile('F', kMeltingTickLimit));
  ASSERT_EQ(s.StateLetter, 'L');
  EXPECT_TRUE(s.InWell);
  EXPECT_EQ(s.lblPropietats.Caption, s.LiquidText);
  EXPECT_TRUE(s.VScrollTemp.Enabled);
  EXPECT_TRUE(AllInWell(s));
  ASSERT_TRUE(run.Run(100));
  EXPECT_TRUE(AllInWell(s));

  s.UserSetsTemperature(150);
  ASSERT_TRUE(run.Run(50));
  EXPECT_EQ(s.StateLetter, 'L');

  // Boiling, then a hotter gas that fills the vessel and passes the well's mouth.
  s.UserSetsTemperature(100);
  EXPECT_EQ(s.StateLetter, 'G');
  EXPECT_TRUE(s.Label2.Visible);
  EXPECT_EQ(s.Label2.Caption, "------ Ebullició");
  ASSERT_TRUE(run.Run(50));
  s.UserSetsTemperature(50);
  EXPECT_FALSE(s.Label2.Visible);
  EXPECT_EQ(s.lblPropietats.Caption, s.GasText);
  ASSERT_TRUE(run.Run(1500));
  int outOfWell = 0;
  for (int i = 0; i < s.ParticleCount; ++i)
    outOfWell += s.Cercle[i].Tag == '3';
  EXPECT_GT(outOfWell, s.ParticleCount / 2);

  // Cooled to 150: liquation, and the liquid settles in the well.
  s.UserSetsTemperature(150);
  ASSERT_EQ(s.StateLetter, 'C');
  EXPECT_EQ(s.Label2.Caption, "------- Liquació");
  EXPECT_FALSE(s.VScrollTemp.Enabled);
  ASSERT_TRUE(run.RunWhile('C', kCondensingTickLimit));
  ASSERT_EQ(s.StateLetter, 'L');
  EXPECT_EQ(s.tmrRellotge.Interval, 60);
  EXPECT_EQ(s.lblPropietats.Caption, s.LiquidText);
  EXPECT_TRUE(AllInWell(s));

  // Cooled to 250: the solid forms in the well.
  s.UserSetsTemperature(250);
  ASSERT_EQ(s.StateLetter, 'S');
  ASSERT_TRUE(run.Run(5));
  EXPECT_TRUE(s.InWell);
  EXPECT_TRUE(s.AccionsPou.Enabled);
  EXPECT_EQ(s.lblPropietats.Caption, s.SolidText);
  EXPECT_TRUE(AllInWell(s));
}

INSTANTIATE_TEST_SUITE_P(Particles, ThroughEveryState, ::testing::Values(64, 343));

} // namespace
} // namespace trevalo
