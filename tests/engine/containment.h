#pragma once
// Where a particle may be after a tick: inside the vessel, the well or the column over the
// well's mouth, within the slack that the motion rules allow, and outside them for a few
// ticks at most. Positions are the reference corners of the circles.
#include "tests/engine/fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace trevalo::testing {

// Ticks in a row a particle may spend outside.
inline constexpr int kOutsideTickLimit = 5;
// The fall of a melting particle from the floor's level to the liquid, beside the mouth.
inline constexpr int kMeltingFallTickLimit = 16;

// How far each axis may go past the walls.
struct Slack {
  float x = 0, y = 0, z = 0;
};

// Walls are tested before the move, so a particle may end a tick one step past a wall,
// and a push may move it by up to one diameter before it is clamped.
inline Slack MotionSlack(const TestSimulation& s, int i) {
  const float D = s.Diameter;
  return {D + std::fabs(s.VelX[i]), D + std::fabs(s.VelY[i]), D + std::fabs(s.VelZ[i])};
}

// The solid is packed at the pitch of its drawn circles, a tenth of a diameter closer
// than the fluids, and trembles by the lattice spacing's excess about its places.
inline Slack SolidSlack(const TestSimulation& s) {
  const float trembling = 1.5f * (s.LatticeSpacing - 1) * s.DrawSize;
  const float t = trembling + 0.01f * s.Diameter;
  return {t, t, t};
}

// How far particle i lies outside the vessel, the well and the column over the well's
// mouth, each widened by `slack`, in twips along the axis that is farthest out; 0 when it
// is inside one of them. The far walls hold the corner of a particle `size` wide: a
// Diameter, or the solid's DrawSize. Over the mouth a particle whose corner lies within
// the mouth may go down to the floor's level: the gas lets it fall in from there.
inline float OutsideBy(const TestSimulation& s, int i, Slack slack = {}, float size = 0) {
  const float D = size > 0 ? size : s.Diameter;
  const float wall = 20 * s.Margin;
  const float ceiling = wall + s.DepthOffsetY;
  auto past = [](float v, float lo, float hi, float t) {
    return std::max({0.0f, lo - t - v, v - hi - t});
  };
  const float x = s.PosX[i], y = s.PosY[i], z = s.PosZ[i];
  const float vessel =
      std::max({past(x, wall, wall + s.BoxWidth - D, slack.x),
                past(y, ceiling, s.FloorY - D, slack.y), past(z, 0, s.BoxDepth - D, slack.z)});
  const float column = std::max({past(x, s.WellOriginX, s.WellOriginX + s.WellWidth, slack.x),
                                 past(y, ceiling, s.FloorY, slack.y),
                                 past(z, s.WellOriginZ, s.WellOriginZ + s.WellDepth, slack.z)});
  const float well = std::max({past(x, s.WellOriginX, s.WellOriginX + s.WellWidth - D, slack.x),
                               past(y, ceiling, s.FloorY + s.WellHeight - D, slack.y),
                               past(z, s.WellOriginZ, s.WellOriginZ + s.WellDepth - D, slack.z)});
  return std::min({vessel, column, well});
}

// The bounds of particle i in the current state: never beyond `hard`, and beyond
// `strict` for at most `ticksOutside` ticks in a row.
struct Bounds {
  float size; // of the particle at the far walls
  Slack hard, strict;
  int ticksOutside = kOutsideTickLimit;
  bool unheld = false; // bounded only by the vessel's sides and the well's bottom
};

inline Bounds BoundsOf(const TestSimulation& s, int i) {
  const Place tag = s.Cercle[i].Tag;
  const Slack moved = MotionSlack(s, i), lattice = SolidSlack(s);
  switch (s.StateLetter) {
    case State::Solid:
      // Rebuilt on its lattice every tick.
      return {s.DrawSize, lattice, lattice};
    case State::Melting:
      // The pile lies at the solid's bottom row and the particles keep the lattice's depth.
      // One entering the well falls freely, also beside the mouth, until it reaches the
      // liquid and is clamped in.
      if (tag == Place::Entering) return {s.Diameter, {}, lattice, kMeltingFallTickLimit, true};
      return {s.Diameter, {moved.x + lattice.x, moved.y + lattice.y, moved.z + lattice.z}, lattice};
    case State::Gas:
      if (tag == Place::Entering) {
        // Held within the shaft's sides; only the well's bottom is tested before the move.
        return {s.Diameter, {0, moved.y, 0}, {}};
      }
      return {s.Diameter, moved, {}};
    default:
      return {s.Diameter, moved, {}};
  }
}

// Within the vessel's sides and no lower than the well's bottom, but perhaps under the
// floor beside the mouth.
inline bool WithinTheSidesAndAboveTheBottom(const TestSimulation& s, int i) {
  const Slack t = MotionSlack(s, i);
  const float wall = 20 * s.Margin;
  return s.PosX[i] >= wall - t.x && s.PosX[i] <= wall + s.BoxWidth + t.x && s.PosZ[i] >= -t.z &&
         s.PosZ[i] <= s.BoxDepth + t.z && s.PosY[i] <= s.FloorY + s.WellHeight;
}

// Follows every shown particle from tick to tick.
class ContainmentWatch {
public:
  ::testing::AssertionResult AfterTick(const TestSimulation& s) {
    for (int i = 0; i < kCircleCount; ++i) {
      if (i >= s.ParticleCount || !s.Cercle[i].Visible) {
        outsideFor_[i] = 0;
        continue;
      }
      const Bounds b = BoundsOf(s, i);
      const bool beyond =
          b.unheld ? !WithinTheSidesAndAboveTheBottom(s, i) : OutsideBy(s, i, b.hard, b.size) > 0;
      if (beyond) return Failure(s, i) << " beyond the walls";
      outsideFor_[i] = OutsideBy(s, i, b.strict, b.size) > 0 ? outsideFor_[i] + 1 : 0;
      longest_ = std::max(longest_, outsideFor_[i]);
      if (outsideFor_[i] > b.ticksOutside)
        return Failure(s, i) << " outside for " << outsideFor_[i] << " ticks";
    }
    return ::testing::AssertionSuccess();
  }
  // The most ticks in a row any particle has spent outside.
  int longest() const { return longest_; }

private:
  static ::testing::AssertionResult Failure(const TestSimulation& s, int i) {
    return ::testing::AssertionFailure()
           << "particle " << i << " in '" << s.StateLetter << "', tag " << s.Cercle[i].Tag
           << ", at (" << s.PosX[i] << ", " << s.PosY[i] << ", " << s.PosZ[i] << "), velocity ("
           << s.VelX[i] << ", " << s.VelY[i] << ", " << s.VelZ[i] << "),";
  }
  std::array<int, kCircleCount> outsideFor_{};
  int longest_ = 0;
};

} // namespace trevalo::testing
