/*
 * Drives the tool-menu handlers that change the particle count and the diameter, and checks both
 * the new values and that the scene was laid out again. Each test loads its own simulation and
 * calls a handler through a member pointer, so one loop or parameterised body serves several menu
 * entries. Most spoil the state with Dirty before the click, since ExpectLaidOut could otherwise
 * pass on what loading had left behind.
 */
#include "tests/engine/fixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace trevalo {
namespace {

using testing::LoadedSimulation;
using Click = void (Simulation::*)();
using testing::TestSimulation;

// Marks every circle visible and spoils Diameter, so that a re-layout shows.
void Dirty(TestSimulation& s) {
  for (auto& c : s.Cercle)
    c.Visible = true;
  s.Diameter = 1;
}

// Checks all kCircleCount circles rather than just those in use, so that a smaller cube cannot
// leave circles of the larger one showing. Sizes are checked only for live particles.
void ExpectLaidOut(const TestSimulation& s) {
  EXPECT_EQ(s.Diameter, s.DefaultDiameter);
  for (int i = 0; i < kCircleCount; ++i)
    ASSERT_FALSE(s.Cercle[i].Visible) << i;
  for (int i = 0; i < s.ParticleCount; ++i)
    ASSERT_EQ(s.ParticleSize[i], s.DrawSize) << i;
}

struct CountCase {
  const char* name;
  // A perfect cube: 216 gives an edge of 6, which one click up turns into 7, so 49 per layer and
  // 343 in all.
  std::int16_t startCount;
  Click click;
  std::int16_t edge;
  bool augEnabled, disEnabled;
  bool preTicked, augTicked, disTicked;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CountCase. Failures then print the case's name instead of raw bytes.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class CountTool : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountTool, ChangesTheCountWithinItsLimitsAndReLays) {
  const CountCase& c = GetParam();
  LoadedSimulation f(c.startCount);
  TestSimulation& s = f.sim;
  // Needed for the two limit rows above all: there the count does not change, yet the click must
  // still lay everything out again.
  Dirty(s);
  (s.*c.click)();
  EXPECT_EQ(s.EdgeCount, c.edge);
  EXPECT_EQ(s.PerLayer, c.edge * c.edge);
  EXPECT_EQ(s.ParticleCount, c.edge * c.edge * c.edge);
  EXPECT_EQ(s.EinesNombrePAug.Enabled, c.augEnabled);
  EXPECT_EQ(s.EinesNombrePDis.Enabled, c.disEnabled);
  EXPECT_EQ(s.EinesNombrePPre.Checked, c.preTicked);
  EXPECT_EQ(s.EinesNombrePAug.Checked, c.augTicked);
  EXPECT_EQ(s.EinesNombrePDis.Checked, c.disTicked);
  ExpectLaidOut(s);
}

INSTANTIATE_TEST_SUITE_P(Tools, CountTool,
                         ::testing::Values(
                             // At a limit the count and the ticks stay; the enables still follow.
                             CountCase{"UpAt343", 343, &Simulation::EinesNombrePAug_Click, 7, false,
                                       true, true, false, false},
                             CountCase{"DownAt64", 64, &Simulation::EinesNombrePDis_Click, 4, true,
                                       false, true, false, false},
                             CountCase{"UpTo343", 216, &Simulation::EinesNombrePAug_Click, 7, false,
                                       true, false, true, false},
                             CountCase{"UpFrom64", 64, &Simulation::EinesNombrePAug_Click, 5, true,
                                       true, false, true, false},
                             CountCase{"DownTo64", 125, &Simulation::EinesNombrePDis_Click, 4, true,
                                       false, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CountTool, PresetReturnsToTheFileCountAndLeavesTheEnablesAlone) {
  LoadedSimulation f(125);
  TestSimulation& s = f.sim;
  s.EinesNombrePAug_Click();
  // Edge 5 to 6 to 7, which reaches the upper limit and disables the increase entry.
  s.EinesNombrePAug_Click();
  ASSERT_EQ(s.ParticleCount, 343);
  ASSERT_FALSE(s.EinesNombrePAug.Enabled);

  Dirty(s);
  s.EinesNombrePPre_Click();
  EXPECT_EQ(s.EdgeCount, 5);
  EXPECT_EQ(s.PerLayer, 25);
  EXPECT_EQ(s.ParticleCount, 125);
  // Still disabled from 343 although the count is 125 again; the decrease click below is what
  // refreshes it.
  EXPECT_FALSE(s.EinesNombrePAug.Enabled);
  EXPECT_TRUE(s.EinesNombrePDis.Enabled);
  EXPECT_TRUE(s.EinesNombrePPre.Checked);
  EXPECT_FALSE(s.EinesNombrePAug.Checked);
  EXPECT_FALSE(s.EinesNombrePDis.Checked);
  ExpectLaidOut(s);

  s.EinesNombrePDis_Click();
  EXPECT_EQ(s.ParticleCount, 64);
  EXPECT_TRUE(s.EinesNombrePAug.Enabled);
}

TEST(DiameterPreset, SetsRatioAndDiameterAndTicksOnlyItself) {
  struct Case {
    Click click;
    float ratio, diameter;
    const MenuEntry ControlsModel::*ticked;
  };
  // Each diameter is the ratio times the default 150, so 1.5 gives 225. The 1:1 preset comes last
  // so that it, too, has another preset's tick to clear.
  const Case cases[] = {
      {&Simulation::EinesDiam05_Click, 0.5f, 75, &ControlsModel::EinesDiam05},
      {&Simulation::EinesDiam15_Click, 1.5f, 225, &ControlsModel::EinesDiam15},
      {&Simulation::EinesDiam2_Click, 2, 300, &ControlsModel::EinesDiam2},
      {&Simulation::EinesDiamPre_Click, 1, 150, &ControlsModel::EinesDiamPre},
  };
  const MenuEntry ControlsModel::*presets[] = {
      &ControlsModel::EinesDiamPre, &ControlsModel::EinesDiam05, &ControlsModel::EinesDiam15,
      &ControlsModel::EinesDiam2};
  LoadedSimulation f;
  TestSimulation& s = f.sim;
  // One after the other, so each has a previous tick to remove.
  for (const Case& c : cases) {
    Dirty(s);
    (s.*c.click)();
    EXPECT_EQ(s.DiameterRatio, c.ratio);
    EXPECT_EQ(s.DefaultDiameter, c.diameter);
    for (auto p : presets)
      EXPECT_EQ((s.controls().*p).Checked, p == c.ticked) << c.diameter;
    ExpectLaidOut(s);
  }
}

TEST(DiameterPreset, RebuildsTheVesselAndTheLattice) {
  struct Case {
    Click click;
    // The pitch is nine tenths of the diameter while the spacing is 1: 75 gives 67.5 and 300 gives
    // 270.
    float depthFactor, pitch;
  };
  for (const Case& c : {Case{&Simulation::EinesDiam05_Click, 0.1f, 67.5f},
                        Case{&Simulation::EinesDiam2_Click, 0.25f, 270}}) {
    LoadedSimulation f;
    TestSimulation& s = f.sim;
    (s.*c.click)();
    EXPECT_FLOAT_EQ(s.DepthFactor, c.depthFactor);
    // The tick places the particles on the new lattice, so positions are read only after it.
    s.tmrRellotge_Timer();
    EXPECT_FLOAT_EQ(s.PosX[1] - s.PosX[0], c.pitch);
    // Y grows downwards, so the row above has the smaller value and is the one subtracted.
    EXPECT_FLOAT_EQ(s.PosY[0] - s.PosY[s.EdgeCount], c.pitch);
    EXPECT_FLOAT_EQ(s.PosZ[s.PerLayer] - s.PosZ[0], c.pitch);
  }
}

TEST(FineStep, GrowsAndShrinksByOnePercentUpToItsLimit) {
  struct Case {
    const char* name;
    Click preset; // nullptr: start from the default 150
    Click step;
    int clicks;
    // Steps compound: 150 × 1.01^71 is about 304.02 and 75 × 0.99^3 about 72.77. The last accepted
    // step may therefore land beyond 2:1 or 1:2.
    float reached;
  };
  const Case cases[] = {
      {"up from 150", nullptr, &Simulation::EinesDiamAfAu_Click, 71, 304.02f},
      {"up from 2:1", &Simulation::EinesDiam2_Click, &Simulation::EinesDiamAfAu_Click, 1, 303},
      {"down from 150", nullptr, &Simulation::EinesDiamAfDi_Click, 71, 73.48f},
      {"down from 1:2", &Simulation::EinesDiam05_Click, &Simulation::EinesDiamAfDi_Click, 3,
       72.77f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadedSimulation f;
    TestSimulation& s = f.sim;
    if (c.preset) (s.*c.preset)();
    const float ratio = s.DiameterRatio;
    const bool ticks[] = {s.EinesDiamPre.Checked, s.EinesDiam05.Checked, s.EinesDiam2.Checked};
    float previous = s.DefaultDiameter;
    for (int n = 0; n < c.clicks; ++n) {
      (s.*c.step)();
      // Every counted click must take effect, which pins the limit to the exact click and not just
      // to the final size.
      ASSERT_NE(s.DefaultDiameter, previous) << "click " << n + 1;
      previous = s.DefaultDiameter;
    }
    EXPECT_NEAR(s.DefaultDiameter, c.reached, 0.005);
    // A refused step still has to lay out the scene, though the diameter stays put.
    Dirty(s);
    (s.*c.step)();
    EXPECT_EQ(s.DefaultDiameter, previous) << "past the limit";
    ExpectLaidOut(s);
    // Neither the ratio nor any tick mark moves.
    EXPECT_EQ(s.DiameterRatio, ratio);
    EXPECT_EQ(s.EinesDiamPre.Checked, ticks[0]);
    EXPECT_EQ(s.EinesDiam05.Checked, ticks[1]);
    EXPECT_EQ(s.EinesDiam2.Checked, ticks[2]);
  }
}

} // namespace
} // namespace trevalo
