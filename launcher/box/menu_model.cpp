/*
 * Keeps the menu's state and answers its events by changing plain fields. Load lays everything out
 * at scale 1, multiplies it by the probe's scale if the screen was adjusted, and only then places
 * the box and fills it. From there the timer handler moves the particles, the click handlers swap
 * the two panels, and starting the simulation takes two calls: one stops the box and shows the
 * hourglass, the next puts the arrow up.
 */
#include "launcher/box/menu_model.h"

#include "launcher/box/texts.h"

#include <algorithm>

namespace launcher {

// An unknown name comes back as the buffer of file itself, so that string must outlive the result;
// a known one gives a constant.
const char* SharpestPicture(const std::string& file) {
  for (const char* about : {kAboutPicture, kAboutPicture800, kAboutPicture1152})
    if (file == about) return kAboutPicture1152;
  for (const char* recommendations :
       {kRecommendationsPicture, kRecommendationsPicture800, kRecommendationsPicture1152})
    if (file == recommendations) return kRecommendationsPicture1152;
  return file.c_str();
}

double WaterMagnification(double layoutMagnification, double clientWidthPixels,
                          double clientHeightPixels) {
  // Half of the 120-pixel fade is left out at the right and bottom. A 1920 x 1080 client area at
  // layout magnification 1.5 gives max(1.5, 1.79, 1.37) = 1.79.
  constexpr double kShownWidth = 1134 - 60, kShownHeight = 850 - 60;
  return std::max(
      {layoutMagnification, clientWidthPixels / kShownWidth, clientHeightPixels / kShownHeight});
}

double MenuTwipsPerPixel(const quirell::ScreenProbe& probe, double clientWidthPixels,
                         double clientHeightPixels) {
  // The scale counts only when the probe adjusted the screen, as in Load; otherwise the controls
  // and the layout size would disagree.
  const double s = probe.ScreenAdjusted ? probe.ScreenScale : 1.0;
  return quirell::FitTwipsPerPixel(kMenuLayoutWidth * s, kMenuLayoutHeight * s, clientWidthPixels,
                                   clientHeightPixels);
}

MenuModel::MenuModel(RandomSource& random, quirell::Clock& clock)
    : Box(MenuParameters(1), random, clock) {
  for (Frame* hidden : {static_cast<Frame*>(&picSobre), static_cast<Frame*>(&picRecom),
                        static_cast<Frame*>(&cmdSobre), static_cast<Frame*>(&cmdRecom)})
    hidden->Visible = false;
}

void MenuModel::Load(const quirell::ScreenProbe& probe) {
  Probe = probe;
  Minimised = false;

  cmdSobre.Visible = false;
  cmdSobre.Left = 10300;
  cmdSobre.Top = 8520;
  cmdSobre.Width = 1095;
  cmdSobre.Height = 375;
  cmdSobre.Caption = texts::kClose;

  picSobre.Height = 9015;
  picSobre.Width = 6015;
  picSobre.Left = 5550;
  picSobre.Top = 0;
  picSobre.File = kAboutPicture;
  picSobre.Visible = false;

  picRecom.Height = 9200;
  picRecom.Width = 4455;
  picRecom.Left = 3550;
  picRecom.Top = 0;
  picRecom.File = kRecommendationsPicture;
  picRecom.Visible = false;

  cmdRecom.Visible = false;
  cmdRecom.Left = 6850;
  cmdRecom.Top = 8735;
  cmdRecom.Width = 1095;
  cmdRecom.Height = 375;
  cmdRecom.Caption = texts::kClose;

  lblTitol.Left = 5000;
  lblTitol.Top = 5200;
  lblTitol.FontSize = 18;
  lblTitol.Caption = texts::kModelLine;

  lblSubtitol.FontSize = 32;
  lblSubtitol.Left = 2000;
  lblSubtitol.Top = 2000;
  lblSubtitol.Caption = texts::kSubtitle;

  shpBarra1 = Frame{1600, 2000, 80, 2000, true};
  shpBarra2 = Frame{4600, 4500, 80, 2000, true};
  shpBarra3 = Frame{1600, 7000, 80, 2000, true};

  lblFi.Left = 2000;
  lblFi.Top = 8400;
  lblFi.FontSize = 21.75f;
  lblFi.Caption = texts::kEnd;

  ModelPCaption = texts::kSubtitle;

  tmrRellotge.Enabled = true;

  ViewWidth = ViewHeight = 3400;
  Caja.Top = 400;
  if (Probe.ScreenAdjusted) ScaleMenuWindow();
  const float s = Probe.ScreenAdjusted ? Probe.ScreenScale : 1.0f;
  // The box's own sizes and depth follow the same scale.
  Box.Params = MenuParameters(s);
  // ViewWidth is already scaled here, so only the right edge is multiplied: 14600 - 3400 = 11200
  // at scale 1, 7300 - 1700 = 5600 at 0.5.
  Caja.Left = 14600 * s - ViewWidth;
  Caja.Width = ViewWidth;
  Caja.Height = ViewHeight;

  tmrRellotge.Interval = 50;
  Box.ParticleCount = Box.Params.FirstCount;
  Box.CircleCount = kCircleCount;
  Box.PopulateBox();
  ClearHover();
}

// Multiplies the current values, so it must run once on a fresh scale-1 layout: a second run at
// 0.5 would leave a quarter. Caja's left edge and size are missing because Load derives them
// afterwards.
void MenuModel::ScaleMenuWindow() {
  const float s = Probe.ScreenScale;
  ViewWidth *= s;
  ViewHeight *= s;
  Caja.Top *= s;

  for (Label* l : {&lblTitol, &lblSubtitol, &lblFi}) {
    l->Left *= s;
    l->Top *= s;
    l->FontSize *= s;
  }

  auto scale = [s](Frame& f) {
    f.Height *= s;
    f.Width *= s;
    f.Left *= s;
    f.Top *= s;
  };
  scale(picSobre);
  if (s < 1) picSobre.File = kAboutPicture800;
  if (s > 1) picSobre.File = kAboutPicture1152;
  scale(picRecom);
  if (s < 1) picRecom.File = kRecommendationsPicture800;
  if (s > 1) picRecom.File = kRecommendationsPicture1152;

  for (Frame* bar : {&shpBarra1, &shpBarra2, &shpBarra3})
    scale(*bar);
  for (Button* b : {&cmdSobre, &cmdRecom}) {
    scale(*b);
    b->FontSize *= s;
  }
}

void MenuModel::ClearHover() {
  lblSubtitol.Border = false;
  lblFi.Border = false;
}

void MenuModel::Form_MouseMove() { ClearHover(); }

void MenuModel::lblFi_MouseMove() {
  ClearHover();
  lblFi.Border = true;
}

void MenuModel::lblSubtitol_MouseMove() {
  // The title's border stays with it; that of "Fi " is left as it was.
  lblSubtitol.Border = true;
  // Also lifts the Arrow that SimulationStartAsked leaves over every control.
  MousePointer = AppPointer::Custom;
}

// Sets the box moving again after BeginSimulationStart has stopped it.
void MenuModel::Caja_MouseMove() { tmrRellotge.Enabled = true; }

void MenuModel::OpcionsMinim_Click() { Minimised = true; }

// Hides the other panel with its button first, so the two are not open together.
void MenuModel::mnuAutor_Click() {
  picRecom.Visible = false;
  cmdRecom.Visible = false;
  cmdSobre.Visible = true;
  picSobre.Visible = true;
}

void MenuModel::FinRecom_Click() {
  picSobre.Visible = false;
  cmdSobre.Visible = false;
  picRecom.Visible = true;
  cmdRecom.Visible = true;
}

void MenuModel::cmdSobre_Click() {
  cmdSobre.Visible = false;
  picSobre.Visible = false;
}

void MenuModel::cmdRecom_Click() {
  picRecom.Visible = false;
  cmdRecom.Visible = false;
}

void MenuModel::tmrRellotge_Timer() { Box.StepBox(); }

// With the timer off, ticks no longer disturb the order that OrderOverlaps leaves, until
// Caja_MouseMove turns it on again.
void MenuModel::BeginSimulationStart() {
  tmrRellotge.Enabled = false;
  Box.OrderOverlaps();
  MousePointer = AppPointer::Hourglass;
}

void MenuModel::SimulationStartAsked() { MousePointer = AppPointer::Arrow; }

void MenuModel::MinimiseDone() { Minimised = false; }

} // namespace launcher
