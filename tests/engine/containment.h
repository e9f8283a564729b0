#pragma once
// Where a particle may be: inside the vessel, or inside the well and the column of the
// vessel over its mouth. Positions are the reference corners of the circles.
#include "simulation/engine/simulation.h"

#include <algorithm>
#include <cmath>

namespace trevalo::testing {

// Ticks in a row a particle may spend outside both boxes.
inline constexpr int kOutsideTickLimit = 5;

// How far each axis may go past the walls.
struct Slack {
  float x = 0, y = 0, z = 0;
};

// Walls are tested before the move, so a particle may end a tick one step past a wall,
// and a push may move it by up to one diameter before it is clamped.
inline Slack MotionSlack(const Simulation& s, int i) {
  const float D = s.Diameter;
  return {D + std::fabs(s.VelX[i]), D + std::fabs(s.VelY[i]), D + std::fabs(s.VelZ[i])};
}

// The solid is packed at the pitch of its drawn circles, a tenth of a diameter closer
// than the fluids, and trembles by the lattice spacing's excess about its places.
inline Slack SolidSlack(const Simulation& s) {
  const float t = 1.5f * (s.LatticeSpacing - 1) * s.DrawSize + 0.01f * s.Diameter;
  return {t, t, t};
}

// How far particle i lies outside both boxes widened by `slack`, in twips along the axis
// that is farthest out; 0 when it is inside one of them. The far walls hold the corner of
// a particle `size` wide: a Diameter, or the solid's DrawSize.
inline float OutsideBy(const Simulation& s, int i, Slack slack = {}, float size = 0) {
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
  const float well = std::max({past(x, s.WellOriginX, s.WellOriginX + s.WellWidth - D, slack.x),
                               past(y, ceiling, s.FloorY + s.WellHeight - D, slack.y),
                               past(z, s.WellOriginZ, s.WellOriginZ + s.WellDepth - D, slack.z)});
  return std::min(vessel, well);
}

} // namespace trevalo::testing
