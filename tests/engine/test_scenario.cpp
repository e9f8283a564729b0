// From start-up through melting, the liquid, boiling, the gas, liquation and the solid
// forming in the well, with the invariants checked after every tick.
#include "tests/engine/containment.h"
#include "tests/engine/scenario.h"

#include <gtest/gtest.h>

#include <string>

namespace trevalo {
namespace {

using testing::Scenario;
using testing::TestSimulation;

// Every particle in use inside the well's box; the solid's trembling may take its first
// column and layer a little beyond the well's wall.
bool AllInWell(const TestSimulation& s) {
  const float t = testing::SolidSlack(s).x;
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
  TestSimulation& s = run.s;
  std::string seen;
  auto check = [&](const std::string& leg) {
    SCOPED_TRACE(leg);
    seen += Letter(s.StateLetter);
    if (leg == "solid on the floor") {
      EXPECT_EQ(s.StateLetter, State::Solid);
      EXPECT_FALSE(s.InWell);
    } else if (leg == "melting starts") {
      EXPECT_EQ(s.StateLetter, State::Melting);
      EXPECT_EQ(s.VScrollTemp.Value, 200);
      EXPECT_FALSE(s.VScrollTemp.Enabled);
    } else if (leg == "melted") {
      EXPECT_EQ(s.StateLetter, State::Liquid);
      EXPECT_TRUE(s.InWell);
      EXPECT_TRUE(s.VScrollTemp.Enabled);
      EXPECT_EQ(s.lblPropietats.Caption, s.LiquidText);
      EXPECT_TRUE(AllInWell(s));
    } else if (leg == "liquid moving") {
      EXPECT_EQ(s.StateLetter, State::Liquid);
      EXPECT_TRUE(AllInWell(s));
    } else if (leg == "boiling") {
      EXPECT_EQ(s.StateLetter, State::Gas);
      EXPECT_TRUE(s.Label2.Visible);
      EXPECT_EQ(s.Label2.Caption, "------ Ebullició");
    } else if (leg == "hotter gas") {
      EXPECT_FALSE(s.Label2.Visible);
      EXPECT_EQ(s.lblPropietats.Caption, s.GasText);
    } else if (leg == "gas") {
      // The gas has filled the vessel: most particles are out of the well.
      int free = 0;
      for (int i = 0; i < s.ParticleCount; ++i)
        free += s.Cercle[i].Tag == Place::Free;
      EXPECT_GT(free, s.ParticleCount / 2);
    } else if (leg == "liquation starts") {
      EXPECT_EQ(s.StateLetter, State::Condensing);
      EXPECT_EQ(s.Label2.Caption, "------- Liquació");
      EXPECT_FALSE(s.VScrollTemp.Enabled);
    } else if (leg == "condensed") {
      EXPECT_EQ(s.StateLetter, State::Liquid);
      EXPECT_EQ(s.tmrRellotge.Interval, 60);
      EXPECT_EQ(s.lblPropietats.Caption, s.LiquidText);
      EXPECT_TRUE(AllInWell(s));
    } else if (leg == "solid") {
      EXPECT_EQ(s.StateLetter, State::Solid);
      EXPECT_TRUE(s.InWell);
      EXPECT_TRUE(s.AccionsPou.Enabled);
      EXPECT_EQ(s.lblPropietats.Caption, s.SolidText);
      EXPECT_TRUE(AllInWell(s));
    }
  };
  ASSERT_TRUE(RunThroughEveryState(run, check));
  EXPECT_EQ(seen, "SFLLLLGGGGCLSS");
}

INSTANTIATE_TEST_SUITE_P(Particles, ThroughEveryState, ::testing::Values(64, 343));

} // namespace
} // namespace trevalo
