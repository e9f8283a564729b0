// The model's load, the cube's size, the tick's dispatch to the motion steps and the rules
// every step shares: the projection onto Caja, the depth-scaled size and the end test of
// the steps that fill the well.
#include "simulation/engine/simulation.h"

#include "common/platform.h"
#include "simulation/engine/texts.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <utility>

namespace trevalo {

using quirell::ToSingle;

Simulation::Simulation(Platform platform, std::uint64_t randomSeed)
    : Rnd(randomSeed), platform_(std::move(platform)) {
  if (!platform_.clock) platform_.clock = &quirell::DefaultClock();
}

void Simulation::Load(const StartUp& startUp) {
  ScreenScale = startUp.ScreenScale;
  ScreenAdjusted = startUp.ScreenAdjusted;
  DefaultParticleCount = startUp.DefaultParticleCount;

  // The explanatory texts the temperature control shows.
  SolidificationText = Tr(texts::kSolidificationText);
  FusionText = Tr(texts::kFusionText);
  EbullitionText = Tr(texts::kEbullitionText);
  LiquationText = Tr(texts::kLiquationText);
  SolidText = Tr(texts::kSolidText);
  LiquidText = Tr(texts::kLiquidText);
  GasText = Tr(texts::kGasText);
  Caption = Tr(texts::kWindowCaption);

  // The view maximises the window and keeps Caja's raster; the model keeps the colours.
  BackColour = {220, 255, 255};

  // A solid on the floor, at the preset diameter.
  DiameterRatio = 1;
  StateLetter = State::Solid;
  Label2.Visible = false;
  InWell = false;

  // The window's layout for the default screen, scaled when the screen differs.
  InitGeometry();
  LayOutWindow();
  if (ScreenAdjusted) ScaleWindow();

  // The diameter may have been scaled with the window.
  DefaultDiameter = BaseDiameter;
  Diameter = BaseDiameter;
  LatticeSpacing = 1;
  DrawSize = ToSingle(double(BaseDiameter) * 1.8 / 2);
  PrevSpeedScale = Diameter;
  SpeedScale = Diameter;

  // The cube nearest to the budget from the start-up window, which the engine holds to
  // the circles it has rather than trusting the count file's reader.
  SetEdgeCount(EdgeCountWithin(DefaultParticleCount));

  FirstLayout();

  // The state's name beside the thumb, and the solid's text.
  lblPropietats.Caption.clear();
  PlaceStateLabel();
  lblSLG.Visible = true;
  lblPropietats.Caption = SolidText;

  // The bar already holds its coldest value: no change follows.
  PrevTemperature = kColdest;
  StateLetter = State::Solid;
  VScrollTemp.Value = VScrollTemp.Max;
}

std::int16_t EdgeCountFor(std::int16_t budget) {
  return quirell::RoundToInt16(std::pow(double(budget), 1.0 / 3.0));
}

std::int16_t EdgeCountWithin(std::int16_t budget) {
  // A budget beyond 343 would overrun the circles.
  return std::clamp(EdgeCountFor(budget), kMinEdge, kMaxEdge);
}

void Simulation::SetEdgeCount(std::int16_t edges) {
  EdgeCount = edges;
  PerLayer = static_cast<std::int16_t>(edges * edges);
  ParticleCount = static_cast<std::int16_t>(PerLayer * edges);
}

void Simulation::InitGeometry() {
  BaseDiameter = 150;
  DefaultBoxWidth = 7500;
  BoxDepth = 7000;
  Margin = 10;
}

void Simulation::FirstLayout() {
  Caja.Visible = true;
  LayOutSolid();
  RandomiseVelocities();
  // The solid is first drawn with circles of the full diameter.
  for (auto& c : Cercle) {
    c.Width = c.Height = Diameter;
    c.FillColour = kParticleFill;
    c.BorderColour = kParticleBorder;
    c.Tag = Place::Free;
  }
}

void Simulation::tmrRellotge_Timer() {
  // Independent tests: a step that hands over to a later letter lets that step run
  // in the same tick.
  if (StateLetter == State::Condensing) StepCondensing();
  if (StateLetter == State::Melting) StepMelting();
  if (StateLetter == State::Solid) StepSolid();
  if (StateLetter == State::Liquid) StepLiquid();
  if (StateLetter == State::Gas) StepGas();
}

void Simulation::ProjectParticle(int i) {
  const double f = double(PosZ[i]) / (double(BoxDepth) - double(Diameter));
  if (!(DepthAngle == projectedAngle_)) {
    projectedAngle_ = DepthAngle;
    projectedCos_ = std::cos(double(DepthAngle));
    projectedSin_ = std::sin(double(DepthAngle));
  }
  ScreenX[i] = ToSingle(double(PosX[i]) + f * double(DepthLength) * projectedCos_);
  ScreenY[i] = ToSingle(double(PosY[i]) - f * double(DepthLength) * projectedSin_);
  if (i < kCircleCount) {
    Cercle[i].Left = ScreenX[i];
    Cercle[i].Top = ScreenY[i];
  }
}

float Simulation::DepthScaledSize(int i) const {
  // kept: 0.2 as the double value of 1 - 0.8; the literal 0.2 changes the drawn sizes.
  const double f = double(PosZ[i]) / (double(BoxDepth) - double(Diameter));
  return ToSingle(double(Diameter) * std::fabs(1.0 - 0.19999999999999996 * f));
}

std::string Simulation::AppFolder() const {
  std::string folder = platform_.currentDirectory;
  if (folder.empty() || folder.back() != quirell::kPathSeparator) folder += quirell::kPathSeparator;
  return folder;
}

bool Simulation::AllSettledInWell(State running) {
  StateLetter = State::Settled;
  for (int i = 0; i < ParticleCount; ++i) {
    if (Cercle[i].Tag != Place::InWell) {
      StateLetter = running;
      return false;
    }
  }
  return true;
}

std::ostream& operator<<(std::ostream& out, State s) { return out << Letter(s); }

std::ostream& operator<<(std::ostream& out, Place p) { return out << Letter(p); }

} // namespace trevalo
