#pragma once
// The particle store: every particle's position, velocity, projection and drawn size, the
// circles that draw them and the two face outlines, with the one z order they share.
#include "simulation/engine/controls_model.h"

#include <array>
#include <cstdint>

namespace trevalo {

// kept: 401 entries, index 400 without a circle; no cube reaches it, only the test that
// draws velocities for a one-layer 401-particle cube
// (RandomiseVelocities.AnExhaustedTableGivesThePlainRatio).
inline constexpr int kStoreSize = 401; // particle arrays, indexes 0..400
inline constexpr int kCircleCount = 400;

struct ParticleStore {
  using Floats = std::array<float, kStoreSize>;

  ParticleStore() {
    // Design order: the circles behind the two face outlines.
    for (int i = 0; i < kCircleCount; ++i)
      Cercle[i].Z = -(i + 1);
    shpCara[0].Z = 1;
    shpCara[1].Z = 2;
    for (auto& face : shpCara) {
      face.Visible = true;
      face.FillColour = face.BorderColour = {0, 0, 0};
    }
  }

  // Twips in Caja's coordinates; PosY grows downwards, PosZ away from the viewer.
  Floats PosX{}, PosY{}, PosZ{}, VelX{}, VelY{}, VelZ{}, ScreenX{}, ScreenY{}, ParticleSize{};
  std::array<Circle, kCircleCount> Cercle{};
  std::array<Shape, 2> shpCara{}; // 0: front face of the well, 1: of the vessel

  // "Send to back" takes one less than the lowest z in use, "bring to front" one more
  // than the highest.
  void SendToBack(Shape& shape) { shape.Z = --lowestZ_; }
  void BringToFront(Shape& shape) { shape.Z = ++highestZ_; }
  // Stacking position 0 brings to the front, 1 sends to the back.
  void SetStackingPosition(Shape& shape, int position) {
    if (position == 0)
      BringToFront(shape);
    else
      SendToBack(shape);
  }

private:
  std::int64_t lowestZ_ = -kCircleCount, highestZ_ = 2;
};

} // namespace trevalo
