// States entered before a tick has brought the particles up to date: a fluid entered
// right after a layout, particles added to a solid in the well, and a gas cooled before
// it was ever stepped. The particles must still start inside the vessel, carry the tags
// of where they are and be shown.
#include "tests/engine/containment.h"
#include "tests/engine/fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace trevalo {
namespace {

using testing::LoadedSimulation;
using testing::OutsideBy;
using testing::TestSimulation;

// What the user does, in order.
struct Act {
  enum Kind { Ticks, Temperature, Click, Settle } kind;
  int amount = 0; // ticks, the scroll value, or the tick limit of a change of state
  void (Simulation::*click)() = nullptr;
};

Act Ticks(int n) { return {Act::Ticks, n}; }
Act Temperature(int v) { return {Act::Temperature, v}; }
Act Click(void (Simulation::*handler)()) { return {Act::Click, 0, handler}; }
Act Settle() { return {Act::Settle, 5000}; }
const Act kFreeze = Click(&Simulation::AccionsCongelar_Click);

void Tick(LoadedSimulation& f) {
  ASSERT_TRUE(f.sim.tmrRellotge.Enabled) << "no tick while frozen";
  f.clock.now += f.sim.tmrRellotge.Interval / 1000.0;
  f.sim.tmrRellotge_Timer();
}

void Play(LoadedSimulation& f, const std::vector<Act>& acts) {
  TestSimulation& s = f.sim;
  for (const Act& a : acts) {
    switch (a.kind) {
      case Act::Ticks:
        for (int n = 0; n < a.amount; ++n)
          ASSERT_NO_FATAL_FAILURE(Tick(f));
        break;
      case Act::Temperature:
        ASSERT_TRUE(s.VScrollTemp.Enabled);
        s.UserSetsTemperature(static_cast<std::int16_t>(a.amount));
        break;
      case Act::Click:
        (s.*a.click)();
        break;
      case Act::Settle: {
        const State state = s.StateLetter;
        for (int n = 0; n < a.amount && s.StateLetter == state; ++n)
          ASSERT_NO_FATAL_FAILURE(Tick(f));
        ASSERT_NE(s.StateLetter, state);
        break;
      }
    }
  }
}

// Ticks `count` times; no particle may go beyond the slack of the motion rules, nor stay
// outside for more than a few ticks in a row.
void ExpectStaysInside(LoadedSimulation& f, int count) {
  testing::ContainmentWatch watch;
  for (int n = 1; n <= count; ++n) {
    ASSERT_NO_FATAL_FAILURE(Tick(f));
    ASSERT_TRUE(watch.AfterTick(f.sim)) << " after tick " << n;
  }
}

struct StaleLatticeCase {
  const char* name;
  std::int16_t particles;
  std::vector<Act> acts; // the last one enters the gas
};

void ExpectTheGasStartsInside(const StaleLatticeCase& c) {
  LoadedSimulation f(c.particles);
  TestSimulation& s = f.sim;
  ASSERT_NO_FATAL_FAILURE(Play(f, c.acts));
  ASSERT_EQ(s.StateLetter, State::Gas);
  // The cube was laid at the solid's spacing, before the gas's rebuilt the vessel: the
  // floor rose by up to 1.75 times the change in the well's width (a change of spacing
  // of up to 0.02) into its bottom row, until the first tick holds it.
  const testing::Slack lattice = testing::SolidSlack(s);
  const float risen = 1.75f * s.EdgeCount * 0.02f * s.DrawSize;
  const testing::Slack rebuilt{lattice.x, lattice.y + risen, lattice.z};
  for (int i = 0; i < s.ParticleCount; ++i)
    ASSERT_EQ(OutsideBy(s, i, rebuilt, s.DrawSize), 0)
        << "particle " << i << " at (" << s.PosX[i] << ", " << s.PosY[i] << ", " << s.PosZ[i]
        << ")";
  if (!s.tmrRellotge.Enabled) s.AccionsCongelar_Click();
  ExpectStaysInside(f, 100);
}

// The layouts leave the positions to the next solid tick; the gas entered before it
// must not start from the old lattice, or from nowhere for the particles just added.
TEST(StaleState, TheGasEnteredRightAfterALayoutStartsFromTheNewLattice) {
  const StaleLatticeCase cases[] = {
      {"1:2, then 2:1 while frozen",
       343,
       {Ticks(20), Click(&Simulation::EinesDiam05_Click), Ticks(20), kFreeze,
        Click(&Simulation::EinesDiam2_Click), Temperature(55)}},
      {"1,5:1 while frozen", 64, {kFreeze, Click(&Simulation::EinesDiam15_Click), Temperature(53)}},
      {"three more per edge while frozen",
       64,
       {kFreeze, Click(&Simulation::EinesNombrePAug_Click),
        Click(&Simulation::EinesNombrePAug_Click), Click(&Simulation::EinesNombrePAug_Click),
        Temperature(53)}},
      {"one more per edge and into the well while frozen",
       64,
       {kFreeze, Click(&Simulation::EinesNombrePAug_Click), Click(&Simulation::AccionsPou_Click),
        Temperature(53)}},
      {"2:1 and the gas within one tick",
       343,
       {Ticks(20), Click(&Simulation::EinesDiam2_Click), Temperature(55)}},
  };
  for (const StaleLatticeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectTheGasStartsInside(c);
  }
}

// Particles added to a solid lying in the well belong to the well; in the gas their tags
// decide which walls hold them.
TEST(StaleState, ParticlesAddedToTheSolidInTheWellAreTaggedAsInTheWell) {
  LoadedSimulation f(125);
  TestSimulation& s = f.sim;
  ASSERT_NO_FATAL_FAILURE(Play(f, {Temperature(50), Ticks(200), Temperature(250), Settle()}));
  ASSERT_EQ(s.StateLetter, State::Solid);
  ASSERT_NO_FATAL_FAILURE(Play(f, {Click(&Simulation::EinesNombrePAug_Click), Ticks(20),
                                   Temperature(150), Ticks(20), Temperature(50)}));
  ASSERT_EQ(s.ParticleCount, 216);
  ASSERT_EQ(s.StateLetter, State::Gas);
  for (int i = 0; i < s.ParticleCount; ++i)
    ASSERT_EQ(s.Cercle[i].Tag, Place::InWell) << "particle " << i;
  ExpectStaysInside(f, 100);
}

// Condensation draws the circles but leaves their visibility to the gas before it.
TEST(StaleState, AGasCooledBeforeItsFirstTickCondensesWithEveryCircleShown) {
  LoadedSimulation f(343);
  TestSimulation& s = f.sim;
  ASSERT_NO_FATAL_FAILURE(
      Play(f, {Ticks(20), kFreeze, Temperature(48), Temperature(123), kFreeze}));
  ASSERT_EQ(s.StateLetter, State::Condensing);
  int ticks = 0;
  while (s.StateLetter == State::Condensing && ticks < 5000) {
    ASSERT_NO_FATAL_FAILURE(Tick(f));
    ++ticks;
    for (int i = 0; i < kCircleCount; ++i)
      ASSERT_EQ(s.Cercle[i].Visible, i < s.ParticleCount)
          << "circle " << i << " after condensing tick " << ticks;
  }
  EXPECT_EQ(s.StateLetter, State::Liquid);
}

} // namespace
} // namespace trevalo
