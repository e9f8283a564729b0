// The particle box: exchanges and push-outs, walls, the place tries, projection and
// sizes, population, and the overlap ordering.
#include "box_fakes.h"
#include "launcher/box/particle_box.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace launcher {
namespace {

using testing::ManualClock;
using testing::ScriptedRandom;

// The float coordinates are widened to double before they are subtracted, so the distance itself
// adds next to no error to the comparisons with one diameter.
double Distance(const ParticleBox& b, int i, int j) {
  return std::sqrt(std::pow(double(b.PosX[i]) - b.PosX[j], 2) +
                   std::pow(double(b.PosY[i]) - b.PosY[j], 2) +
                   std::pow(double(b.PosZ[i]) - b.PosZ[j], 2));
}

// Sets position and velocity alone; the screen place, the size and the circle keep their old
// values until the box works them out. The default velocity of zero also stops a particle that was
// moving.
void Place(ParticleBox& b, int i, float x, float y, float z, float vx = 0, float vy = 0,
           float vz = 0) {
  b.PosX[i] = x, b.PosY[i] = y, b.PosZ[i] = z;
  b.VelX[i] = vx, b.VelY[i] = vy, b.VelZ[i] = vz;
}

class BoxTest : public ::testing::Test {
protected:
  ManualClock clock;
  UniformRandomSource random{7};
};

// The velocities change hands, but the one particle 0 receives is rounded, with ties to the even
// number: 5.5 gives 6, 4.5 gives 4, −2.5 gives −2. Particle 1 receives 1, 2, 3, already whole, so
// these cases tell nothing about rounding in that direction.
TEST_F(BoxTest, ExchangeRoundsTheLaterVelocityHalfToEvenAndPushesTheEarlierOut) {
  struct Case {
    float v1[3];
    float rounded[3];
  };
  const Case cases[] = {
      {{5.5f, 4.5f, -2.5f}, {6, 4, -2}},
      {{-3.5f, 2.49f, 7.6f}, {-4, 2, 8}},
  };
  for (const Case& c : cases) {
    ParticleBox b(CalibrationParameters(), random, clock);
    b.ParticleCount = 2;
    Place(b, 0, 1000, 1000, 1000, 1, 2, 3);
    Place(b, 1, 1100, 1000, 1000, c.v1[0], c.v1[1], c.v1[2]);
    b.BoxCollide(0);
    EXPECT_EQ(b.VelX[0], c.rounded[0]);
    EXPECT_EQ(b.VelY[0], c.rounded[1]);
    EXPECT_EQ(b.VelZ[0], c.rounded[2]);
    EXPECT_EQ(b.VelX[1], 1);
    EXPECT_EQ(b.VelY[1], 2);
    EXPECT_EQ(b.VelZ[1], 3);
    // Particle 0 goes along the line from 1 to one diameter (256) from it.
    EXPECT_EQ(b.PosX[0], 844);
    // The line between the two runs along X, so the push leaves Y alone. Particle 1 stays where it
    // was, and 1100 − 256 = 844 is the whole correction.
    EXPECT_EQ(b.PosY[0], 1000);
    EXPECT_EQ(b.PosX[1], 1100);
  }
}

TEST_F(BoxTest, OnlyPairsCloserThanOrAtOneDiameterButApartExchange) {
  struct Case {
    float gap; // in diameters, along X
    bool exchanged;
  };
  // Both ends of the range are tried. At gap 0 the centres coincide and there is no line to push
  // along, so nothing happens; a gap of exactly 256 still counts as contact, and 1.01 diameters,
  // 258.56, does not.
  const Case cases[] = {{0, false}, {0.5f, true}, {1, true}, {1.01f, false}};
  for (const Case& c : cases) {
    ParticleBox b(CalibrationParameters(), random, clock);
    b.ParticleCount = 2;
    Place(b, 0, 1000, 1000, 1000, 10, 0, 0);
    Place(b, 1, 1000 + c.gap * 256, 1000, 1000, -20, 0, 0);
    b.BoxCollide(0);
    // Comparing two truth values checks both directions in one line: the velocity must have moved
    // over when an exchange is expected and must not have when it isn't.
    EXPECT_EQ(b.VelX[0] == -20, c.exchanged) << c.gap;
    EXPECT_EQ(b.VelX[1] == 10, c.exchanged) << c.gap;
    if (!c.exchanged) {
      EXPECT_EQ(b.PosX[0], 1000) << c.gap;
    }
  }
}

// Each tick first reverses a velocity that heads out of a wall already reached, then moves, then
// clamps. From 5740 at +10 the first tick gives 5750, clamped to 5744 with the velocity unchanged;
// the second turns it to −10 and ends at 5734. Clamping and turning in the same tick would break
// the third and fourth cases.
TEST_F(BoxTest, WallsTurnBeforeTheMoveAndClampAfterIt) {
  struct Case {
    const char* name;
    bool menu;
    int axis;
    float pos, vel;
    int ticks;
    float endPos, endVel;
  };
  // Calibration: walls 0 and 6000 − 256 = 5744. Menu: lower walls −1000, −1500, 0.
  const Case cases[] = {
      {"at the lower wall", false, 0, 0, -10, 1, 10, 10},
      {"beyond the upper wall", false, 0, 5750, 10, 1, 5740, -10},
      {"passes the wall: clamped, still heading out", false, 0, 5740, 10, 1, 5744, 10},
      {"then turns on the next tick", false, 0, 5740, 10, 2, 5734, -10},
      {"menu's X wall at -1000", true, 0, -995, -10, 1, -1000, -10},
      {"menu's Y wall at -1500", true, 1, -1500, -3, 1, -1497, 3},
      {"Z wall at 0", true, 2, 4, -10, 2, 10, 10},
  };
  for (const Case& c : cases) {
    ParticleBox b(c.menu ? MenuParameters(1) : CalibrationParameters(), random, clock);
    b.ParticleCount = 1;
    // The other two axes stay at 2000 with no velocity, far from the walls, so only the axis under
    // test changes.
    Place(b, 0, 2000, 2000, 2000);
    ParticleBox::Floats* pos[] = {&b.PosX, &b.PosY, &b.PosZ};
    ParticleBox::Floats* vel[] = {&b.VelX, &b.VelY, &b.VelZ};
    (*pos[c.axis])[0] = c.pos;
    (*vel[c.axis])[0] = c.vel;
    for (int t = 0; t < c.ticks; ++t)
      b.StepBox();
    EXPECT_EQ((*pos[c.axis])[0], c.endPos) << c.name;
    EXPECT_EQ((*vel[c.axis])[0], c.endVel) << c.name;
  }
}

// With r = 0.5 particle 0 lands at floor(2871.5) = 2871. The ninth try, 0.509, gives
// floor(2923.19) = 2923, just 52 away on each axis or about 90 in all, so it is still too close
// but is kept. With 0.1 the place is 574, far enough to end the tries at the third.
TEST_F(BoxTest, APlaceIsTriedAtMostNineTimesAndTheLastTryIsKept) {
  // Calibration box: places are floor(5743 × r). Particle 0 lands at 2871 on every
  // axis; each try of particle 1 at 0.5 + k/1000 lands within one diameter of it.
  struct Case {
    const char* name;
    std::vector<float> tries; // r for particle 1, the same on all three axes
    float keptX;
    int draws;
  };
  const std::vector<float> nineFailures{0.501f, 0.502f, 0.503f, 0.504f, 0.505f,
                                        0.506f, 0.507f, 0.508f, 0.509f};
  // The draws add up as three for the place and three for the direction of particle 0, three for
  // each try of particle 1, then three for its direction: nine tries take 27, three take 9.
  const Case cases[] = {
      {"nine failures keep the ninth", nineFailures, 2923, 3 + 3 + 27 + 3},
      {"the third try is free", {0.501f, 0.502f, 0.1f}, 574, 3 + 3 + 9 + 3},
  };
  for (const Case& c : cases) {
    std::vector<float> script{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}; // place, direction
    for (float r : c.tries)
      script.insert(script.end(), {r, r, r});
    // The script ends with the tries, so the direction of particle 1 comes from the generator's
    // default of 0.5.
    ScriptedRandom scripted(script);
    ParticleBox b(CalibrationParameters(), scripted, clock);
    // The count has to be set before PopulateBox, which draws numbers for that many particles; a
    // third one would upset the expected draws.
    b.ParticleCount = 2;
    b.PopulateBox();
    EXPECT_EQ(scripted.draws, c.draws) << c.name;
    EXPECT_EQ(b.PosX[1], c.keptX) << c.name;
    EXPECT_EQ(b.PosX[0], 2871) << c.name;
  }
}

TEST_F(BoxTest, FirstStepPushesAnOverlapToOneDiameter) {
  std::vector<float> script(6, 0.5f);
  for (int k = 1; k <= 9; ++k)
    script.insert(script.end(), 3, 0.5f + k / 1000.0f);
  ScriptedRandom scripted(script);
  ParticleBox b(CalibrationParameters(), scripted, clock);
  b.ParticleCount = 2;
  b.PopulateBox();
  // Without an overlap left over from the nine failed tries the rest would prove nothing, so the
  // test stops here.
  ASSERT_LT(Distance(b, 0, 1), 256);
  for (int i = 0; i < 2; ++i)
    Place(b, i, b.PosX[i], b.PosY[i], b.PosZ[i]); // still, so only the push moves them
  const float x1 = b.PosX[1];
  b.StepBox();
  EXPECT_NEAR(Distance(b, 0, 1), 256, 0.01);
  // The later particle of the pair holds its place and the earlier one gives way, towards lower X
  // because it began at 2871 against 2923.
  EXPECT_EQ(b.PosX[1], x1);
  EXPECT_LT(b.PosX[0], x1);
}

TEST(BoxParametersTest, MenuBoxScalesEverythingButTheLowerWalls) {
  struct Case {
    float s, diameter, size, offset;
  };
  // The scales 1.125 and 0.78125 are exact in binary, and so are the products, such as 400 ×
  // 0.78125 = 312.5, which is why most fields can be compared exactly.
  const Case cases[] = {
      {1, 400, 5000, 1000}, {1.125f, 450, 5625, 1125}, {0.78125f, 312.5f, 3906.25f, 781.25f}};
  for (const Case& c : cases) {
    const BoxParameters p = MenuParameters(c.s);
    EXPECT_EQ(p.Diameter, c.diameter);
    EXPECT_EQ(p.BoxSizeX, c.size);
    EXPECT_EQ(p.BoxSizeZ, c.size);
    EXPECT_EQ(p.DepthOffsetX, c.offset);
    EXPECT_EQ(p.DepthOffsetY, c.offset);
    // The depth line has the two offsets as its sides: √2 × 1000 × s. For the calibration box
    // 2121.32 is √2 × 1500.
    EXPECT_NEAR(p.DepthLength, 1414.21356 * c.s, 1e-3);
    EXPECT_FLOAT_EQ(p.DepthAngle, float(std::numbers::pi / 4));
    EXPECT_EQ(p.LowerWallX, -1000);
    EXPECT_EQ(p.LowerWallY, -1500);
    EXPECT_EQ(p.LowerWallZ, 0);
  }
  const BoxParameters cal = CalibrationParameters();
  EXPECT_NEAR(cal.DepthLength, 2121.32, 0.01);
  EXPECT_EQ(cal.LowerWallX, 0);
}

// Depth moves a particle right and up by up to 1000. The front one is drawn at Y 200 + 1000 =
// 1200; the back one, at full depth 4600, at X 100 + 1000 = 1100 and Y 1200 − 1000 = 200, with its
// size down from 400 to 320.
TEST_F(BoxTest, ProjectionDrawsTheFrontLowerAndTheBackRightAndSmaller) {
  ParticleBox b(MenuParameters(1), random, clock);
  b.ParticleCount = 2;
  Place(b, 0, 100, 200, 0);    // front face
  Place(b, 1, 100, 200, 4600); // back face: BoxSizeZ − Diameter
  b.ProjectParticle(0);
  b.ProjectParticle(1);
  EXPECT_FLOAT_EQ(b.ScreenX[0], 100);
  EXPECT_FLOAT_EQ(b.ScreenY[0], 1200);
  EXPECT_EQ(b.CircleSize[0], 400);
  EXPECT_NEAR(b.ScreenX[1], 1100, 1e-3);
  EXPECT_NEAR(b.ScreenY[1], 200, 1e-3);
  EXPECT_FLOAT_EQ(b.CircleSize[1], 320);
}

TEST_F(BoxTest, PopulationLaysOutTheCountAndHidesTheRest) {
  ParticleBox menu(MenuParameters(1), random, clock);
  // A first population of 100 makes circles 30 to 99 visible, so the second one, of 30, has to
  // hide them and not merely leave them alone.
  menu.ParticleCount = 100;
  menu.PopulateBox();
  menu.ParticleCount = 30;
  clock.now = 12.5;
  menu.PopulateBox();
  EXPECT_EQ(menu.StartTime, 12.5f);
  for (int i = 0; i < kCircleCount; ++i) {
    const BoxCircle& c = menu.Cercle[i];
    ASSERT_EQ(c.Visible, i < 30) << i;
    if (i >= 30) continue;
    EXPECT_EQ(c.Colour.r, 75);
    EXPECT_EQ(c.Colour.g, 175);
    EXPECT_GE(c.Colour.b, 1);
    EXPECT_EQ(c.Left, menu.ScreenX[i]);
    EXPECT_EQ(c.Top, menu.ScreenY[i]);
    EXPECT_GE(c.Width, 320);
    EXPECT_LE(c.Width, 400);
    // Places are whole numbers from 0 up to, but not including, size − diameter − 1 = 4599, so the
    // lower walls at −1000 and −1500 play no part in where particles start.
    for (float p : {menu.PosX[i], menu.PosY[i], menu.PosZ[i]}) {
      EXPECT_GE(p, 0);
      EXPECT_LT(p, 5000 - 400 - 1);
      EXPECT_EQ(p, std::floor(p));
    }
    // The direction is random but the length is not: the three components together come to 400,
    // give or take float rounding.
    const double speed =
        std::sqrt(std::pow(double(menu.VelX[i]), 2) + std::pow(double(menu.VelY[i]), 2) +
                  std::pow(double(menu.VelZ[i]), 2));
    EXPECT_NEAR(speed, 400, 0.01);
  }

  // In the calibration box the circle checked has a fixed colour and the full diameter as its
  // width, even after a step.
  ParticleBox cal(CalibrationParameters(), random, clock);
  cal.ParticleCount = 50;
  cal.PopulateBox();
  cal.StepBox();
  EXPECT_EQ(cal.Cercle[49].Colour, (Rgb{192, 255, 255}));
  EXPECT_EQ(cal.Cercle[49].Width, 256);
  EXPECT_FALSE(cal.Cercle[50].Visible);
}

TEST_F(BoxTest, OrderOverlapsPutsTheLargerOfTwoOverlappingCirclesInFront) {
  struct Case {
    const char* name;
    float size0, size1;
    float gap; // between the top-left corners
    int front; // -1: no overlap, the order stays
  };
  // In the last case the corners are 361 apart, one more than the mean of the two sizes, (390 +
  // 330) / 2 = 360. For equal sizes the tie goes to the later circle.
  const Case cases[] = {
      {"the earlier is nearer", 390, 330, 200, 0},
      {"the later is nearer", 330, 390, 200, 1},
      {"equal sizes: the earlier goes behind", 350, 350, 200, 1},
      {"corners too far apart", 390, 330, 361, -1},
  };
  for (const Case& c : cases) {
    ParticleBox b(MenuParameters(1), random, clock);
    b.ParticleCount = 2;
    // Sizes and screen places are written directly, without projecting, so the ordering is tested
    // on exact numbers.
    b.CircleSize[0] = c.size0, b.CircleSize[1] = c.size1;
    b.ScreenX[0] = 1000, b.ScreenY[0] = 1000;
    b.ScreenX[1] = 1000 + c.gap, b.ScreenY[1] = 1000;
    b.OrderOverlaps();
    if (c.front < 0) {
      EXPECT_EQ(b.Cercle[0].Z, b.Cercle[1].Z) << c.name;
    } else {
      EXPECT_GT(b.Cercle[c.front].Z, b.Cercle[1 - c.front].Z) << c.name;
      EXPECT_EQ(b.Cercle[0].Left, 1000) << c.name;
    }
  }
}

TEST_F(BoxTest, LaterPairsOverrideEarlierOnes) {
  // Circle 0 is larger than 1 but smaller than 2 and overlaps both: its last pair
  // sends it behind 2, and then 1's pair with 2 sends 1 behind everything.
  ParticleBox b(MenuParameters(1), random, clock);
  b.ParticleCount = 3;
  const float sizes[] = {360, 330, 390};
  for (int i = 0; i < 3; ++i) {
    b.CircleSize[i] = sizes[i];
    // The corners are 100 or 200 apart, so all three pairs overlap and each of them affects the
    // order.
    b.ScreenX[i] = 1000 + 100 * i;
    b.ScreenY[i] = 1000;
  }
  b.OrderOverlaps();
  EXPECT_LT(b.Cercle[1].Z, b.Cercle[0].Z);
  EXPECT_LT(b.Cercle[0].Z, b.Cercle[2].Z);
}

} // namespace
} // namespace launcher
