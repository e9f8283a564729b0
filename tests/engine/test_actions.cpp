/*
 * Drives the window's menu commands and pointer handlers on a loaded model: freezing the picture,
 * moving the solid into and out of the well, and marking particles. The tests write a scenario
 * into the model's fields, call the handler directly and compare positions, sizes, stacking, tags
 * or colours with what the scenario demands. A freeze tidies particles in the liquid and gas
 * states and only stops the timer in the others, so the state letter and the particles' tags must
 * be set before the click. Models are built afresh for each test or table case, because the
 * handlers toggle and would carry state over.
 */
#include "tests/engine/fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace trevalo {
namespace {

using testing::LoadedSimulation;
using testing::TestSimulation;

// An unmarked circle has a kBlue fill and a kDarkBlue border; a marked one is kRed in both.
constexpr Rgb kBlue{0, 160, 255};
constexpr Rgb kDarkBlue{0, 0, 255};
constexpr Rgb kRed{255, 0, 0};

// Puts particles 2.. on a grid near the vessel's rim, far from each other, from the well
// and from particles 0 and 1, with a tag the freeze leaves alone. Up to 64 of them lie in
// the front plane, where no two circles overlap on screen.
void SpreadOthers(TestSimulation& s) {
  for (int i = 2; i < s.ParticleCount; ++i) {
    const int n = i - 2;
    // Sixteen columns, four rows, then a new layer 1100 deeper. For n = 70 that is column 6, row
    // 0, layer 1, so x lies 2500 right of the wall and z is 1100.
    s.PosX[i] = 20 * s.Margin + 100 + (n % 16) * 400;
    s.PosY[i] = 20 * s.Margin + s.DepthOffsetY + 300 + (n / 16 % 4) * 400;
    s.PosZ[i] = (n / 64) * 1100;
    s.Cercle[i].Tag = Place::Entering;
    // The screen place is the model's x and y with no depth projection, so deeper layers lie over
    // the front one on screen until something projects them again.
    s.ScreenX[i] = s.PosX[i];
    s.ScreenY[i] = s.PosY[i];
    s.ParticleSize[i] = s.Diameter;
  }
}

TEST(Freeze, TogglesTheTimerWithItsCaptions) {
  LoadedSimulation f(64);
  TestSimulation& s = f.sim;
  // The caption at start-up has a small "imatge", while those written by a click have "Imatge";
  // the strings are compared exactly, so both spellings matter.
  EXPECT_EQ(s.AccionsCongelar.Caption, "Congelar imatge");
  ASSERT_TRUE(s.tmrRellotge.Enabled);
  const struct {
    bool enabled;
    const char* caption;
  } expected[] = {{false, "Descongelar Imatge"},
                  {true, "Congelar Imatge"},
                  {false, "Descongelar Imatge"},
                  {true, "Congelar Imatge"}};
  for (const auto& e : expected) {
    s.AccionsCongelar_Click();
    EXPECT_EQ(s.tmrRellotge.Enabled, e.enabled);
    EXPECT_EQ(s.AccionsCongelar.Caption, e.caption);
  }
}

TEST(Freeze, InTheOtherStatesOnlyStopsTheTimer) {
  for (char letter : {'F', 'C', 'S'}) {
    SCOPED_TRACE(std::string(1, letter));
    LoadedSimulation f(64);
    TestSimulation& s = f.sim;
    SpreadOthers(s);
    // Two overlapping particles that a tidying would move or restack.
    s.PosX[0] = s.PosX[1] = 3000;
    s.PosY[0] = s.PosY[1] = 20000; // far below the floor
    s.PosZ[0] = 0;
    s.PosZ[1] = 10;
    s.Cercle[0].Tag = s.Cercle[1].Tag = Place::Free;
    s.StateLetter = State(letter);
    // Copies by value, taken before the click, so the comparisons below cover the whole arrays and
    // not just particles 0 and 1.
    const auto posX = s.PosX, posY = s.PosY, posZ = s.PosZ, size = s.ParticleSize;
    const auto circles = s.Cercle;

    s.AccionsCongelar_Click();
    EXPECT_FALSE(s.tmrRellotge.Enabled);
    EXPECT_EQ(s.PosX, posX);
    EXPECT_EQ(s.PosY, posY);
    EXPECT_EQ(s.PosZ, posZ);
    EXPECT_EQ(s.ParticleSize, size);
    // Runs over every circle, also those beyond the 64 particles in use, since restacking could
    // disturb them too.
    for (int i = 0; i < kCircleCount; ++i) {
      ASSERT_EQ(s.Cercle[i].Left, circles[i].Left) << i;
      ASSERT_EQ(s.Cercle[i].Top, circles[i].Top) << i;
      ASSERT_EQ(s.Cercle[i].Width, circles[i].Width) << i;
      ASSERT_EQ(s.Cercle[i].Z, circles[i].Z) << i;
    }
    s.AccionsCongelar_Click();
    EXPECT_TRUE(s.tmrRellotge.Enabled);
    EXPECT_EQ(Letter(s.StateLetter), letter);
  }
}

TEST(Freeze, PutsEveryLiquidParticleInsideTheWell) {
  LoadedSimulation f(64);
  TestSimulation& s = f.sim;
  s.StateLetter = State::Liquid;
  // A heap of overlapping particles spilling over the well's walls on every side.
  for (int i = 0; i < s.ParticleCount; ++i) {
    // With 64 particles, i % 8 and i / 8 both run from 0 to 7, so x goes from 100 left of the well
    // to 100 past its right wall, and y from 200 above the floor to 200 below the well's bottom.
    s.PosX[i] = s.WellOriginX - 100 + (i % 8) * (s.WellWidth + 200) / 7;
    s.PosY[i] = s.FloorY - 200 + (i / 8) * (s.WellHeight + 400) / 7;
    // The factor is -1, 0 or 1, which puts z half a well depth before the front wall, in the
    // middle, or half a depth behind the back wall.
    s.PosZ[i] = s.WellOriginZ + s.WellDepth / 2 + ((i % 3) - 1) * s.WellDepth;
    s.ParticleSize[i] = 100 + i; // kept as it is
  }
  s.AccionsCongelar_Click();
  const float d = s.Diameter;
  for (int i = 0; i < s.ParticleCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(s.PosX[i], s.WellOriginX);
    // A position is the particle's low corner, so the upper bound is the far wall less one
    // diameter.
    EXPECT_LE(s.PosX[i], s.WellOriginX + s.WellWidth - d);
    EXPECT_GE(s.PosY[i], s.FloorY);
    EXPECT_LE(s.PosY[i], s.FloorY + s.WellHeight - d);
    EXPECT_GE(s.PosZ[i], s.WellOriginZ);
    EXPECT_LE(s.PosZ[i], s.WellOriginZ + s.WellDepth - d);
    EXPECT_EQ(s.ParticleSize[i], 100 + i);
    EXPECT_EQ(s.Cercle[i].Width, 100 + i);
    EXPECT_EQ(s.Cercle[i].Height, 100 + i);
    // Projecting again from the final position must change nothing; a freeze that projected before
    // its last push or clamp would leave a stale screen place here.
    const float x = s.ScreenX[i], y = s.ScreenY[i];
    s.ProjectParticle(i);
    EXPECT_EQ(s.ScreenX[i], x);
    EXPECT_EQ(s.ScreenY[i], y);
    EXPECT_EQ(s.Cercle[i].Left, x);
    EXPECT_EQ(s.Cercle[i].Top, y);
  }
}

TEST(Freeze, TidiesAGasParticleByItsTagAndPlace) {
  struct Case {
    const char* name;
    char tag;
    float dx; // from WellOriginX; the well's mouth spans 0 < dx < WellWidth + Diameter
    bool tidied;
  };
  const Case cases[] = {
      {"free, over the mouth", '3', 10, false},
      {"free, over the mouth's far edge", '3', 1084, false},
      {"free, on the mouth's left edge", '3', 0, true},
      {"free, on the mouth's right edge", '3', 1095, true},
      {"free, beside the mouth", '3', -300, true},
      {"entering the well", '1', -300, false},
      {"rising out of the well", '2', -300, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadedSimulation f(343); // well 945 wide, Diameter 150
    TestSimulation& s = f.sim;
    // The offsets 1084 and 1095 in the table hold only for this geometry, so a change of well
    // width or diameter stops the test here instead of giving misleading failures.
    ASSERT_EQ(s.WellWidth + s.Diameter, 1095);
    s.StateLetter = State::Gas;
    SpreadOthers(s);
    // Particle 0 is passing the floor's level; particle 1 overlaps it.
    s.PosX[0] = s.WellOriginX + c.dx;
    s.PosY[0] = s.FloorY + 5;
    s.PosZ[0] = s.WellOriginZ + 100;
    s.Cercle[0].Tag = Place(c.tag);
    // A size that is plainly wrong, so that the resizing shows even for a particle that is not
    // moved.
    s.ParticleSize[0] = 1;
    // Particle 1 lies 30 to the right at the same y and z, so a push can only send particle 0 to
    // the left.
    s.PosX[1] = s.PosX[0] + 30;
    s.PosY[1] = s.PosY[0];
    s.PosZ[1] = s.PosZ[0];
    s.Cercle[1].Tag = Place::Entering;
    const float x = s.PosX[0], z = s.PosZ[0];

    s.AccionsCongelar_Click();
    if (c.tidied) {
      // Held at the vessel's floor and pushed away from particle 1.
      EXPECT_FLOAT_EQ(s.PosY[0], s.FloorY - s.Diameter);
      EXPECT_LT(s.PosX[0], x);
    } else {
      // Left exactly in place, although it overlaps particle 1 and is below the floor's level.
      EXPECT_EQ(s.PosX[0], x);
      EXPECT_EQ(s.PosY[0], s.FloorY + 5);
      EXPECT_EQ(s.PosZ[0], z);
    }
    // Resized and re-placed whatever the tag.
    EXPECT_EQ(s.ParticleSize[0], s.DepthScaledSize(0));
    EXPECT_EQ(s.Cercle[0].Width, s.ParticleSize[0]);
    EXPECT_EQ(s.Cercle[0].Height, s.ParticleSize[0]);
    const float sx = s.ScreenX[0], sy = s.ScreenY[0];
    s.ProjectParticle(0);
    EXPECT_EQ(sx, s.ScreenX[0]);
    EXPECT_EQ(sy, s.ScreenY[0]);
    EXPECT_EQ(s.Cercle[0].Left, sx);
    EXPECT_EQ(s.Cercle[0].Top, sy);
  }
}

TEST(Freeze, ClampsAGasParticleInTheWellIntoIt) {
  LoadedSimulation f(343);
  TestSimulation& s = f.sim;
  s.StateLetter = State::Gas;
  SpreadOthers(s);
  // Outside the well on all three axes: before the low wall in x, past the far one in y and z.
  // Both kinds of clamp are thus exercised.
  s.PosX[0] = s.WellOriginX - 50;
  s.PosY[0] = s.FloorY + s.WellHeight + 50;
  s.PosZ[0] = s.WellOriginZ + s.WellDepth + 50;
  s.Cercle[0].Tag = Place::InWell;
  // Particle 1 is parked on the vessel's floor by the left wall, out of the way, so that the clamp
  // alone decides where particle 0 ends.
  s.PosX[1] = 20 * s.Margin;
  s.PosY[1] = s.FloorY - s.Diameter;
  s.PosZ[1] = 0;
  s.AccionsCongelar_Click();
  EXPECT_EQ(s.PosX[0], s.WellOriginX);
  EXPECT_FLOAT_EQ(s.PosY[0], s.FloorY + s.WellHeight - s.Diameter);
  EXPECT_FLOAT_EQ(s.PosZ[0], s.WellOriginZ + s.WellDepth - s.Diameter);
}

TEST(Freeze, DrawsTheNearerOfTwoOverlappingGasCirclesInFront) {
  struct Case {
    const char* name;
    float z0, z1;
    bool zeroInFront;
  };
  const Case cases[] = {
      {"lower index nearer", 0, 300, true},
      {"lower index deeper", 300, 0, false},
      {"same depth: lower index behind", 200, 200, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadedSimulation f(64);
    TestSimulation& s = f.sim;
    s.StateLetter = State::Gas;
    SpreadOthers(s);
    for (int i : {0, 1}) {
      // Only 40 apart with equal y, so the circles overlap on screen and their order matters.
      s.PosX[i] = 3000 + 40 * i;
      s.PosY[i] = 6000;
      s.Cercle[i].Tag = Place::Entering; // neither pushed nor clamped
    }
    s.PosZ[0] = c.z0;
    s.PosZ[1] = c.z1;
    // Put particle 1 in front beforehand, so that moving 0 to the back shows too.
    s.BringToFront(s.Cercle[c.zeroInFront ? 1 : 0]);
    s.AccionsCongelar_Click();
    // The larger Z is in front. Each case starts with the opposite order to the one expected, so a
    // freeze that restacked nothing would fail.
    EXPECT_EQ(s.Cercle[0].Z > s.Cercle[1].Z, c.zeroInFront);
  }
}

TEST(Well, PutsTheSolidInAndTakesItOut) {
  LoadedSimulation f(64);
  TestSimulation& s = f.sim;
  // Six different values, so that a swapped axis or a mix-up of the two origins cannot pass.
  s.WellOriginX = 1, s.WellOriginY = 2, s.WellOriginZ = 3;
  s.FloorOriginX = 4, s.FloorOriginY = 5, s.FloorOriginZ = 6;
  // A circle far beyond the 64 particles in use: the click must retag all circles, not just those
  // with a particle.
  s.Cercle[399].Tag = Place::Rising;

  s.AccionsPou_Click();
  EXPECT_TRUE(s.InWell);
  EXPECT_EQ(s.AccionsPou.Caption, "Treure el sòlid del pou");
  EXPECT_EQ(s.SolidOriginX, 1);
  EXPECT_EQ(s.SolidOriginY, 2);
  EXPECT_EQ(s.SolidOriginZ, 3);
  for (const Circle& c : s.Cercle)
    ASSERT_EQ(c.Tag, Place::InWell);

  s.AccionsPou_Click();
  EXPECT_FALSE(s.InWell);
  EXPECT_EQ(s.AccionsPou.Caption, "Posar el sòlid dins del pou");
  EXPECT_EQ(s.SolidOriginX, 4);
  EXPECT_EQ(s.SolidOriginY, 5);
  EXPECT_EQ(s.SolidOriginZ, 6);
  for (const Circle& c : s.Cercle)
    ASSERT_EQ(c.Tag, Place::Free);
}

TEST(Well, TheNextSolidTickDrawsTheCubeAtTheNewOrigin) {
  LoadedSimulation f(64);
  TestSimulation& s = f.sim;
  s.AccionsPou_Click();
  s.tmrRellotge_Timer();
  // Particle 0 sits at the cube's origin corner, so its position shows which origin the tick used.
  EXPECT_EQ(s.PosX[0], s.WellOriginX);
  EXPECT_EQ(s.PosY[0], s.WellOriginY);
  EXPECT_EQ(s.PosZ[0], s.WellOriginZ);
  s.AccionsPou_Click();
  s.tmrRellotge_Timer();
  EXPECT_EQ(s.PosX[0], s.FloorOriginX);
  EXPECT_EQ(s.PosY[0], s.FloorOriginY);
  EXPECT_EQ(s.PosZ[0], s.FloorOriginZ);
}

TEST(Marking, TheMenuEntryTogglesTheModeAndItsCheckMark) {
  LoadedSimulation f(64);
  TestSimulation& s = f.sim;
  ASSERT_FALSE(s.MarkingMode);
  s.AccionsMarcar_Click();
  EXPECT_TRUE(s.MarkingMode);
  EXPECT_TRUE(s.AccionsMarcar.Checked);
  s.AccionsMarcar_Click();
  EXPECT_FALSE(s.MarkingMode);
  EXPECT_FALSE(s.AccionsMarcar.Checked);
}

// Particles 0 and 1 off the grid, far away; 2 and 5 overlap on screen at (1000, 1000).
struct MarkingFixture {
  LoadedSimulation f{64};
  // Bound to the member above, so f must stay declared first, and a copy of the fixture would
  // still refer to the original's model.
  TestSimulation& s = f.sim;
  MarkingFixture() {
    SpreadOthers(s);
    s.ScreenX[0] = s.ScreenX[1] = 20000;
    s.ParticleSize[0] = s.ParticleSize[1] = s.Diameter;
    s.ScreenX[2] = s.ScreenY[2] = 1000;
    s.ScreenX[5] = s.ScreenY[5] = 1060;
    s.ParticleSize[2] = s.ParticleSize[5] = 150;
    s.Cercle[2].Visible = false; // an inner particle of the solid
    s.BringToFront(s.Cercle[5]);
  }
  bool Red(int i) const {
    return s.Cercle[i].FillColour == kRed && s.Cercle[i].BorderColour == kRed;
  }
  bool Blue(int i) const {
    return s.Cercle[i].FillColour == kBlue && s.Cercle[i].BorderColour == kDarkBlue;
  }
};

TEST(Marking, APressMarksTheLowestIndexUnderThePointerAndASecondRestoresIt) {
  MarkingFixture m;
  TestSimulation& s = m.s;
  s.AccionsMarcar_Click();
  // The point is in both squares, 1000 to 1150 and 1060 to 1210. Particle 2 wins by its index,
  // although its circle is hidden and 5 is in front.
  s.Caja_MouseDown(1100, 1100);
  EXPECT_TRUE(m.Red(2));
  EXPECT_TRUE(m.Blue(5));

  // The colour belongs to the circle: a re-layout and a solid tick keep it.
  s.EinesNombrePAug_Click();
  s.tmrRellotge_Timer();
  EXPECT_TRUE(m.Red(2));
  s.EinesNombrePDis_Click();

  // The re-layouts and the tick place the particles anew, so the overlap is set up again before
  // the second press.
  s.ScreenX[2] = s.ScreenY[2] = 1000;
  s.ScreenX[5] = s.ScreenY[5] = 1060;
  s.ParticleSize[2] = s.ParticleSize[5] = 150;
  s.Caja_MouseDown(1100, 1100);
  EXPECT_TRUE(m.Blue(2));
  EXPECT_TRUE(m.Blue(5));
}

TEST(Marking, HitsTheSquareThatBoundsTheCircle) {
  struct Case {
    float x, y;
    int marked; // -1: none
  };
  // The edges belong to the square: 1060 + 150 = 1210 still hits, 1210.5 does not.
  const Case cases[] = {
      {1000, 1000, 2}, // the square's corner, outside the circle
      {1150, 1150, 2}, // the opposite corner, inside 5's square as well
      {1209, 1209, 5}, // only in 5's square
      {1210, 1210, 5}, // 5's far corner
      {1210.5f, 1100, -1}, {999.5f, 1000, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
    MarkingFixture m;
    m.s.AccionsMarcar_Click();
    m.s.Caja_MouseDown(c.x, c.y);
    // Checks all the particles, so a press that marked a second one fails; no index equals -1, so
    // that value demands that none is red.
    for (int i = 0; i < m.s.ParticleCount; ++i)
      ASSERT_EQ(m.Red(i), i == c.marked) << i;
  }
}

TEST(Marking, ATouchMarksTheParticleUnderItElseTheNearestWithinItsRadius) {
  // 2's square spans 1000-1150 (centre 1075), 5's 1060-1210 (centre 1135).
  struct Case {
    float x, y, radius;
    int marked; // -1: none
  };
  // The radius is measured to a square's centre. (1300, 1135) is 165 from 5's centre but only 90
  // from its edge, and a radius of 160 misses. With 300, 2's centre is in reach too, at about 233,
  // yet the nearer 5 is taken. From (1105, 900) the centres are about 178 and 237 away, so 2 is
  // marked.
  const Case cases[] = {
      {1100, 1100, 300, 2},  // under both squares: the press's choice
      {1300, 1135, 300, 5},  // beside 5 only
      {1300, 1135, 160, -1}, // beyond the radius
      {1105, 900, 300, 2},   // above both: 2's centre is nearer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y << " r " << c.radius);
    MarkingFixture m;
    m.s.AccionsMarcar_Click();
    m.s.Caja_TouchDown(c.x, c.y, c.radius);
    for (int i = 0; i < m.s.ParticleCount; ++i)
      ASSERT_EQ(m.Red(i), i == c.marked) << i;
  }
}

TEST(Marking, APressWithTheModeOffChangesNothing) {
  MarkingFixture m;
  m.s.Caja_MouseDown(1100, 1100);
  // Covers the circles without a particle as well, and so also checks the colours they have from
  // start-up.
  for (int i = 0; i < kCircleCount; ++i)
    ASSERT_TRUE(m.Blue(i)) << i;
}

} // namespace
} // namespace trevalo
