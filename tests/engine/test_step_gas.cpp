// The gas: the kick of a still component, the walls of the vessel and the well, the floor
// around the well's mouth and the place tags of a particle passing the mouth.
#include "simulation/engine/step_gas.h"
#include "tests/engine/fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace trevalo {
namespace {

using testing::LoadedSimulation;
using testing::TestSimulation;

// A gas of one particle (or two), so that nothing else touches it.
struct OneParticleGas {
  explicit OneParticleGas(int n = 1) {
    testing::UseParticles(s, n);
    s.StateLetter = State::Gas;
  }
  // Places particle i; slow horizontal components, not zero, so that nothing is kicked.
  void Place(int i, char tag, float x, float y, float z, float vy) {
    s.Cercle[i].Tag = trevalo::Place(tag);
    s.PosX[i] = x;
    s.PosY[i] = y;
    s.PosZ[i] = z;
    s.VelX[i] = s.VelZ[i] = 0.5f;
    s.VelY[i] = vy;
  }
  LoadedSimulation f{343};
  TestSimulation& s = f.sim;
  const float D = s.Diameter;
  const float floorLimit = s.FloorY - D; // the lowest a particle lies on the floor
};

TEST(GasKick, DrawPicksMinusTenUpToOneHalfAndPlusTenAbove) {
  const struct {
    float u, kick;
  } cases[] = {{0, -10},    {0.25f, -10},
               {0.5f, -10}, {std::nextafter(0.5f, 1.0f), 10},
               {0.75f, 10}, {std::nextafter(1.0f, 0.0f), 10}};
  for (const auto& c : cases)
    EXPECT_EQ(ZeroVelocityKick(c.u), c.kick) << c.u;
}

TEST(GasKick, AComponentRoundedToZeroByAnExchangeIsKickedInTheSameTick) {
  OneParticleGas g(2);
  TestSimulation& s = g.s;
  g.Place(0, '3', 2000, 4000, 2000, 1);
  g.Place(1, '3', 2000 + g.D / 2, 4000, 2000, 1);
  s.VelX[1] = -0.4f;
  s.VelY[1] = 2.5f;
  s.VelZ[1] = 1.5f;
  s.StepGas();
  EXPECT_EQ(std::fabs(s.VelX[0]), 10);
  EXPECT_EQ(s.VelY[0], 2);
  EXPECT_EQ(s.VelZ[0], 2);
  EXPECT_EQ(s.VelX[1], 0.5f);
}

TEST(GasWalls, EachWallTurnsBackTheComponentTowardsIt) {
  OneParticleGas g;
  TestSimulation& s = g.s;
  const float D = g.D;
  enum Axis { X, Y, Z };
  const struct {
    const char* name;
    char tag;
    Axis axis;
    float at, v;
  } cases[] = {
      {"vessel left", '3', X, 20 * s.Margin, -5},
      {"vessel right", '3', X, 20 * s.Margin + s.BoxWidth - D, 5},
      {"ceiling", '3', Y, 20 * s.Margin + s.DepthOffsetY, -5},
      {"vessel front", '3', Z, 0, -5},
      {"vessel back", '3', Z, s.BoxDepth - D, 5},
      {"rising, vessel right", '2', X, 20 * s.Margin + s.BoxWidth - D, 5},
      {"well left", '0', X, s.WellOriginX, -5},
      {"well right", '0', X, s.WellOriginX + s.WellWidth - D, 5},
      {"well bottom", '0', Y, s.WellOriginY, 5},
      {"well front", '1', Z, s.WellOriginZ, -5},
      {"well back", '0', Z, s.WellOriginZ + s.WellDepth - D, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool well = c.tag < '2';
    float p[3] = {2000, 4000, 2000};
    if (well) p[X] = s.WellOriginX + 300, p[Y] = s.FloorY + 500, p[Z] = s.WellOriginZ + 300;
    p[c.axis] = c.at;
    // Moving up, so that a "1" is not yet confined; a "2" above the floor turns "3".
    g.Place(0, c.tag, p[X], p[Y], p[Z], -0.5f);
    float* v[3] = {&s.VelX[0], &s.VelY[0], &s.VelZ[0]};
    const float before[3] = {0.5f, -0.5f, 0.5f};
    *v[c.axis] = c.v;

    s.StepGas();
    for (int a = 0; a < 3; ++a)
      EXPECT_EQ(*v[a], a == c.axis ? -c.v : before[a]) << a;
    EXPECT_EQ(Letter(s.Cercle[0].Tag), c.tag == '2' ? '3' : c.tag);
    EXPECT_EQ(s.ParticleSize[0], s.DepthScaledSize(0));
    EXPECT_EQ(s.Cercle[0].Width, s.ParticleSize[0]);
    EXPECT_EQ(s.Cercle[0].Height, s.ParticleSize[0]);
    EXPECT_EQ(s.Cercle[0].Left, s.ScreenX[0]);
    EXPECT_TRUE(s.Cercle[0].Visible);
  }
}

TEST(GasFloor, OnlyTheCornerAreasReflectAndTheStripsHoldTheParticle) {
  OneParticleGas g;
  TestSimulation& s = g.s;
  const float D = g.D;
  const float mouthLeft = s.WellOriginX, mouthRight = s.WellOriginX + s.WellWidth;
  const float mouthFront = s.WellOriginZ, mouthBack = s.WellOriginZ + s.WellDepth;
  const struct {
    const char* name;
    float x, z; // as the floor test sees them, after the horizontal move
    bool reflected;
  } cases[] = {
      {"front-left corner", mouthLeft - 200, mouthFront - 200, true},
      {"back-right corner", mouthRight + 100, mouthBack + 100, true},
      {"corner, centre on the mouth's edges", mouthLeft - D / 2, mouthBack - D / 2, true},
      {"front strip", mouthLeft + 300, mouthFront - 200, false},
      {"left strip", mouthLeft - 200, mouthFront + 300, false},
      {"back strip, centre just over the mouth", mouthRight - D / 2 - 1, mouthBack + 50, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g.Place(0, '3', c.x - 0.5f, g.floorLimit, c.z, 30);

    s.StepGas();
    EXPECT_EQ(s.Cercle[0].Tag, Place::Free);
    if (c.reflected) {
      EXPECT_EQ(s.VelY[0], -30);
      EXPECT_EQ(s.PosY[0], g.floorLimit - 30);
    } else {
      // Held on the floor with its downward velocity, sliding on.
      EXPECT_EQ(s.VelY[0], 30);
      EXPECT_FLOAT_EQ(s.PosY[0], g.floorLimit);
      EXPECT_EQ(s.PosX[0], c.x);
      EXPECT_EQ(s.PosZ[0], c.z + 0.5f);
    }
  }
}

TEST(GasFloor, AStripParticleSlidesUntilItFallsIntoTheMouth) {
  OneParticleGas g;
  TestSimulation& s = g.s;
  g.Place(0, '3', s.WellOriginX + 300, g.floorLimit, s.WellOriginZ - 100, 30);
  s.VelZ[0] = 40;
  for (int tick = 1; tick <= 2; ++tick) {
    s.StepGas();
    EXPECT_FLOAT_EQ(s.PosY[0], g.floorLimit) << tick;
  }
  // Past the mouth's front edge: no longer held.
  s.StepGas();
  EXPECT_FLOAT_EQ(s.PosY[0], g.floorLimit + 30);
  EXPECT_EQ(s.VelY[0], 30);
}

TEST(GasMouth, AFallingParticleEntersTheWellAndIsConfinedInIt) {
  OneParticleGas g;
  TestSimulation& s = g.s;
  // From the floor's level over the mouth, 50 twips a tick: at FloorY after three ticks.
  g.Place(0, '3', s.WellOriginX + 300, g.floorLimit, s.WellOriginZ + 300, 50);
  const std::vector<char> expected = {'3', '3', '3', '1', '0', '0'};
  std::vector<char> tags;
  for (size_t tick = 0; tick < expected.size(); ++tick) {
    s.StepGas();
    tags.push_back(Letter(s.Cercle[0].Tag));
  }
  EXPECT_EQ(tags, expected);
  EXPECT_FLOAT_EQ(s.PosY[0], s.FloorY + 150);

  // Confined: held at the well's wall rather than let through it.
  s.PosX[0] = s.WellOriginX - 20;
  s.VelX[0] = -0.5f;
  s.StepGas();
  EXPECT_EQ(s.PosX[0], s.WellOriginX);
}

TEST(GasMouth, AParticleRisingFromTheWellIsHeldAtTheMouthThenLeavesIt) {
  OneParticleGas g;
  TestSimulation& s = g.s;
  g.Place(0, '0', s.WellOriginX + 300, s.FloorY + 20, s.WellOriginZ + 300, -30);
  const struct {
    char tag;
    float y; // from FloorY
  } expected[] = {{'0', 0}, {'2', -30}, {'3', -60}, {'3', -90}};
  for (const auto& e : expected) {
    s.StepGas();
    EXPECT_EQ(Letter(s.Cercle[0].Tag), e.tag);
    EXPECT_FLOAT_EQ(s.PosY[0], s.FloorY + e.y);
  }
}

TEST(GasMouth, ARisingParticleAtTheFloorsLevelIsOutOfTheWell) {
  OneParticleGas g;
  TestSimulation& s = g.s;
  g.Place(0, '2', s.WellOriginX + 300, s.FloorY, s.WellOriginZ + 300, -30);
  s.StepGas();
  EXPECT_EQ(s.Cercle[0].Tag, Place::Free);
  EXPECT_FLOAT_EQ(s.PosY[0], s.FloorY - 30);
}

// A free particle below the floor's level is held on the floor unless it lies strictly
// inside the mouth's extent in X and Z, where it may fall in.
TEST(GasMouth, OnlyAParticleStrictlyOverTheMouthFallsPastTheFloor) {
  OneParticleGas g;
  TestSimulation& s = g.s;
  const float left = s.WellOriginX, right = s.WellOriginX + s.WellWidth;
  const float front = s.WellOriginZ, back = s.WellOriginZ + s.WellDepth;
  const float midX = left + 300, midZ = front + 300;
  const struct {
    const char* name;
    float x, z; // after the horizontal move
    bool held;
  } cases[] = {
      {"inside", midX, midZ, false},
      {"on the left edge", left, midZ, true},
      {"on the right edge", right, midZ, true},
      {"on the front edge", midX, front, true},
      {"on the back edge", midX, back, true},
      {"just inside the right edge", right - 1, midZ, false},
      {"just inside the back edge", midX, back - 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Half a diameter below the floor's level, still above the floor itself.
    g.Place(0, '3', c.x - 0.5f, g.floorLimit + g.D / 2, c.z - 0.5f, 10);
    s.StepGas();
    ASSERT_EQ(s.PosX[0], c.x);
    ASSERT_EQ(s.PosZ[0], c.z);
    EXPECT_EQ(s.Cercle[0].Tag, Place::Free);
    EXPECT_FLOAT_EQ(s.PosY[0], c.held ? g.floorLimit : g.floorLimit + g.D / 2 + 10);
  }
}

TEST(GasMouth, AFreeParticleHighOverTheMouthIsStillPushedOutOfOthers) {
  OneParticleGas g(2);
  TestSimulation& s = g.s;
  const float x = s.WellOriginX + 100, z = s.WellOriginZ + 300;
  g.Place(0, '3', x, 3000, z, 0.5f);
  g.Place(1, '3', x + 1.2f * g.D, 3000, z, 0.5f);
  s.VelX[0] = 0.4f * g.D; // moves into particle 1
  s.StepGas();
  EXPECT_GE(s.DistanceTwips(0, 1), 0.999f * g.D);
}

TEST(GasMouth, AParticleTurnedBackBelowTheFloorWhileRisingFallsBackIntoTheWell) {
  OneParticleGas g;
  TestSimulation& s = g.s;
  // Rising out ("2") but pushed below the floor's level and now moving down, beside the
  // mouth's extent: without a floor under it, it would fall out of the vessel.
  g.Place(0, '2', s.WellOriginX + s.WellWidth - g.D / 4, s.FloorY + 40, s.WellOriginZ + 300, 30);
  s.StepGas();
  EXPECT_EQ(s.Cercle[0].Tag, Place::Entering);
  for (int t = 0; t < 20; ++t)
    s.StepGas();
  EXPECT_EQ(s.Cercle[0].Tag, Place::InWell);
  EXPECT_GE(s.PosX[0], s.WellOriginX);
  EXPECT_LE(s.PosX[0], s.WellOriginX + s.WellWidth - s.Diameter);
  EXPECT_LE(s.PosY[0], s.FloorY + s.WellHeight - s.Diameter);
}

// Entering the well ("1"), or rising out of it below the floor's level ("2"), a particle
// beside the shaft would be turned back by the shaft's walls on every tick and stay out:
// it is held within the shaft's sides, at 2:1 as at every diameter.
TEST(GasShaft, AParticleEnteringOrRisingBelowTheFloorIsHeldWithinTheShaftsSides) {
  OneParticleGas g;
  TestSimulation& s = g.s;
  s.EinesDiam2_Click();
  testing::UseParticles(s, 1);
  s.StateLetter = State::Gas;
  const float D = s.Diameter;
  const float left = s.WellOriginX, right = s.WellOriginX + s.WellWidth - D;
  const float front = s.WellOriginZ, back = s.WellOriginZ + s.WellDepth - D;
  const float midX = left + s.WellWidth / 2 - D / 2, midZ = front + s.WellDepth / 2 - D / 2;
  const struct {
    const char* name;
    char tag;
    float x, y, z, vx, vy, vz;
  } cases[] = {
      // Creeping up at 1 twip a tick, one and a half diameters out.
      {"entering, right of the shaft", '1', right + 1.5f * D, s.FloorY + 2 * D, midZ, 5, -1, 0.5f},
      {"entering, left of the shaft", '1', left - 1.5f * D, s.FloorY + 2 * D, midZ, -5, -1, 0.5f},
      {"entering, behind the shaft", '1', midX, s.FloorY + 2 * D, back + 1.5f * D, 0.5f, -1, 5},
      {"entering, in front of the shaft", '1', midX, s.FloorY + 2 * D, front - 1.5f * D, 0.5f, -1,
       -5},
      // Over the mouth's right and back edges, beyond the shaft, falling past the floor's
      // level: it becomes "1" in the vessel's space.
      {"falling in over the right edge", '3', right + 0.8f * D, s.FloorY - 10, midZ, 5, 20, 0.5f},
      {"falling in over the back edge", '3', midX, s.FloorY - 10, back + 0.8f * D, 0.5f, 20, 5},
      // Rising, but pushed below the floor's level beside the mouth.
      {"rising beside the mouth", '2', right + D, s.FloorY + D, midZ, 5, -1, 0.5f},
      {"rising behind the mouth", '2', midX, s.FloorY + D, back + D, 0.5f, -1, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g.Place(0, c.tag, c.x, c.y, c.z, c.vy);
    s.VelX[0] = c.vx;
    s.VelZ[0] = c.vz;
    int held = 0; // ticks that ended entering, or rising below the floor's level
    for (int tick = 1; tick <= 10; ++tick) {
      s.StepGas();
      const Place tag = s.Cercle[0].Tag;
      if (tag != Place::Entering && !(tag == Place::Rising && s.PosY[0] > s.FloorY)) continue;
      ++held;
      const bool inside =
          s.PosX[0] >= left && s.PosX[0] <= right && s.PosZ[0] >= front && s.PosZ[0] <= back;
      EXPECT_TRUE(inside) << "tick " << tick << ": (" << s.PosX[0] << ", " << s.PosZ[0]
                          << ") beside the shaft";
      if (!inside) break;
    }
    EXPECT_GT(held, 0);
  }
}

} // namespace
} // namespace trevalo
