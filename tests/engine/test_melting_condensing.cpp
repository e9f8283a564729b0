// Melting and condensation: the motion of one particle against the floor, the well and
// the liquid region, and the hand-back to the thermometer in the tick the last particle
// settles, followed in that tick by the settled state's own step.
#include "tests/engine/fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace trevalo {
namespace {

using testing::LoadedSimulation;
using testing::TestSimulation;

// Parks particles from `first` on in a grid high in the left part of the vessel, far
// from each other and from the well, tagged as free in the vessel.
void ParkOthers(TestSimulation& s, int first) {
  for (int i = first; i < s.ParticleCount; ++i) {
    const int n = i - first;
    s.PosX[i] = 20 * s.Margin + 100 + (n % 8) * 400;
    s.PosY[i] = 20 * s.Margin + s.DepthOffsetY + 300 + (n / 8) * 400;
    s.PosZ[i] = 300;
    s.Cercle[i].Tag = Place::Free;
  }
}

bool AllTagsSettled(const TestSimulation& s, int count) {
  for (int i = 0; i < count; ++i)
    if (s.Cercle[i].Tag != Place::InWell) return false;
  return true;
}

struct Move {
  const char* name;
  float x, y, z;
  char tag;
  float x2, y2, z2; // expected after one tick
  char tag2;
};

void PlaceAndTick(TestSimulation& s, const Move& m, void (Simulation::*step)()) {
  s.PosX[0] = m.x;
  s.PosY[0] = m.y;
  s.PosZ[0] = m.z;
  s.Cercle[0].Tag = Place(m.tag);
  (s.*step)();
}

TEST(Melting, OneParticleOnTheFloorOverTheWellAndInTheLiquid) {
  LoadedSimulation f(64);
  TestSimulation& s = f.sim;
  s.UserSetsTemperature(150);
  ASSERT_EQ(s.StateLetter, State::Melting);
  const float vx = s.VelX[0], vy = s.VelY[0];
  const float pitch = s.Diameter * s.LatticeSpacing;
  const float wellX = s.WellOriginX, floorPile = s.SolidOriginY;
  // Entering above this level, in the liquid from there down, which tops one pitch lower.
  const float entry = s.WellOriginY - s.EdgeCount * s.LatticeSpacing * s.Diameter;
  const float liquidTop = s.WellOriginY - (s.EdgeCount - 1) * s.LatticeSpacing * s.Diameter;
  const float midZ = s.WellOriginZ + 100;
  const Move moves[] = {
      {"on the floor, held at the pile's height", wellX - 1000, floorPile - 10, midZ, '3',
       wellX - 1000 + vx, floorPile, midZ, '3'},
      {"left of the well, falling", wellX - 1000, floorPile - 500, midZ, '3', wellX - 1000 + vx,
       floorPile - 500 + vy, midZ, '3'},
      {"at the well's left wall counts as over it", wellX, entry - 500, midZ, '3', wellX + vx / 4,
       entry - 500 + vy, midZ, '1'},
      {"at the entry level joins the liquid, clamped to its top", wellX + 100, entry, midZ, '1',
       wellX + 100 + vx / 4, liquidTop, midZ, '0'},
      {"entering past the right wall is not clamped", wellX + s.WellWidth, entry - 400, midZ, '3',
       wellX + s.WellWidth + vx / 4, entry - 400 + vy, midZ, '1'},
      {"in the liquid, clamped to its bottom and front", wellX + 100, s.WellOriginY + 10,
       s.WellOriginZ - 200, '0', wellX + 100 + vx / 4, s.WellOriginY, s.WellOriginZ, '0'},
      {"in the liquid, clamped to its right and back", wellX + s.WellWidth, s.WellOriginY - 100,
       s.WellOriginZ + s.WellDepth, '0', wellX + s.WellWidth - pitch, s.WellOriginY - 100 + vy,
       s.WellOriginZ + s.WellDepth - pitch, '0'},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    ParkOthers(s, 1);
    PlaceAndTick(s, m, &Simulation::StepMelting);
    EXPECT_FLOAT_EQ(s.PosX[0], m.x2);
    EXPECT_FLOAT_EQ(s.PosY[0], m.y2);
    EXPECT_FLOAT_EQ(s.PosZ[0], m.z2);
    EXPECT_EQ(Letter(s.Cercle[0].Tag), m.tag2);
    EXPECT_TRUE(s.Cercle[0].Visible);
    // The parked particles are still out of the well: nothing is handed back.
    EXPECT_EQ(s.StateLetter, State::Melting);
    EXPECT_FALSE(s.VScrollTemp.Enabled);
    EXPECT_FALSE(s.EinesDiam.Enabled);
  }
}

TEST(Melting, AParticleIsPushedOutOfAnotherOnAllThreeAxes) {
  LoadedSimulation f(64);
  TestSimulation& s = f.sim;
  s.UserSetsTemperature(150);
  ParkOthers(s, 2);
  const float D = s.Diameter, vx = s.VelX[0], vy = s.VelY[0];
  // Both in the liquid; particle 1 overlaps particle 0 on every axis when 0's turn comes.
  const float x0 = s.WellOriginX + 150, y0 = s.WellOriginY - 250, z0 = s.WellOriginZ + 150;
  const float x1 = x0 + 60, y1 = y0 - 40, z1 = z0 + 50;
  s.PosX[0] = x0, s.PosY[0] = y0, s.PosZ[0] = z0;
  s.PosX[1] = x1, s.PosY[1] = y1, s.PosZ[1] = z1;
  s.Cercle[0].Tag = s.Cercle[1].Tag = Place::InWell;

  s.StepMelting();

  // After its drift over the well, 0 is put on the line from 1 at one diameter from it.
  const double dx = x1 - (x0 + vx / 4), dy = y1 - (y0 + vy), dz = z1 - double(z0);
  const double k = D / std::sqrt(dx * dx + dy * dy + dz * dz);
  ASSERT_GT(k, 1);
  EXPECT_NEAR(s.PosX[0], x1 - dx * k, 0.01);
  EXPECT_NEAR(s.PosY[0], y1 - dy * k, 0.01);
  EXPECT_NEAR(s.PosZ[0], z1 - dz * k, 0.01);
}

// Ticks until the animated change `letter` ends, checking that it ends in the first tick
// at whose end every particle is settled, and that the settled state's step ran in that
// same tick.
void RunToHandBack(TestSimulation& s, State state, int limit) {
  void (Simulation::*const step)() =
      state == State::Melting ? &Simulation::StepMelting : &Simulation::StepCondensing;
  for (int t = 0; t < limit; ++t) {
    const TestSimulation before = s;
    s.tmrRellotge_Timer();
    if (s.StateLetter == state) {
      ASSERT_FALSE(AllTagsSettled(s, s.ParticleCount)) << "tick " << t;
      ASSERT_FALSE(s.VScrollTemp.Enabled);
      ASSERT_FALSE(s.EinesDiam.Enabled);
      continue;
    }
    // The same tick by hand: the change's own step, then the next state's.
    TestSimulation byHand = before, changeOnly = before;
    (byHand.*step)();
    (changeOnly.*step)();
    ASSERT_EQ(byHand.StateLetter, s.StateLetter);
    if (byHand.StateLetter == State::Solid)
      byHand.StepSolid();
    else
      byHand.StepLiquid();
    EXPECT_EQ(s.PosX, byHand.PosX);
    EXPECT_EQ(s.PosY, byHand.PosY);
    EXPECT_EQ(s.PosZ, byHand.PosZ);
    EXPECT_NE(s.PosY, changeOnly.PosY);
    return;
  }
  FAIL() << "still '" << state << "' after " << limit << " ticks";
}

TEST(Melting, EndsInTheTickTheLastParticleEntersTheLiquid) {
  for (int n : {64, 343}) {
    SCOPED_TRACE(n);
    LoadedSimulation f(static_cast<std::int16_t>(n));
    TestSimulation& s = f.sim;
    s.UserSetsTemperature(150);
    ASSERT_NO_FATAL_FAILURE(RunToHandBack(s, State::Melting, 2000));

    EXPECT_EQ(s.StateLetter, State::Liquid);
    EXPECT_TRUE(s.InWell);
    for (int i = 0; i < kCircleCount; ++i)
      ASSERT_EQ(s.Cercle[i].Tag, Place::InWell) << i;
    EXPECT_EQ(s.AccionsPou.Caption, "Treure el sòlid del pou");
    EXPECT_FALSE(s.AccionsPou.Enabled);
    EXPECT_TRUE(s.VScrollTemp.Enabled);
    EXPECT_TRUE(s.EinesDiam.Enabled);
    EXPECT_EQ(s.VScrollTemp.Value, 200);
    EXPECT_EQ(s.lblPropietats.Caption, s.LiquidText);
    EXPECT_EQ(s.tmrRellotge.Interval, 110);
  }
}

TEST(Condensing, OneParticleFallingSlidingAndEnteringTheWell) {
  LoadedSimulation f(64);
  TestSimulation& s = f.sim;
  s.AccionsPou_Click();
  s.UserSetsTemperature(80);
  s.UserSetsTemperature(150);
  ASSERT_EQ(s.StateLetter, State::Condensing);
  const float v = s.VelX[0];
  const float pitch = s.Diameter * s.LatticeSpacing;
  // Where a particle lies on the floor, and the level below which one over the mouth is in
  // the liquid.
  const float rest = s.FloorY - s.Diameter * s.LatticeSpacing;
  const float entry = s.WellOriginY - s.EdgeCount * s.LatticeSpacing * s.Diameter;
  const float wellX = s.WellOriginX, wellZ = s.WellOriginZ;
  const float mouthRight = wellX + s.WellWidth - pitch, mouthBack = wellZ + s.WellDepth - pitch;
  const float midX = wellX + 100, midZ = wellZ + 100;
  ASSERT_LT(rest, entry);
  const Move moves[] = {
      {"high in the vessel, falls straight down", 5000, 3000, 500, '3', 5000, 3000 + v, 500, '3'},
      {"on the floor left of and in front of the mouth", wellX - 500, rest, wellZ - 500, '3',
       wellX - 500 + v, rest, wellZ - 500 + v, '3'},
      {"below the floor right of and behind the mouth", mouthRight + 300, rest + 20,
       mouthBack + 300, '3', mouthRight + 300 - v, rest, mouthBack + 300 - v, '3'},
      {"at the mouth's left edge slides in and falls", wellX, rest, midZ, '3', wellX + v, rest + v,
       midZ, '1'},
      {"at the mouth's front edge slides in and falls", midX, rest, wellZ, '3', midX, rest + v,
       wellZ + v, '1'},
      {"at the mouth's back edge slides in and falls", midX, rest, mouthBack, '3', midX, rest + v,
       mouthBack - v, '1'},
      {"slid onto the mouth's front edge falls", midX, rest, wellZ - v, '3', midX, rest + v, wellZ,
       '1'},
      {"rising out of the well, falls at the standard size", midX, rest - 100, midZ, '2', midX,
       rest - 100 + v, midZ, '2'},
      {"in the liquid against the wall, lifted to enter again", wellX, s.WellOriginY - 100, midZ,
       '0', wellX + v, rest + v, midZ, '1'},
      {"in the liquid, held at its bottom", midX, s.WellOriginY - 10, midZ, '0', midX,
       s.WellOriginY, midZ, '0'},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    ParkOthers(s, 1);
    PlaceAndTick(s, m, &Simulation::StepCondensing);
    EXPECT_FLOAT_EQ(s.PosX[0], m.x2);
    EXPECT_FLOAT_EQ(s.PosY[0], m.y2);
    EXPECT_FLOAT_EQ(s.PosZ[0], m.z2);
    EXPECT_EQ(Letter(s.Cercle[0].Tag), m.tag2);
    // Free in the vessel by depth, in the well or rising out of it at the standard size.
    const float depthScaled =
        float(s.Diameter * std::fabs(1 - 0.2 * s.PosZ[0] / (s.BoxDepth - s.Diameter)));
    const float size = m.tag2 == '3' ? depthScaled : s.DrawSize;
    EXPECT_FLOAT_EQ(s.ParticleSize[0], size);
    EXPECT_EQ(s.Cercle[0].Width, s.ParticleSize[0]);
    EXPECT_EQ(s.StateLetter, State::Condensing);
    EXPECT_FALSE(s.VScrollTemp.Enabled);
  }
}

TEST(Condensing, LiquidIsPushedApartOnlyVertically) {
  LoadedSimulation f(64);
  TestSimulation& s = f.sim;
  s.AccionsPou_Click();
  s.UserSetsTemperature(80);
  s.UserSetsTemperature(150);
  ParkOthers(s, 2);
  const float x = s.WellOriginX + 200, z = s.WellOriginZ + 200, bottom = s.WellOriginY;
  s.Cercle[0].Tag = s.Cercle[1].Tag = Place::InWell;

  // Side by side at the bottom: both stay there, overlapped.
  s.PosX[0] = x, s.PosY[0] = bottom, s.PosZ[0] = z;
  s.PosX[1] = x + 50, s.PosY[1] = bottom, s.PosZ[1] = z;
  s.StepCondensing();
  EXPECT_EQ(s.PosX[0], x);
  EXPECT_EQ(s.PosX[1], x + 50);
  EXPECT_EQ(s.PosY[0], bottom);
  EXPECT_EQ(s.PosY[1], bottom);

  // One falling onto the other from the side is lifted, not moved aside.
  s.PosX[0] = x + 60, s.PosY[0] = bottom - 100, s.PosZ[0] = z;
  s.PosX[1] = x, s.PosY[1] = bottom, s.PosZ[1] = z;
  s.StepCondensing();
  const double dy = 100 - s.VelY[0]; // the gap after the fall
  EXPECT_EQ(s.PosX[0], x + 60);
  EXPECT_EQ(s.PosZ[0], z);
  EXPECT_NEAR(bottom - s.PosY[0], dy * s.Diameter / std::hypot(60.0, dy), 0.01);
  EXPECT_EQ(s.PosY[1], bottom);
}

TEST(Condensing, EndsInTheLiquidOrTheSolidByTheValue) {
  const struct {
    std::int16_t value;
    char letter;
    std::string ControlsModel::*text;
    int interval;
  } cases[] = {{150, 'L', &ControlsModel::LiquidText, 60},
               {200, 'L', &ControlsModel::LiquidText, 110},
               {201, 'S', &ControlsModel::SolidText, 11},
               {250, 'S', &ControlsModel::SolidText, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    LoadedSimulation f(125);
    TestSimulation& s = f.sim;
    s.AccionsPou_Click();
    s.UserSetsTemperature(50);
    for (int t = 0; t < 300; ++t)
      s.tmrRellotge_Timer();
    s.UserSetsTemperature(c.value);
    ASSERT_EQ(s.StateLetter, State::Condensing);
    ASSERT_NO_FATAL_FAILURE(RunToHandBack(s, State::Condensing, 2000));

    EXPECT_EQ(Letter(s.StateLetter), c.letter);
    EXPECT_EQ(s.lblPropietats.Caption, s.controls().*c.text);
    EXPECT_FALSE(s.Label2.Visible);
    EXPECT_EQ(s.tmrRellotge.Interval, c.interval);
    EXPECT_EQ(s.VScrollTemp.Value, c.value);
    EXPECT_TRUE(s.VScrollTemp.Enabled);
    EXPECT_TRUE(s.EinesDiam.Enabled);
    EXPECT_EQ(s.AccionsPou.Enabled, c.letter == 'S');
    EXPECT_EQ(s.mnuEines.Enabled, c.letter == 'S');
    EXPECT_TRUE(AllTagsSettled(s, s.ParticleCount));
  }
}

} // namespace
} // namespace trevalo
