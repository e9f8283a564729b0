#pragma once
// The particle box that two launcher windows own: particles flying in a hidden 3-D
// box, turning at its walls, exchanging velocities on contact, drawn in oblique
// projection as the circles of the window's picture box. The two windows differ only
// in their BoxParameters.
#include "common/clock.h"
#include "common/numerics.h"
#include "common/random.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace launcher {

using quirell::Rgb;

inline constexpr int kStoreSize = 401; // arrays indexed 0..400; 400 is never used
inline constexpr int kCircleCount = 400;

struct BoxParameters {
  std::int16_t FirstCount = 0; // particles at the window's load
  float Diameter = 0;
  float BoxSizeX = 0, BoxSizeY = 0, BoxSizeZ = 0;
  float LowerWallX = 0, LowerWallY = 0, LowerWallZ = 0;
  float DepthOffsetX = 0, DepthOffsetY = 0;
  float DepthLength = 0, DepthAngle = 0; // radians
  // Menu: circles shrink to 80 % towards the back. Calibration: all Diameter wide.
  bool DepthScaledCircles = false;
  // Menu: RGB(75, 175, B) with B drawn per particle. Calibration: FixedColour.
  bool RandomBlue = false;
  Rgb FixedColour{};
};

// The calibration window's box: drawn in its background colour, so it moves unseen.
BoxParameters CalibrationParameters();
// The menu window's box at the layout scale s (1 unless the probe adjusted the screen).
BoxParameters MenuParameters(float s);

// The generator the box draws from; tests script it.
class RandomSource {
public:
  virtual ~RandomSource() = default;
  virtual float Next() = 0; // uniform in [0, 1)
  virtual void SeedFromClock(double secondsSinceMidnight) = 0;
};

class UniformRandomSource final : public RandomSource {
public:
  explicit UniformRandomSource(std::uint64_t seed) : random_(seed) {}
  float Next() override { return random_.Next(); }
  void SeedFromClock(double seconds) override { random_.SeedFromClock(seconds); }

private:
  quirell::UniformRandom random_;
};

// One circle shape of Caja. Higher Z is drawn in front.
struct BoxCircle {
  float Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = false;
  Rgb Colour{}; // interior and border
  std::int64_t Z = 0;
};

class ParticleBox {
public:
  using Floats = std::array<float, kStoreSize>;

  ParticleBox(const BoxParameters& parameters, RandomSource& random, quirell::Clock& clock);

  BoxParameters Params;
  Floats PosX{}, PosY{}, PosZ{};
  Floats VelX{}, VelY{}, VelZ{};
  Floats ScreenX{}, ScreenY{};
  Floats CircleSize{};
  std::int16_t ParticleCount = 0;
  std::int16_t CircleCount = kCircleCount;
  float ParticleSpeed = 0;
  float StartTime = 0; // seconds since midnight, at the end of the last population
  std::array<BoxCircle, kCircleCount> Cercle{};

  void PopulateBox();
  void BoxCollide(int p);
  void StepBox();
  void OrderOverlaps();

  void ProjectParticle(int i);
  // Bumped whenever the stacking order changes, so a view re-sorts only then.
  std::uint64_t StackingGeneration() const { return stackingGeneration_; }

private:
  // Only 400 circles exist.
  int InUse() const { return std::clamp<int>(ParticleCount, 0, kCircleCount); }
  bool PlaceTry(int i);
  void ChooseVelocity(int i);
  void SizeAndMoveCircle(int i);
  void BringToFront(int i);
  void SendToBack(int i);

  RandomSource& random_;
  quirell::Clock& clock_;
  std::int64_t frontZ_ = 0, backZ_ = 0;
  std::uint64_t stackingGeneration_ = 0;
};

} // namespace launcher
