// LayOutWindow and ScaleWindow: the fixed layout of Trevalo's main window, which
// serves screens from 14000 to 16000 twips wide, and its scaling for other screens.
#include "simulation/engine/simulation.h"

namespace trevalo {
namespace {

struct Placement {
  float Left, Top, Height, Width, FontSize;
};

void PlaceLabel(Label& label, const Placement& p, Rgb back) {
  label.Left = p.Left;
  label.Top = p.Top;
  label.Height = p.Height;
  label.Width = p.Width;
  label.FontSize = p.FontSize;
  label.BackColour = back;
}

// Reads the current value and writes the product back.
void Scale(float& value, float s) { value = value * s; }

void ScaleBox(Label& label, float s) {
  Scale(label.Left, s);
  Scale(label.Top, s);
  Scale(label.Height, s);
  Scale(label.Width, s);
  Scale(label.FontSize, s);
}

} // namespace

void Simulation::LayOutWindow() {
  FontSize = 12;
  BoxWidth = DefaultBoxWidth;
  ViewHeight = 10000;
  Caja.Left = 200;
  Caja.Top = 200;
  Caja.BackColour = BackColour;

  PlaceLabel(Label1, {10600, 920, 710, 4050, 32}, BackColour);
  // Label2: only its left and font; the temperature control places it beside the thumb.
  Label2.Left = 11200;
  Label2.FontSize = 32;
  Label2.BackColour = BackColour;
  PlaceLabel(lblPropietats, {10450, 7530, 3400, 4630, 16}, BackColour);
  PlaceLabel(lblTempMax, {10450, 2000, 650, 1560, 10}, BackColour);
  PlaceLabel(lblTempMin, {10450, 6760, 650, 1560, 10}, BackColour);
  PlaceLabel(lblSLG, {11220, 4460, 390, 810, 16}, BackColour);
  lblSLG.ForeColour = {64, 64, 64};
  VScrollTemp.Left = 10600;
  VScrollTemp.Top = 2610;
  VScrollTemp.Height = 4020;
  VScrollTemp.Width = 480;
}

void Simulation::ScaleWindow() {
  const float s = ScreenScale;
  Scale(FontSize, s);
  Scale(BaseDiameter, s);
  Scale(BoxWidth, s);
  Scale(ViewHeight, s);
  Scale(BoxDepth, s);
  Scale(Caja.Left, s);
  Scale(Caja.Top, s);
  ScaleBox(Label1, s);
  Scale(Label2.Left, s);
  Scale(Label2.FontSize, s);
  for (Label* label : {&lblPropietats, &lblTempMax, &lblTempMin, &lblSLG})
    ScaleBox(*label, s);
  Scale(VScrollTemp.Left, s);
  Scale(VScrollTemp.Top, s);
  Scale(VScrollTemp.Height, s);
  Scale(VScrollTemp.Width, s);
}

} // namespace trevalo
