#pragma once
// The controls model: every property of Trevalo's controls that behaviour reads or
// writes, as plain data. Handlers change it; the Qt views mirror it.
#include "common/control_frames.h"
#include "common/numerics.h"
#include "simulation/engine/state.h"
#include "simulation/engine/texts.h"

#include <cstdint>
#include <string>

namespace trevalo {

using quirell::Rgb;

enum class FontFamily { Arial, MSSansSerif };

struct Label {
  std::string Caption;
  bool Visible = true;
  float Left = 0, Top = 0, Height = 0, Width = 0; // twips
  float FontSize = 12;                            // points
  FontFamily Font = FontFamily::Arial;
  bool Bold = false, Italic = false;
  bool AutoSize = false; // sizes itself to its text (the view measures it)
  Rgb ForeColour{0, 0, 0};
  Rgb BackColour{220, 255, 255};
};

struct ScrollBar {
  std::int16_t Value = 300;
  std::int16_t Min = 1, Max = 300, SmallChange = 1, LargeChange = 10;
  bool Enabled = true;
  float Left = 0, Top = 0, Height = 0, Width = 0;
};

struct MenuEntry {
  std::string Caption;
  bool Enabled = true;
  bool Checked = false;
};

using quirell::Frame;
using quirell::Timer;

struct PictureBox : Frame {
  Rgb BackColour{220, 255, 255};
};

// A particle's colours while it is not marked: the circles start with them, and the marking
// tool returns to them.
inline constexpr Rgb kParticleFill{0, 160, 255};
inline constexpr Rgb kParticleBorder{0, 0, 255};

// A lightweight shape of Caja: the circles and the two face rectangles. Its z value
// orders the drawing: higher is in front.
struct Shape : Frame {
  Rgb FillColour = kParticleFill;
  Rgb BorderColour = kParticleBorder;
  std::int64_t Z = 0;
};

struct Circle : Shape {
  Place Tag = Place::Free;
};

// The main window's controls, its caption and colours, and the explanatory texts the
// temperature control shows in lblPropietats.
struct ControlsModel {
  ControlsModel(); // the properties fixed at creation

  std::string Caption = texts::kWindowCaption;
  float FontSize = 12; // the window's font size
  Rgb BackColour{220, 255, 255};
  PictureBox Caja;
  Label Label1, Label2, lblPropietats, lblTempMax, lblTempMin, lblSLG;
  ScrollBar VScrollTemp;
  Timer tmrRellotge{1, true};
  MenuEntry mnuArxiu{texts::kMnuArxiu}, mnuAccions{texts::kMnuAccions}, mnuEines{texts::kMnuEines},
      mnuFinestra{texts::kMnuFinestra}, mnuAjuda{texts::kMnuAjuda};
  MenuEntry AccionsCongelar, AccionsPou, AccionsMarcar;
  MenuEntry EinesNombreP, EinesNombrePPre, EinesNombrePAug, EinesNombrePDis;
  MenuEntry EinesDiam, EinesDiamPre, EinesDiam05, EinesDiam15, EinesDiam2, EinesDiamAf,
      EinesDiamAfAu, EinesDiamAfDi;
  MenuEntry ArxiuText, ArxiuInformE, ArxiuInformExem, ArxiuInformFitxa, ArxiuSortir;
  MenuEntry FinPre, FinTeo, FinProp, FinPropOdt, FinGuia;

  std::string SolidificationText, FusionText, EbullitionText, LiquationText, SolidText, LiquidText,
      GasText;
};

} // namespace trevalo
