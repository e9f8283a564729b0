// The thermometer: every row of the state table, the starts of melting and condensation,
// the speed rescale and the labels beside the thumb.
#include "tests/engine/fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trevalo {
namespace {

using quirell::ToSingle;
using testing::LoadedSimulation;
using testing::TestSimulation;

constexpr Rgb kGrey{64, 64, 64}, kGreen{0, 128, 0}, kBlue{0, 0, 255};
constexpr Rgb kUntouched{1, 2, 3}; // sentinel: the handler left the colour alone
constexpr const char* kOldText = "(abans)";

// Brings a freshly loaded simulation into `state` at the value `prev` as a user would:
// the solid put into the well if `inWell`, then the bar moved. "O" is the hand-back at
// the end of melting (prev 200) or of condensation.
void Prepare(TestSimulation& s, char state, bool inWell, std::int16_t prev) {
  if (inWell) s.AccionsPou_Click();
  switch (State(state)) {
    case State::Solid:
    case State::Liquid:
    case State::Gas:
      if (prev != s.VScrollTemp.Value) s.UserSetsTemperature(prev);
      break;
    case State::Settled:
      if (prev == 200) { // melting, from the floor
        s.UserSetsTemperature(150);
        s.AccionsPou_Click();
      } else {
        s.UserSetsTemperature(80);
        s.UserSetsTemperature(prev);
      }
      s.StateLetter = State::Settled;
      s.EinesDiam.Enabled = true;
      s.VScrollTemp.Enabled = true;
      break;
    default:
      ADD_FAILURE() << "no way to prepare state '" << state << "'";
      break;
  }
}

TEST(TemperatureChange, StateTable) {
  struct Row {
    // Before the change.
    char state;
    bool inWell;
    std::int16_t prev, value;
    // After it. Null Label2 and text mean hidden and unchanged; an interval of 0, unchanged.
    char letter;
    std::int16_t valueAfter;
    const char* label2;
    const char* slg;
    bool slgVisible;
    std::string ControlsModel::*text;
    int interval;
    double spacing;
    Rgb colour;
    bool eines, pou, scroll, diam, rebuilt, inWellAfter;
  };
  using S = ControlsModel;
  const char* fusio = "---------- Fusió";
  const char* ebullicio = "------ Ebullició";
  const char* liquacio = "------- Liquació";
  const char* solidificacio = "-- Solidificació";
  // clang-format off
  const Row rows[] = {
    // A solid on the floor.
    {'S', false, 300, 250, 'S', 250, nullptr, "Sòlid", true, nullptr, 60, 1.008, kGrey, true, true, true, true, true, false},
    {'S', false, 300, 150, 'F', 200, fusio, "Líquid", false, &S::FusionText, 0, 1.016, kUntouched, false, false, false, false, false, false},
    {'S', false, 250, 101, 'F', 200, fusio, "Líquid", false, &S::FusionText, 0, 1.016, kUntouched, false, false, false, false, false, false},
    {'S', false, 201, 200, 'F', 200, fusio, "Líquid", false, &S::FusionText, 0, 1.016, kUntouched, false, false, false, false, false, false},
    {'S', false, 250, 100, 'G', 100, ebullicio, "Gas", false, &S::EbullitionText, 100, 1.02, kBlue, false, false, true, true, true, true},
    // A solid in the well.
    {'S', true, 300, 150, 'L', 150, nullptr, "Líquid", true, &S::LiquidText, 60, 1.018, kGreen, false, false, true, true, true, true},
    {'S', true, 201, 200, 'L', 200, fusio, "Líquid", false, &S::FusionText, 110, 1.016, kGreen, false, false, true, true, true, true},
    {'S', true, 250, 50, 'G', 50, nullptr, "Gas", true, &S::GasText, 50, 1.02, kBlue, false, false, true, true, true, true},
    {'S', true, 250, 300, 'S', 300, nullptr, "Sòlid", true, nullptr, 110, 1.0, kGrey, true, true, true, true, false, true},
    {'S', true, 201, 202, 'S', 202, nullptr, "Sòlid", true, nullptr, 12, 1.01568, kGrey, true, true, true, true, true, true},
    // The liquid.
    {'L', true, 150, 120, 'L', 120, nullptr, "Líquid", true, nullptr, 30, 1.0192, kGreen, false, false, true, true, true, true},
    {'L', true, 200, 201, 'S', 201, solidificacio, "Sòlid", false, &S::SolidificationText, 11, 1.01584, kGrey, true, true, true, true, true, true},
    {'L', true, 150, 250, 'S', 250, nullptr, "Sòlid", true, &S::SolidText, 60, 1.008, kGrey, true, true, true, true, true, true},
    {'L', true, 101, 100, 'G', 100, ebullicio, "Gas", false, &S::EbullitionText, 100, 1.02, kBlue, false, false, true, true, true, true},
    {'L', true, 150, 100, 'G', 100, ebullicio, "Gas", false, &S::EbullitionText, 100, 1.02, kBlue, false, false, true, true, true, true},
    {'L', true, 150, 50, 'G', 50, nullptr, "Gas", true, &S::GasText, 50, 1.02, kBlue, false, false, true, true, true, true},
    // The gas.
    {'G', true, 100, 99, 'G', 99, nullptr, "Gas", true, &S::GasText, 99, 1.02, kBlue, false, false, true, true, false, true},
    {'G', true, 99, 100, 'G', 100, nullptr, "Gas", true, &S::GasText, 100, 1.02, kBlue, false, false, true, true, false, true},
    {'G', true, 80, 150, 'C', 150, liquacio, "Líquid", false, &S::LiquationText, 0, 1.02, kUntouched, false, false, false, false, false, true},
    {'G', true, 100, 101, 'C', 101, liquacio, "Líquid", false, &S::LiquationText, 0, 1.02, kUntouched, false, false, false, false, false, true},
    {'G', true, 80, 250, 'C', 250, solidificacio, "Sòlid", false, &S::SolidificationText, 0, 1.02, kUntouched, false, false, false, false, false, true},
    // The hand-backs at the end of melting and of condensation.
    {'O', false, 200, 200, 'L', 200, nullptr, "Líquid", true, &S::LiquidText, 110, 1.016, kGreen, false, false, true, true, true, true},
    {'O', true, 150, 150, 'L', 150, nullptr, "Líquid", true, &S::LiquidText, 60, 1.018, kGreen, false, false, true, true, true, true},
    {'O', true, 250, 250, 'S', 250, nullptr, "Sòlid", true, &S::SolidText, 60, 1.008, kGrey, true, true, true, true, true, true},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(1, r.state) + (r.inWell ? " in the well, " : " ") +
                 std::to_string(r.prev) + " -> " + std::to_string(r.value));
    LoadedSimulation f(64);
    TestSimulation& s = f.sim;
    Prepare(s, r.state, r.inWell, r.prev);
    ASSERT_EQ(Letter(s.StateLetter), r.state);
    ASSERT_EQ(s.PrevTemperature, r.prev);
    const int intervalBefore = s.tmrRellotge.Interval;
    s.lblPropietats.Caption = kOldText;
    s.lblSLG.ForeColour = kUntouched;
    s.FloorY = -1; // every rebuild of the vessel sets it again

    if (r.state == 'O')
      s.VScrollTemp_Change();
    else
      s.UserSetsTemperature(r.value);

    EXPECT_EQ(Letter(s.StateLetter), r.letter);
    EXPECT_EQ(s.VScrollTemp.Value, r.valueAfter);
    EXPECT_EQ(s.PrevTemperature, r.valueAfter);
    EXPECT_EQ(s.Label2.Visible, r.label2 != nullptr);
    if (r.label2) {
      EXPECT_EQ(s.Label2.Caption, r.label2);
    }
    EXPECT_EQ(s.lblSLG.Caption, r.slg);
    EXPECT_EQ(s.lblSLG.Visible, r.slgVisible);
    EXPECT_TRUE(s.lblPropietats.Visible);
    EXPECT_EQ(s.lblPropietats.Caption, r.text ? s.controls().*r.text : std::string(kOldText));
    EXPECT_EQ(s.tmrRellotge.Interval, r.interval ? r.interval : intervalBefore);
    EXPECT_TRUE(s.tmrRellotge.Enabled);
    EXPECT_EQ(s.LatticeSpacing, ToSingle(r.spacing));
    EXPECT_EQ(s.lblSLG.ForeColour, r.colour);
    EXPECT_EQ(s.mnuEines.Enabled, r.eines);
    EXPECT_EQ(s.AccionsPou.Enabled, r.pou);
    EXPECT_EQ(s.VScrollTemp.Enabled, r.scroll);
    EXPECT_EQ(s.EinesDiam.Enabled, r.diam);
    EXPECT_EQ(s.FloorY != -1, r.rebuilt);
    EXPECT_EQ(s.InWell, r.inWellAfter);
  }
}

TEST(TemperatureChange, MeltingStartsWithOneSolidStepAtTheMeltingSpacing) {
  LoadedSimulation f(64), expected(64);
  TestSimulation& s = f.sim;
  TestSimulation& e = expected.sim;
  e.LatticeSpacing = ToSingle(1.016);
  e.StepSolid();

  s.UserSetsTemperature(150);

  // The cube is drawn once at its new spacing, and the value forced to 200 raises no
  // second change.
  EXPECT_EQ(s.PosX, e.PosX);
  EXPECT_EQ(s.PosY, e.PosY);
  EXPECT_EQ(s.PosZ, e.PosZ);
  EXPECT_EQ(s.Label2.Top, 4770); // 200 × 10.8 + 2610
  const float pitch = s.Diameter * 1.016f;
  for (int i = 0; i < s.ParticleCount; ++i) {
    ASSERT_FLOAT_EQ(s.VelX[i], pitch / 4) << i;
    ASSERT_FLOAT_EQ(s.VelY[i], pitch / 3) << i;
    ASSERT_FLOAT_EQ(s.VelZ[i], pitch / 2) << i;
    ASSERT_EQ(s.ParticleSize[i], s.DrawSize) << i;
    ASSERT_EQ(s.Cercle[i].Width, s.DrawSize) << i;
    ASSERT_EQ(s.Cercle[i].Height, s.DrawSize) << i;
  }
}

TEST(TemperatureChange, CondensationStartsFallingRightAndBackAtTheGasSpacing) {
  LoadedSimulation f(64);
  TestSimulation& s = f.sim;
  s.UserSetsTemperature(80);
  s.UserSetsTemperature(150);
  ASSERT_EQ(s.StateLetter, State::Condensing);
  for (int i = 0; i < s.ParticleCount; ++i) {
    ASSERT_FLOAT_EQ(s.VelX[i], 1.02f * 150 / 3) << i;
    ASSERT_EQ(s.VelY[i], s.VelX[i]) << i;
    ASSERT_EQ(s.VelZ[i], s.VelX[i]) << i;
  }
}

TEST(TemperatureChange, LiquidMovedWithinItsRangeKeepsDirectionsAndScalesSpeeds) {
  LoadedSimulation f(64);
  TestSimulation& s = f.sim;
  s.AccionsPou_Click();
  s.UserSetsTemperature(150);
  EXPECT_FLOAT_EQ(s.SpeedScale, 150 * 1.018f / 4);
  const auto vx = s.VelX, vy = s.VelY, vz = s.VelZ;

  s.UserSetsTemperature(120);

  EXPECT_FLOAT_EQ(s.SpeedScale, 150 * 1.0192f / 4);
  const double ratio = 1.0192 / 1.018;
  for (int i = 0; i < s.ParticleCount; ++i) {
    ASSERT_NEAR(s.VelX[i], vx[i] * ratio, 1e-5 * std::fabs(vx[i])) << i;
    ASSERT_NEAR(s.VelY[i], vy[i] * ratio, 1e-5 * std::fabs(vy[i])) << i;
    ASSERT_NEAR(s.VelZ[i], vz[i] * ratio, 1e-5 * std::fabs(vz[i])) << i;
  }
}

TEST(TemperatureChange, EnteringAFluidDrawsFreshVelocitiesAtItsOwnScale) {
  const struct {
    std::int16_t value;
    float speedScale;
  } cases[] = {{150, 150 * 1.018f / 4}, {50, 1.02f * 150}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    LoadedSimulation f(64), fresh(64);
    TestSimulation& s = f.sim;
    s.AccionsPou_Click();
    // Both solids placed by a tick, with the same draws, before the fluid is entered.
    s.tmrRellotge_Timer();
    fresh.sim.tmrRellotge_Timer();
    const auto vx = s.VelX;
    s.UserSetsTemperature(c.value);
    EXPECT_FLOAT_EQ(s.SpeedScale, c.speedScale);
    EXPECT_EQ(s.PrevSpeedScale, s.SpeedScale);
    EXPECT_NE(s.VelX, vx);

    // The same draw as the velocities of a fresh start at that scale: not rescaled after.
    TestSimulation& e = fresh.sim;
    e.SpeedScale = s.SpeedScale;
    e.RandomiseVelocities();
    EXPECT_EQ(s.VelX, e.VelX);
    EXPECT_EQ(s.VelY, e.VelY);
    EXPECT_EQ(s.VelZ, e.VelZ);
  }
}

TEST(TemperatureChange, SolidKeepsItsVelocitiesAndGasKeepsItsSpeeds) {
  LoadedSimulation f(64);
  TestSimulation& s = f.sim;
  s.AccionsPou_Click();
  auto vx = s.VelX;
  s.UserSetsTemperature(250);
  EXPECT_EQ(s.VelX, vx);

  s.UserSetsTemperature(80);
  vx = s.VelX;
  s.UserSetsTemperature(10);
  EXPECT_EQ(s.VelX, vx);
  EXPECT_EQ(s.tmrRellotge.Interval, 10);
}

TEST(TemperatureChange, LabelsBesideTheThumbFollowTheScreenScale) {
  LoadedSimulation f(64, 0.78125f);
  TestSimulation& s = f.sim;
  ASSERT_EQ(s.VScrollTemp.Top, 2039.0625f);
  s.AccionsPou_Click();
  s.UserSetsTemperature(100);
  EXPECT_EQ(s.Label2.Top, 2882.8125f); // 100 × 10.8 × 0.78125 + 2039.0625
  EXPECT_EQ(s.lblSLG.Top, 2984.375f);  // (100 × 10.8 + 130) × 0.78125 + 2039.0625
}

// A solid on the floor boiled at once lies in the well when it condenses; the well
// action then offers to take it out, which is what its click does.
TEST(TemperatureChange, WellActionCaptionFollowsTheSolidIntoTheWell) {
  LoadedSimulation f(64);
  TestSimulation& s = f.sim;
  ASSERT_EQ(s.AccionsPou.Caption, "Posar el sòlid dins del pou");
  s.UserSetsTemperature(50);
  EXPECT_TRUE(s.InWell);
  EXPECT_EQ(s.AccionsPou.Caption, "Treure el sòlid del pou");
}

// A change that rebuilds the vessel for a new spacing moves the floor and the well: the
// solid must stand on the rebuilt one, or it sinks into the floor or floats above it.
TEST(TemperatureChange, TheSolidTakesItsOriginFromTheRebuiltVessel) {
  const struct {
    const char* name;
    bool inWell;
    std::vector<std::int16_t> values;
  } cases[] = {
      {"warmed on the floor", false, {201}},
      {"warmed, then cooled on the floor", false, {201, 260}},
      {"warmed in the well", true, {201}},
      {"melted in the well", true, {201, 150}},
      {"boiled from the floor", false, {250, 50}},
      {"boiled from the well", true, {250, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadedSimulation f(343);
    TestSimulation& s = f.sim;
    s.EinesDiam2_Click();
    if (c.inWell) s.AccionsPou_Click();
    for (std::int16_t v : c.values)
      s.UserSetsTemperature(v);
    if (s.InWell) {
      EXPECT_EQ(s.SolidOriginX, s.WellOriginX);
      EXPECT_EQ(s.SolidOriginY, s.WellOriginY);
      EXPECT_EQ(s.SolidOriginZ, s.WellOriginZ);
    } else {
      EXPECT_EQ(s.SolidOriginX, s.FloorOriginX);
      EXPECT_EQ(s.SolidOriginY, s.FloorOriginY);
      EXPECT_EQ(s.SolidOriginZ, s.FloorOriginZ);
    }
  }
}

} // namespace
} // namespace trevalo
