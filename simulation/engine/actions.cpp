// The "Accions" menu and a press on Caja: freezing the picture, putting the solid in the
// well or on the floor, and marking particles so that a pupil can follow them.
#include "simulation/engine/simulation.h"

#include "simulation/engine/texts.h"

#include <cmath>

namespace trevalo {

using quirell::ToSingle;

namespace {

constexpr Rgb kMarked{255, 0, 0};

} // namespace

// Frozen means exactly that the timer is off. Freezing a liquid or a gas also tidies the
// picture for a close look; the positions it changes are the real ones, so the motion
// goes on from them.
void Simulation::AccionsCongelar_Click() {
  if (!tmrRellotge.Enabled) {
    tmrRellotge.Enabled = true;
    AccionsCongelar.Caption = Tr(texts::kCongelar);
    return;
  }
  tmrRellotge.Enabled = false;
  AccionsCongelar.Caption = Tr(texts::kDescongelar);

  if (StateLetter == State::Liquid) {
    for (int i = 0; i < ParticleCount; ++i) {
      SeparateAndClamp(i, WellWidth, WellHeight, WellDepth, WellOriginX, FloorY, WellOriginZ);
      ProjectParticle(i);
      Cercle[i].Width = Cercle[i].Height = ParticleSize[i];
    }
  } else if (StateLetter == State::Gas) {
    const float vesselLeft = 20 * Margin;
    const float vesselTop = ToSingle(20.0 * Margin + DepthOffsetY);
    const float mouthRight = ToSingle(double(WellOriginX) + WellWidth + Diameter);
    const float mouthBack = ToSingle(double(WellDepth) + WellOriginZ + Diameter);
    for (int i = 0; i < ParticleCount; ++i) {
      const Place tag = Cercle[i].Tag;
      if (tag == Place::InWell) {
        SeparateAndClamp(i, WellWidth, WellHeight, WellDepth, WellOriginX, FloorY, WellOriginZ);
      } else if (tag == Place::Free) {
        // A particle over the mouth may be on its way into the well: the vessel's floor
        // clamp would hold it back.
        const bool overMouth = PosX[i] > WellOriginX && mouthRight > PosX[i] &&
                               PosZ[i] > WellOriginZ && mouthBack > PosZ[i];
        if (!overMouth)
          SeparateAndClamp(i, BoxWidth, BoxHeight, BoxDepth, vesselLeft, vesselTop, 0);
      }
      ParticleSize[i] = DepthScaledSize(i);
      ProjectParticle(i);
      Cercle[i].Width = Cercle[i].Height = ParticleSize[i];
    }
    // Where two circles overlap on screen, the smaller (deeper) one goes behind.
    for (int k = 0; k < ParticleCount; ++k) {
      for (int j = k + 1; j < ParticleCount; ++j) {
        const double dx = double(ScreenX[j]) - ScreenX[k];
        const double dy = double(ScreenY[j]) - ScreenY[k];
        const float d = ToSingle(std::sqrt(dx * dx + dy * dy));
        const float m = ToSingle((double(ParticleSize[k]) + ParticleSize[j]) / 2);
        if (m > d) {
          const float ratio = ParticleSize[j] / ParticleSize[k];
          SetStackingPosition(Cercle[k], ratio < 1 ? 0 : 1);
        }
      }
    }
  }
}

// Nothing is redrawn: the solid step draws the cube at its new origin on the next tick.
void Simulation::AccionsPou_Click() {
  Place tag;
  if (!InWell) {
    SolidOriginX = WellOriginX;
    SolidOriginY = WellOriginY;
    SolidOriginZ = WellOriginZ;
    InWell = true;
    AccionsPou.Caption = Tr(texts::kTreureSolid);
    tag = Place::InWell;
  } else {
    SolidOriginX = FloorOriginX;
    SolidOriginY = FloorOriginY;
    SolidOriginZ = FloorOriginZ;
    InWell = false;
    AccionsPou.Caption = Tr(texts::kPosarSolid);
    tag = Place::Free;
  }
  for (auto& c : Cercle)
    c.Tag = tag;
  solidPlaced_ = false;
}

void Simulation::AccionsMarcar_Click() {
  MarkingMode = !MarkingMode;
  AccionsMarcar.Checked = MarkingMode;
}

// The first particle, by index, whose bounding square holds the pointer; hidden circles
// count at the place they were last drawn.
void Simulation::Caja_MouseDown(float x, float y) {
  for (int k = 0; k < ParticleCount; ++k) {
    const float h = ParticleSize[k] / 2;
    if (std::fabs(x - ScreenX[k] - h) <= h && std::fabs(y - ScreenY[k] - h) <= h) {
      Caja_KeyMark(k);
      return;
    }
  }
}

void Simulation::Caja_TouchDown(float x, float y, float radius) {
  int nearest = -1;
  float best = radius * radius;
  for (int k = 0; k < ParticleCount; ++k) {
    const float h = ParticleSize[k] / 2;
    if (std::fabs(x - ScreenX[k] - h) <= h && std::fabs(y - ScreenY[k] - h) <= h) {
      nearest = k;
      break;
    }
    const float dx = x - ScreenX[k] - h, dy = y - ScreenY[k] - h;
    if (dx * dx + dy * dy <= best && (nearest < 0 || dx * dx + dy * dy < best)) {
      best = dx * dx + dy * dy;
      nearest = k;
    }
  }
  if (nearest >= 0) Caja_KeyMark(nearest);
}

// Marking by keyboard: the particle chosen by its index, as a click on it would.
void Simulation::Caja_KeyMark(int k) {
  if (!MarkingMode || k < 0 || k >= ParticleCount || k >= kCircleCount) return;
  Circle& c = Cercle[k];
  if (c.FillColour == kParticleFill) {
    c.FillColour = c.BorderColour = kMarked;
  } else {
    c.FillColour = kParticleFill;
    c.BorderColour = kParticleBorder;
  }
}

bool Simulation::IsMarked(int k) const {
  return k >= 0 && k < kCircleCount && Cercle[k].FillColour != kParticleFill;
}

} // namespace trevalo
