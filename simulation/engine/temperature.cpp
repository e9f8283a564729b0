// VScrollTemp_Change: the thermometer. The one place where the substance changes state;
// the motion of each state happens tick by tick in the steps.
//
// The scale is inverted: 1 is the hottest value, 300 the coldest. Gas 1..100, liquid
// 101..200, solid 201..300.
#include "simulation/engine/simulation.h"

#include "simulation/engine/texts.h"

namespace trevalo {

using quirell::ToSingle;

namespace {

constexpr Rgb kGasColour{0, 0, 255};
constexpr Rgb kLiquidColour{0, 128, 0};
constexpr Rgb kSolidColour{64, 64, 64};

// The labels beside the thumb move down 10.8 twips per value of the bar (at scale 1), so
// that they keep up with the thumb over the part of the scale a pupil uses.
constexpr double kLabelTravelPerValue = 10.8;
// The state's letter sits 130 twips below the transition's arrow, level with the thumb.
constexpr double kStateLabelDrop = 130;

// The gas's lattice spacing, which also sets its speed scale.
constexpr double kGasSpacing = 1.02;

constexpr bool IsGasValue(int v) { return v <= kBoilingPoint; }
constexpr bool IsSolidValue(int v) { return v >= kSolidWarmest; }
constexpr bool IsLiquidValue(int v) { return v >= kLiquidWarmest && v <= kMeltingPoint; }

// The solid's lattice spacing: 1 at the coldest value, a little wider as it warms.
float SolidSpacing(int v) { return ToSingle(1 + 0.016 * (kColdest - v) / 100); }

} // namespace

void Simulation::VScrollTemp_Change() {
  // The value is read anew at every use: the melting start moves the thumb to the
  // melting point.
  const auto V = [this] { return int(VScrollTemp.Value); };

  ShowStateName();

  // A solid that no tick has placed since it was laid out or moved still has the
  // positions of before, or none for particles just added: a fluid entered now would
  // start from them. Place it as that tick would have. Melting places it itself.
  const bool entersFluid = IsGasValue(V()) || (InWell && !IsSolidValue(V()));
  if (StateLetter == State::Solid && !solidPlaced_ && entersFluid) StepSolid();

  if (IsGasValue(PrevTemperature) && !IsGasValue(V())) StartCondensing();
  if (!InWell && IsLiquidValue(V())) StartMelting();

  if (IsGasValue(V())) EnterOrKeepGas();
  const bool settling = StateLetter == State::Melting || StateLetter == State::Condensing;
  if (!settling && IsLiquidValue(V())) EnterOrKeepLiquid();
  if (!settling && IsSolidValue(V())) EnterOrKeepSolid();

  // A fluid moved within its range keeps its directions; only its speeds follow.
  if ((StateLetter == State::Liquid || StateLetter == State::Gas) && PrevSpeedScale != SpeedScale)
    RescaleVelocities();

  // The count and diameter tools rebuild the solid, so they serve only the solid.
  mnuEines.Enabled = StateLetter == State::Solid;
  PrevTemperature = static_cast<std::int16_t>(V());
}

// The state's name beside the thumb, in place of any transition caption.
void Simulation::ShowStateName() {
  const int v = VScrollTemp.Value;
  Label2.Visible = false;
  lblPropietats.Visible = true;
  if (IsGasValue(v))
    lblSLG.Caption = Tr(texts::kGas);
  else if (IsSolidValue(v))
    lblSLG.Caption = Tr(texts::kSolid);
  else
    lblSLG.Caption = Tr(texts::kLiquid);
  lblSLG.Visible = true;
  PlaceStateLabel();
}

// Hides the state's name and shows a transition caption beside the thumb instead.
void Simulation::ShowTransition(const char* caption, const std::string& text) {
  lblSLG.Visible = false;
  Label2.Visible = true;
  PlaceTransitionLabel();
  Label2.Caption = caption;
  lblPropietats.Caption = text;
}

// The gas is cooled out of its range: it falls back into the well.
void Simulation::StartCondensing() {
  StateLetter = State::Condensing;
  if (IsSolidValue(VScrollTemp.Value))
    ShowTransition(Tr(texts::kSolidificationCaption), SolidificationText);
  else
    ShowTransition(Tr(texts::kLiquationCaption), LiquationText);
  VScrollTemp.Enabled = false;
  EinesDiam.Enabled = false;
  // All three positive: right, down and back, towards the well's mouth and bottom.
  const float v = ToSingle(double(Diameter) * LatticeSpacing / 3);
  for (int i = 0; i < ParticleCount; ++i) {
    VelX[i] = VelY[i] = VelZ[i] = v;
    // The condensing step leaves visibility to the gas, whose every tick shows all the
    // circles; a gas cooled before its first tick still shows only the solid's faces.
    if (!Cercle[i].Visible) {
      ProjectParticle(i);
      Cercle[i].Visible = true;
    }
  }
}

// A solid standing on the floor is heated into the liquid range: it collapses and flows
// into the well. The thumb is held at the melting point meanwhile; this value is set by
// program and raises no change of its own.
void Simulation::StartMelting() {
  VScrollTemp.Value = kMeltingPoint;
  StateLetter = State::Melting;
  ShowTransition(Tr(texts::kFusionCaption), FusionText);
  LatticeSpacing = SolidSpacing(VScrollTemp.Value);
  StepSolid();
  VScrollTemp.Enabled = false;
  EinesDiam.Enabled = false;
  AccionsPou.Enabled = false;
  const double pitch = double(Diameter) * LatticeSpacing;
  const float vx = ToSingle(pitch / 4), vy = ToSingle(pitch / 3), vz = ToSingle(pitch / 2);
  for (int i = 0; i < ParticleCount; ++i) {
    VelX[i] = vx;
    VelY[i] = vy;
    VelZ[i] = vz;
    ParticleSize[i] = DrawSize;
    Cercle[i].Height = Cercle[i].Width = ParticleSize[i];
  }
}

// Entering a settled state puts the substance in the well. The entry of the well action
// follows, so that after a gas boiled straight from a solid on the floor it offers to
// take the solid out, which is what its click will do.
void Simulation::SettleInWell() {
  SolidOriginX = WellOriginX;
  SolidOriginY = WellOriginY;
  SolidOriginZ = WellOriginZ;
  InWell = true;
  AccionsPou.Caption = Tr(texts::kTreureSolid);
}

// The liquid and the solid are drawn at the standard size, whatever the gas left.
void Simulation::DrawAtStandardSize() {
  for (int i = 0; i < ParticleCount; ++i) {
    ParticleSize[i] = DrawSize;
    Cercle[i].Height = Cercle[i].Width = ParticleSize[i];
  }
}

// A hotter gas is stepped more often; its speeds stay the same.
void Simulation::EnterOrKeepGas() {
  const int v = VScrollTemp.Value;
  tmrRellotge.Interval = v;
  LatticeSpacing = ToSingle(kGasSpacing);
  SetSpeedScale(ToSingle(double(LatticeSpacing) * Diameter));
  if (EnterState(State::Gas, GasText)) {
    AccionsPou.Enabled = false;
    SettleInWell();
    BuildVessel();
    RandomiseVelocities();
    PrevSpeedScale = SpeedScale; // drawn at this scale already
  }
  lblSLG.ForeColour = kGasColour;
  if (!IsGasValue(PrevTemperature) && v == kBoilingPoint)
    ShowTransition(Tr(texts::kEbullitionCaption), EbullitionText);
  else
    lblPropietats.Caption = GasText;
}

// The texts are left alone within the range, so a transition text stays.
void Simulation::EnterOrKeepLiquid() {
  const int v = VScrollTemp.Value;
  tmrRellotge.Interval = v - 90;
  LatticeSpacing = ToSingle(1 + 0.02 * (0.8 + 0.2 * (kMeltingPoint - v) / 100));
  SetSpeedScale(ToSingle(double(Diameter) * LatticeSpacing / 4));
  if (EnterState(State::Liquid, LiquidText)) {
    AccionsPou.Enabled = false;
    SettleInWell();
    RandomiseVelocities();
    PrevSpeedScale = SpeedScale; // drawn at this scale already
  }
  lblSLG.ForeColour = kLiquidColour;
  if (IsSolidValue(PrevTemperature) && v == kMeltingPoint)
    ShowTransition(Tr(texts::kFusionCaption), FusionText);
  if (LatticeSpacing > 1) BuildVessel(); // kept: always true for a liquid
  DrawAtStandardSize();
}

// Velocities are not redrawn: the solid step does not use them.
void Simulation::EnterOrKeepSolid() {
  const int v = VScrollTemp.Value;
  tmrRellotge.Interval = v - 190;
  LatticeSpacing = SolidSpacing(v);
  SetSpeedScale(ToSingle(double(Diameter) * LatticeSpacing));
  if (EnterState(State::Solid, SolidText)) {
    SettleInWell();
    AccionsPou.Enabled = true;
  }
  lblSLG.ForeColour = kSolidColour;
  if (!IsSolidValue(PrevTemperature) && v == kSolidWarmest)
    ShowTransition(Tr(texts::kSolidificationCaption), SolidificationText);
  // At the coldest value the lattice is the vessel's own and needs no redraw.
  // kept: the test on the spacing, not on the value; at 300 the spacing is exactly 1.
  if (LatticeSpacing > 1) BuildVessel();
  DrawAtStandardSize();
}

bool Simulation::EnterState(State state, const std::string& text) {
  if (StateLetter == state) return false;
  StateLetter = state;
  lblPropietats.Caption = text;
  return true;
}

void Simulation::SetSpeedScale(float scale) {
  PrevSpeedScale = SpeedScale;
  SpeedScale = scale;
}

void Simulation::RescaleVelocities() {
  for (int i = 0; i < ParticleCount; ++i) {
    VelX[i] = ToSingle(double(VelX[i]) * SpeedScale / PrevSpeedScale);
    VelY[i] = ToSingle(double(VelY[i]) * SpeedScale / PrevSpeedScale);
    VelZ[i] = ToSingle(double(VelZ[i]) * SpeedScale / PrevSpeedScale);
  }
}

void Simulation::PlaceStateLabel() {
  lblSLG.Top =
      ToSingle((VScrollTemp.Value * kLabelTravelPerValue + kStateLabelDrop) * double(ScreenScale) +
               double(VScrollTemp.Top));
}

void Simulation::PlaceTransitionLabel() {
  Label2.Top = ToSingle(VScrollTemp.Value * kLabelTravelPerValue * double(ScreenScale) +
                        double(VScrollTemp.Top));
}

void Simulation::UserSetsTemperature(std::int16_t value) {
  if (!VScrollTemp.Enabled) return;
  if (value < VScrollTemp.Min) value = VScrollTemp.Min;
  if (value > VScrollTemp.Max) value = VScrollTemp.Max;
  if (value == VScrollTemp.Value) return; // no change, no event
  VScrollTemp.Value = value;
  VScrollTemp_Change();
}

} // namespace trevalo
