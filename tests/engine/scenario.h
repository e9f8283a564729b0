#pragma once
// A run from start-up through every state, driven as a user would drive the scroll bar,
// with the clock advancing by each tick's interval.
#include "tests/engine/fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace trevalo::testing {

// What must hold after every tick, whatever the state.
inline ::testing::AssertionResult HoldsInvariants(const TestSimulation& s) {
  const std::string letters = "SLGFC";
  if (letters.find(Letter(s.StateLetter)) == std::string::npos)
    return ::testing::AssertionFailure() << "state letter '" << s.StateLetter << "'";
  for (int i = 0; i < kCircleCount; ++i) {
    const char tag = Letter(s.Cercle[i].Tag);
    if (tag < '0' || tag > '3')
      return ::testing::AssertionFailure() << "circle " << i << " tag '" << tag << "'";
  }
  // The reference corner of every particle inside the vessel or the well. Walls are
  // tested before the move, so a particle may end a tick up to one step past a wall, and
  // a push may move it by up to one diameter before it is clamped.
  const float D = s.Diameter;
  const float wall = 20 * s.Margin;
  for (int i = 0; i < s.ParticleCount; ++i) {
    for (float v : {s.PosX[i], s.PosY[i], s.PosZ[i], s.VelX[i], s.VelY[i], s.VelZ[i],
                    s.ParticleSize[i], s.ScreenX[i], s.ScreenY[i]})
      if (!std::isfinite(v)) return ::testing::AssertionFailure() << "particle " << i << " NaN";
    const float x = s.PosX[i], y = s.PosY[i], z = s.PosZ[i];
    const float tx = D + std::fabs(s.VelX[i]), ty = D + std::fabs(s.VelY[i]),
                tz = D + std::fabs(s.VelZ[i]);
    const bool inVesselX = x >= wall - tx && x <= wall + s.BoxWidth + tx;
    const bool inVesselZ = z >= -tz && z <= s.BoxDepth + tz;
    const bool inVessel =
        inVesselX && inVesselZ && y >= wall + s.DepthOffsetY - ty && y <= s.FloorY + ty;
    const bool inWell = x >= s.WellOriginX - tx && x <= s.WellOriginX + s.WellWidth + tx &&
                        y >= s.FloorY - ty && y <= s.FloorY + s.WellHeight + ty &&
                        z >= s.WellOriginZ - tz && z <= s.WellOriginZ + s.WellDepth + tz;
    // While melting, the floor does not hold a particle entering the well: it may fall
    // through the floor beside the mouth until it reaches the liquid and is clamped in.
    const bool entering = s.StateLetter == State::Melting && s.Cercle[i].Tag == Place::Entering &&
                          inVesselX && inVesselZ && y <= s.FloorY + s.WellHeight;
    if (!inVessel && !inWell && !entering)
      return ::testing::AssertionFailure() << "particle " << i << " at (" << x << ", " << y << ", "
                                           << z << ") in state '" << s.StateLetter << "'";
  }
  return ::testing::AssertionSuccess();
}

struct Scenario {
  explicit Scenario(std::int16_t particles = 343, std::uint64_t seed = 12345)
      : f(particles, 1, seed) {}

  // One tick of the timer; the clock moves on by its interval.
  ::testing::AssertionResult Tick() {
    f.clock.now += f.sim.tmrRellotge.Interval / 1000.0;
    f.sim.tmrRellotge_Timer();
    ++ticks;
    return HoldsInvariants(f.sim) << " after tick " << ticks;
  }

  ::testing::AssertionResult Run(int count) {
    for (int n = 0; n < count; ++n)
      if (auto r = Tick(); !r) return r;
    return ::testing::AssertionSuccess();
  }

  // Ticks while the state is `state`, at most `limit` ticks, so that a change of state
  // that never ends fails instead of hanging.
  ::testing::AssertionResult RunWhile(State state, int limit) {
    for (int n = 0; n < limit && f.sim.StateLetter == state; ++n)
      if (auto r = Tick(); !r) return r;
    if (f.sim.StateLetter == state)
      return ::testing::AssertionFailure() << "still '" << state << "' after " << limit << " ticks";
    return ::testing::AssertionSuccess();
  }

  LoadedSimulation f;
  TestSimulation& s = f.sim;
  long ticks = 0;
};

// Upper bounds on the animated changes of state, far above what they take.
inline constexpr int kMeltingTickLimit = 5000;
inline constexpr int kCondensingTickLimit = 5000;

// One user action of the run, or a stretch of ticks.
struct Leg {
  enum Kind { Ticks, SetValue, Settle } kind;
  int amount;       // ticks, the scroll value, or the tick limit of the change of state
  const char* name; // where a test may look at the state
};

// Heated to 150, the solid melts into the well; 150, then 100 (boiling) and 50; back to
// 150, where the gas condenses into the liquid; then to 250, where the solid forms.
inline constexpr Leg kThroughEveryState[] = {
    {Leg::Ticks, 20, "solid on the floor"},
    {Leg::SetValue, 150, "melting starts"},
    {Leg::Settle, kMeltingTickLimit, "melted"},
    {Leg::Ticks, 100, "liquid"},
    {Leg::SetValue, 150, "liquid at 150"},
    {Leg::Ticks, 50, "liquid moving"},
    {Leg::SetValue, 100, "boiling"},
    {Leg::Ticks, 50, "boiled"},
    {Leg::SetValue, 50, "hotter gas"},
    {Leg::Ticks, 1500, "gas"},
    {Leg::SetValue, 150, "liquation starts"},
    {Leg::Settle, kCondensingTickLimit, "condensed"},
    {Leg::SetValue, 250, "solid in the well"},
    {Leg::Ticks, 5, "solid"},
};

// Runs the legs in order and calls check(leg name) after each.
template <class Check>::testing::AssertionResult RunThroughEveryState(Scenario& run, Check check) {
  for (const Leg& leg : kThroughEveryState) {
    ::testing::AssertionResult r = ::testing::AssertionSuccess();
    switch (leg.kind) {
      case Leg::Ticks:
        r = run.Run(leg.amount);
        break;
      case Leg::SetValue:
        run.s.UserSetsTemperature(static_cast<std::int16_t>(leg.amount));
        break;
      case Leg::Settle:
        r = run.RunWhile(run.s.StateLetter, leg.amount);
        break;
    }
    if (!r) return r << " in \"" << leg.name << "\"";
    check(std::string(leg.name));
  }
  return ::testing::AssertionSuccess();
}

} // namespace trevalo::testing
