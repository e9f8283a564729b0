// The main window's load, the shared projection and the tick dispatcher.
#include "fixture.h"
#include "simulation/engine/texts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace trevalo {
namespace {

using testing::LoadedSimulation;
using testing::TestSimulation;

// The bar runs from 300, the coldest value, so a fresh load is a solid on the floor beside the
// well. The counts follow from the budget: 343 is a cube of edge 7, with 49 particles in a layer.
TEST(Load, StateAfterStartAtScaleOne) {
  LoadedSimulation w(343);
  const TestSimulation& s = w.sim;
  EXPECT_EQ(s.ParticleCount, 343);
  EXPECT_EQ(s.EdgeCount, 7);
  EXPECT_EQ(s.PerLayer, 49);
  EXPECT_EQ(s.StateLetter, State::Solid);
  EXPECT_EQ(s.PrevTemperature, 300);
  EXPECT_EQ(s.VScrollTemp.Value, 300);
  EXPECT_FALSE(s.InWell);
  EXPECT_EQ(s.Diameter, 150);
  EXPECT_EQ(s.DefaultDiameter, 150);
  // The circles are laid out nine tenths as large as the diameter: 150 * 0.9 = 135.
  EXPECT_EQ(s.DrawSize, 135);
  EXPECT_EQ(s.LatticeSpacing, 1);
  EXPECT_EQ(s.SpeedScale, 150);
  EXPECT_EQ(s.PrevSpeedScale, 150);
  EXPECT_EQ(s.lblPropietats.Caption, texts::kSolidText);
  EXPECT_TRUE(s.lblSLG.Visible);
  EXPECT_EQ(s.lblSLG.Caption, "Sòlid");
  EXPECT_FLOAT_EQ(s.lblSLG.Top, 5980);
  EXPECT_FALSE(s.Label2.Visible);
  EXPECT_EQ(s.tmrRellotge.Interval, 1);
  EXPECT_TRUE(s.tmrRellotge.Enabled);
  // Goes through every circle, not just the 343 in use. ASSERT stops at the first wrong one
  // instead of reporting each.
  for (const Circle& c : s.Cercle) {
    ASSERT_EQ(c.Width, 150);
    ASSERT_EQ(c.Height, 150);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    ASSERT_EQ(c.FillColour, (Rgb{0, 160, 255}));
    ASSERT_EQ(c.BorderColour, (Rgb{0, 0, 255}));
    ASSERT_EQ(c.Tag, Place::Free);
  }
}

TEST(Load, ParticleBudgetIsTheCountFilesCube) {
  // Only the first element names std::pair. It fixes the element type of the list, and the bare
  // braces after it convert to it.
  for (auto [budget, edge] : {std::pair{64, 4}, {125, 5}, {216, 6}, {343, 7}}) {
    LoadedSimulation w(static_cast<std::int16_t>(budget));
    EXPECT_EQ(w.sim.EdgeCount, edge);
    EXPECT_EQ(w.sim.ParticleCount, budget);
  }
}

// The edge is held between 4 and 7: a cube of 8 would need 512 circles. 32767 is the largest
// std::int16_t, so the cast below leaves each budget as written.
TEST(Load, HoldsABudgetOutsideTheCirclesToTheCubesTheyFit) {
  // The count file's reader clamps too, but a caller that passes its own budget must not
  // overrun the 400 circles (1000 is a cube of 10).
  for (auto [budget, edge] : {std::pair{1000, 7}, {32767, 7}, {1, 4}, {0, 4}, {-5, 4}}) {
    LoadedSimulation w(static_cast<std::int16_t>(budget));
    EXPECT_EQ(w.sim.EdgeCount, edge) << budget;
    EXPECT_EQ(w.sim.ParticleCount, edge * edge * edge) << budget;
  }
}

// One screen scale and the sizes expected at it, each the value at scale 1 times the scale: 150 *
// 1.125 = 168.75. cajaLeft serves for the top of Caja as well.
struct LayoutCase {
  float scale;
  float boxWidth, viewHeight, boxDepth, baseDiameter, cajaLeft, label1Font;
};

TEST(Layout, ScalesWithTheScreen) {
  // The scales are exact binary fractions (9/8 and 25/32), so the products carry no rounding of
  // their own.
  const LayoutCase cases[] = {{1, 7500, 10000, 7000, 150, 200, 32},
                              {1.125f, 8437.5f, 11250, 7875, 168.75f, 225, 36},
                              {0.78125f, 5859.375f, 7812.5f, 5468.75f, 117.1875f, 156.25f, 25}};
  for (const auto& c : cases) {
    LoadedSimulation w(64, c.scale);
    const TestSimulation& s = w.sim;
    SCOPED_TRACE(c.scale);
    EXPECT_FLOAT_EQ(s.BoxWidth, c.boxWidth);
    EXPECT_FLOAT_EQ(s.ViewHeight, c.viewHeight);
    EXPECT_FLOAT_EQ(s.BoxDepth, c.boxDepth);
    EXPECT_FLOAT_EQ(s.BaseDiameter, c.baseDiameter);
    EXPECT_FLOAT_EQ(s.Caja.Left, c.cajaLeft);
    EXPECT_FLOAT_EQ(s.Caja.Top, c.cajaLeft);
    EXPECT_FLOAT_EQ(s.Label1.FontSize, c.label1Font);
    EXPECT_EQ(s.Margin, 10); // never scaled
  }
}

// The second block is the first times 1.125, as in 10450 * 1.125 = 11756.25. The width follows the
// same way: 15080 - 10450 = 4630, which becomes 5208.75.
TEST(Layout, RightColumnAtScaleOneAndOneEighth) {
  LoadedSimulation one(64, 1);
  EXPECT_FLOAT_EQ(one.sim.lblPropietats.Left, 10450);
  EXPECT_FLOAT_EQ(one.sim.lblPropietats.Left + one.sim.lblPropietats.Width, 15080);
  EXPECT_FLOAT_EQ(one.sim.Label2.Top, 2040);

  LoadedSimulation big(64, 1.125f);
  const TestSimulation& s = big.sim;
  EXPECT_FLOAT_EQ(s.lblPropietats.Left, 11756.25f);
  EXPECT_FLOAT_EQ(s.lblPropietats.Top, 8471.25f);
  EXPECT_FLOAT_EQ(s.lblPropietats.Width, 5208.75f);
  EXPECT_FLOAT_EQ(s.lblPropietats.Height, 3825);
  EXPECT_FLOAT_EQ(s.VScrollTemp.Left, 11925);
  EXPECT_FLOAT_EQ(s.VScrollTemp.Top, 2936.25f);
  EXPECT_FLOAT_EQ(s.VScrollTemp.Width, 540);
  EXPECT_FLOAT_EQ(s.VScrollTemp.Height, 4522.5f);
  EXPECT_FLOAT_EQ(s.Label2.Top, 2040); // its top is not laid out, so not scaled
  EXPECT_FLOAT_EQ(s.FontSize, 13.5f);
}

TEST(Layout, LabelRows) {
  // A negative value: not laid out here (the thumb's labels are placed by the thermometer).
  const struct {
    const char* name;
    // A pointer to member lets one table reach different labels. It is applied to controls() of a
    // simulation freshly loaded for the row.
    Label ControlsModel::*label;
    float scale, left, top, height, width, font;
  } rows[] = {
      {"lblTempMax", &ControlsModel::lblTempMax, 1, 10450, 2000, 650, 1560, 10},
      {"lblTempMin", &ControlsModel::lblTempMin, 1, 10450, 6760, 650, 1560, 10},
      {"lblSLG", &ControlsModel::lblSLG, 1, 11220, -1, 390, 810, 16},
      {"Label2", &ControlsModel::Label2, 1, 11200, -1, -1, -1, 32},
      {"Label2 scaled", &ControlsModel::Label2, 1.125f, 12600, -1, -1, -1, 36},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    LoadedSimulation w(64, r.scale);
    const Label& l = w.sim.controls().*r.label;
    EXPECT_FLOAT_EQ(l.Left, r.left);
    if (r.top >= 0) {
      EXPECT_FLOAT_EQ(l.Top, r.top);
    }
    if (r.height >= 0) {
      EXPECT_FLOAT_EQ(l.Height, r.height);
    }
    if (r.width >= 0) {
      EXPECT_FLOAT_EQ(l.Width, r.width);
    }
    EXPECT_FLOAT_EQ(l.FontSize, r.font);
    EXPECT_EQ(l.BackColour, (Rgb{220, 255, 255}));
  }
  LoadedSimulation w(64);
  EXPECT_EQ(w.sim.lblSLG.ForeColour, (Rgb{64, 64, 64}));
}

// Z is 0 at the front wall, where a particle is drawn at its own X and Y and at full size. Towards
// the back it shifts right and up and shrinks.
TEST(Projection, FrontAndBackWall) {
  LoadedSimulation w(64);
  TestSimulation& s = w.sim;
  // A length of 1125 * sqrt(2) at 45 degrees gives an offset of 1125 on both axes, so the back
  // wall is expected at 2000 + 1125 = 3125 and 6000 - 1125 = 4875.
  s.DepthLength = std::sqrt(1125.0f * 1125.0f * 2);
  s.DepthAngle = std::atan(1.0f);
  s.PosX[5] = 2000;
  s.PosY[5] = 6000;
  s.PosZ[5] = 0;
  s.ProjectParticle(5);
  EXPECT_EQ(s.ScreenX[5], 2000);
  EXPECT_EQ(s.ScreenY[5], 6000);
  EXPECT_EQ(s.Cercle[5].Left, 2000);
  EXPECT_EQ(s.Cercle[5].Top, 6000);
  EXPECT_EQ(s.DepthScaledSize(5), 150);

  // The deepest place a particle can take, its far side touching the back wall. The offset passes
  // through a root and an angle, hence the tolerance below.
  s.PosZ[5] = s.BoxDepth - s.Diameter;
  s.ProjectParticle(5);
  EXPECT_NEAR(s.ScreenX[5], 3125, 0.01);
  EXPECT_NEAR(s.ScreenY[5], 4875, 0.01);
  EXPECT_FLOAT_EQ(s.DepthScaledSize(5), 120);
}

TEST(Dispatcher, TransientLetterRunsNothing) {
  LoadedSimulation w(64);
  TestSimulation& s = w.sim;
  s.tmrRellotge_Timer(); // one solid step places the cube
  s.StateLetter = State::Settled;
  // auto makes copies here, so later ticks cannot change what they are compared with.
  const auto x = s.PosX, y = s.PosY, vx = s.VelX;
  const auto circle = s.Cercle[0];
  for (int t = 0; t < 5; ++t)
    s.tmrRellotge_Timer();
  EXPECT_EQ(s.PosX, x);
  EXPECT_EQ(s.PosY, y);
  EXPECT_EQ(s.VelX, vx);
  EXPECT_EQ(s.Cercle[0].Z, circle.Z);
  EXPECT_EQ(s.StateLetter, State::Settled);
}

// Settles every particle at the bottom of the well as a condensation about to end.
void SettledCondensation(TestSimulation& s) {
  // The state a running change leaves: the bar locked, and a target of 150, which lies in the
  // liquid's range (101 to 200).
  s.StateLetter = State::Condensing;
  s.VScrollTemp.Value = 150;
  s.PrevTemperature = 150;
  s.VScrollTemp.Enabled = false;
  s.InWell = true;
  s.LatticeSpacing = 1.02f;
  // A lattice strictly inside the liquid region, one particle per place.
  const float S = s.LatticeSpacing, D = s.Diameter;
  // The 2 twips taken off, with the 1 added to the origin below, leave a gap of 1 twip at either
  // side. The last column ends at WellWidth - D * S - 1 from the origin.
  const float spanX = s.WellWidth - D * S - 2, spanZ = s.WellDepth - D * S - 2;
  const float spanY = (s.EdgeCount - 1) * S * D;
  const int e = s.EdgeCount;
  for (int i = 0; i < s.ParticleCount; ++i) {
    // Splits the index into column, row and layer: with an edge of 4, particle 27 is column 3, row
    // 2, layer 1.
    const int c = i % e, r = i / e % e, layer = i / (e * e);
    // The float span is multiplied first. Dividing c by e - 1 first would be integer division and
    // put all but the last column at 0.
    s.PosX[i] = s.WellOriginX + 1 + spanX * c / (e - 1);
    // Y grows downwards, so row 0 lies on the well's bottom and the others are stacked above it.
    s.PosY[i] = s.WellOriginY - spanY * r / (e - 1);
    s.PosZ[i] = s.WellOriginZ + 1 + spanZ * layer / (e - 1);
    s.VelX[i] = s.VelY[i] = s.VelZ[i] = s.Diameter * s.LatticeSpacing / 3;
    s.Cercle[i].Tag = Place::InWell;
  }
}

// Three simulations start alike: one takes a tick, one takes both steps by hand, one only
// condenses. Positions are compared exactly.
TEST(Dispatcher, CondensingThatEndsInLiquidIsFollowedByALiquidStepInTheSameTick) {
  LoadedSimulation ticked(64), byHand(64), condensedOnly(64);
  SettledCondensation(ticked.sim);
  SettledCondensation(byHand.sim);
  SettledCondensation(condensedOnly.sim);

  ticked.sim.tmrRellotge_Timer();
  byHand.sim.StepCondensing();
  // The liquid step by hand matches the tick only if this condensing step really ended the change.
  ASSERT_EQ(byHand.sim.StateLetter, State::Liquid);
  byHand.sim.StepLiquid();
  condensedOnly.sim.StepCondensing();

  EXPECT_EQ(ticked.sim.StateLetter, State::Liquid);
  EXPECT_EQ(ticked.sim.PosX, byHand.sim.PosX);
  EXPECT_EQ(ticked.sim.PosY, byHand.sim.PosY);
  EXPECT_EQ(ticked.sim.PosZ, byHand.sim.PosZ);
  // Without this, a tick that left out the liquid step could pass if that step moved nothing.
  EXPECT_NE(ticked.sim.PosY, condensedOnly.sim.PosY);
}

} // namespace
} // namespace trevalo
