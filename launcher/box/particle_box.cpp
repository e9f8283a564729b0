/*
 * Moves spheres about in a box and projects them as circles with a slanted depth. PopulateBox
 * places the particles one by one, trying to avoid those already placed, and gives each a
 * velocity. StepBox then takes each particle in turn through collisions, walls, projection and its
 * circle. Positions and velocities are the true state; ScreenX, ScreenY and CircleSize are derived
 * from them by ProjectParticle, and OrderOverlaps reads only these derived values, so it needs a
 * projection first.
 */
#include "launcher/box/particle_box.h"

#include "common/direction.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace launcher {
namespace {

using quirell::ToSingle;

// kept: 1 − 0.8 as double arithmetic gives it, not 0.2: the back of the box draws circles
// at 80 %.
constexpr double kBackShrink = 0.19999999999999996;

// Keeps the offset as a length and an angle too, the form ProjectParticle uses: 1500 by 1500 gives
// about 2121.3 and 0.785 radians. The arctangent of the ratio finds the right direction only for a
// positive offsetX.
void SetDepth(BoxParameters& p, float offsetX, float offsetY) {
  p.DepthOffsetX = offsetX;
  p.DepthOffsetY = offsetY;
  p.DepthLength = ToSingle(std::sqrt(double(offsetX) * offsetX + double(offsetY) * offsetY));
  p.DepthAngle = ToSingle(std::atan(double(offsetY) / offsetX));
}

double Squared(double v) { return v * v; }

// One axis of the motion rule: the wall tests look at the place before the move, the
// clamps after it, and only the tests turn the particle.
void MoveOnAxis(float& pos, float& vel, float low, float high) {
  // A particle that reaches a wall rests there for one step. With high 5744, position 5600 and
  // velocity 200, it is clamped from 5800 to 5744 and keeps its velocity; the next step turns it
  // and moves it to 5544.
  if (pos <= low) vel = -vel;
  if (pos >= high) vel = -vel;
  pos += vel;
  if (pos < low) pos = low;
  if (pos > high) pos = high;
}

} // namespace

BoxParameters CalibrationParameters() {
  BoxParameters p;
  p.FirstCount = 50;
  p.Diameter = 256;
  p.BoxSizeX = p.BoxSizeY = p.BoxSizeZ = 6000;
  SetDepth(p, 1500, 1500);
  p.FixedColour = Rgb{192, 255, 255}; // Caja's background
  return p;
}

BoxParameters MenuParameters(float s) {
  BoxParameters p;
  p.FirstCount = 100;
  p.Diameter = 400 * s;
  p.BoxSizeX = p.BoxSizeY = p.BoxSizeZ = 5000 * s;
  // The lower walls stay unscaled.
  p.LowerWallX = -1000;
  p.LowerWallY = -1500;
  p.LowerWallZ = 0;
  SetDepth(p, ToSingle(0.2 * p.BoxSizeX), ToSingle(0.2 * p.BoxSizeY));
  p.DepthScaledCircles = true;
  p.RandomBlue = true;
  return p;
}

ParticleBox::ParticleBox(const BoxParameters& parameters, RandomSource& random,
                         quirell::Clock& clock)
    : Params(parameters), random_(random), clock_(clock) {}

void ParticleBox::ProjectParticle(int i) {
  // The depth as a fraction, 0 at the front and 1 at the back wall: 5744 / (6000 - 256) = 1. At 1
  // the circle is shifted right by the whole DepthOffsetX and up by the whole DepthOffsetY, and a
  // scaled diameter of 400 becomes 320.
  const double f = double(PosZ[i]) / (double(Params.BoxSizeZ) - Params.Diameter);
  ScreenX[i] = ToSingle(PosX[i] + f * Params.DepthLength * std::cos(double(Params.DepthAngle)));
  ScreenY[i] = ToSingle(PosY[i] + double(Params.DepthOffsetY) -
                        f * Params.DepthLength * std::sin(double(Params.DepthAngle)));
  CircleSize[i] = Params.DepthScaledCircles
                      ? ToSingle(Params.Diameter * std::fabs(1 - kBackShrink * f))
                      : Params.Diameter;
}

void ParticleBox::SizeAndMoveCircle(int i) {
  BoxCircle& c = Cercle[i];
  c.Width = c.Height = CircleSize[i];
  c.Left = ScreenX[i];
  c.Top = ScreenY[i];
}

// Writes the place before testing it, so a failed try still leaves particle i somewhere. Only the
// particles before i are compared, as the later ones have no place in this layout yet.
bool ParticleBox::PlaceTry(int i) {
  const double d = Params.Diameter;
  // For a size of 6000 and a diameter of 256, draws below 1 give whole twips from 0 to 5742, short
  // of the high wall at 5744.
  PosX[i] = ToSingle(std::floor((Params.BoxSizeX - d - 1) * random_.Next()));
  PosY[i] = ToSingle(std::floor((Params.BoxSizeY - d - 1) * random_.Next()));
  PosZ[i] = ToSingle(std::floor((Params.BoxSizeZ - d - 1) * random_.Next()));
  const float minimum = ToSingle(d * d);
  for (int k = 0; k < i; ++k) {
    const float squared =
        ToSingle(Squared(double(PosX[i]) - PosX[k]) + Squared(double(PosY[i]) - PosY[k]) +
                 Squared(double(PosZ[i]) - PosZ[k]));
    // Squares are compared, which saves the root; a distance of exactly one diameter is accepted.
    if (minimum > squared) return false;
  }
  return true;
}

void ParticleBox::ChooseVelocity(int i) {
  const std::array<double, 3> cosines =
      quirell::DrawDirectionCosines<double>([this] { return random_.Next(); });
  // Gives 1 to 6, the range DealCosines needs for its table: a draw of 0 gives 1 and 0.99 gives 6.
  const int k = int(std::floor(6.0 * random_.Next() + 1));
  const std::array<double, 3> v = quirell::DealCosines(k, cosines);
  VelX[i] = ToSingle(ParticleSpeed * v[0]);
  VelY[i] = ToSingle(ParticleSpeed * v[1]);
  VelZ[i] = ToSingle(ParticleSpeed * v[2]);
}

void ParticleBox::PopulateBox() {
  // Hides the circles of an earlier layout, so that a smaller count leaves none of them showing.
  for (int i = 0; i < CircleCount && i < kCircleCount; ++i)
    Cercle[i].Visible = false;
  random_.SeedFromClock(clock_.SecondsSinceMidnight());

  for (int i = 0; i < InUse(); ++i) {
    BoxCircle& c = Cercle[i];
    if (Params.RandomBlue) {
      // Stays within 1 to 255, so the cast to eight bits loses nothing.
      const auto blue = int(std::floor(random_.Next() * 255.0 + 1));
      c.Colour = Rgb{75, 175, static_cast<std::uint8_t>(blue)};
    } else {
      c.Colour = Params.FixedColour;
      c.Width = c.Height = Params.Diameter;
    }

    // Nine failed tries are enough: the ninth place is kept, and the first step
    // pushes the overlap apart.
    int failed = 0;
    while (!PlaceTry(i) && ++failed < 9) {
    }

    ProjectParticle(i);
    SizeAndMoveCircle(i);
    c.Visible = true;

    // ChooseVelocity multiplies by this speed, so it is set first: one diameter per step.
    ParticleSpeed = Params.Diameter;
    random_.SeedFromClock(clock_.SecondsSinceMidnight());
    ChooseVelocity(i);
  }
  StartTime = ToSingle(clock_.SecondsSinceMidnight());
}

// Looks only at particles after p, so StepBox meets each pair once, before MoveOnAxis has moved
// either of them in that step.
void ParticleBox::BoxCollide(int p) {
  for (int i = p + 1; i < InUse(); ++i) {
    // Measured afresh for each i, since an earlier collision in this loop may have shifted p.
    const float d =
        ToSingle(std::sqrt(Squared(double(PosX[i]) - PosX[p]) + Squared(double(PosY[i]) - PosY[p]) +
                           Squared(double(PosZ[i]) - PosZ[p])));
    const float ratio = ToSingle(double(d) / Params.Diameter);
    // Particles at the same place have no direction to separate along.
    if (!(ratio > 0 && ratio <= 1)) continue;
    const std::array<std::pair<Floats*, Floats*>, 3> axes{
        {{&VelX, &PosX}, {&VelY, &PosY}, {&VelZ, &PosZ}}};
    for (auto [vel, pos] : axes) {
      Floats& V = *vel;
      Floats& P = *pos;
      // The velocities are swapped through a 16-bit integer: p receives that of i rounded, 100.6
      // as 101, while i receives that of p unrounded.
      const std::int16_t t = quirell::RoundToInt16(V[i]);
      V[i] = V[p];
      V[p] = t;
      // Only p is moved, along the line between the two, until they are one diameter apart. With i
      // at 1128, p at 1000 and a diameter of 256, the ratio is 0.5 and p goes to 1128 - 256 = 872.
      P[p] = ToSingle(P[i] - (double(P[i]) - P[p]) / ratio);
    }
  }
}

void ParticleBox::StepBox() {
  // A position is the particle's low corner, so the high walls stand one diameter inside the box.
  const float highX = Params.BoxSizeX - Params.Diameter;
  const float highY = Params.BoxSizeY - Params.Diameter;
  const float highZ = Params.BoxSizeZ - Params.Diameter;
  for (int i = 0; i < InUse(); ++i) {
    BoxCollide(i);
    MoveOnAxis(PosX[i], VelX[i], Params.LowerWallX, highX);
    MoveOnAxis(PosY[i], VelY[i], Params.LowerWallY, highY);
    MoveOnAxis(PosZ[i], VelZ[i], Params.LowerWallZ, highZ);
    ProjectParticle(i);
    SizeAndMoveCircle(i);
  }
}

void ParticleBox::BringToFront(int i) {
  // The counter rises with each call, so the latest circle lies in front of those brought forward
  // before it; backZ_ mirrors this downwards.
  Cercle[i].Z = ++frontZ_;
  ++stackingGeneration_;
}

void ParticleBox::SendToBack(int i) {
  Cercle[i].Z = --backZ_;
  ++stackingGeneration_;
}

// Restacks circle i for each later circle it overlaps, so the last such pair decides its place.
// Sizes 400 and 320 give a quotient of 0.8, floored to 0, and i goes to the front; equal sizes
// give 1 and send it to the back.
void ParticleBox::OrderOverlaps() {
  for (int i = 0; i < InUse(); ++i) {
    for (int j = i + 1; j < InUse(); ++j) {
      const float reach = ToSingle((double(CircleSize[i]) + CircleSize[j]) / 2);
      const float apart = ToSingle(std::sqrt(Squared(double(ScreenY[j]) - ScreenY[i]) +
                                             Squared(double(ScreenX[j]) - ScreenX[i])));
      if (!(reach > apart)) continue;
      // 0 when circle i is the larger, nearer one; sizes differ by at most 20 %.
      if (std::floor(double(CircleSize[j]) / CircleSize[i]) < 1)
        BringToFront(i);
      else
        SendToBack(i);
      Cercle[i].Left = ScreenX[i];
      Cercle[i].Top = ScreenY[i];
    }
  }
}

} // namespace launcher
