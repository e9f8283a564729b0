// The launcher's page reaches the calibration, the menu window's model and the count
// file's format through these C functions. The page only forwards events and mirrors
// the models' state; every rule stays in launcher/box and the menu model.
#include "common/clock.h"
#include "common/count_file.h"
#include "common/screen_probe.h"
#include "launcher/box/calibration.h"
#include "launcher/box/spoken.h"
#include "launcher/box/texts.h"
#include "launcher/box/menu_model.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using launcher::BoxCircle;
using launcher::ParticleBox;

launcher::UniformRandomSource& Random() {
  static launcher::UniformRandomSource random(0x9e3779b97f4a7c15ULL);
  return random;
}

std::unique_ptr<launcher::Calibration> calibration;
std::unique_ptr<launcher::MenuModel> menu;
float optimLabelWidth = 0;
std::string scratch;

// The circles as the page draws them: left, top, width, height, r, g, b, z per circle in
// use, in index order. z orders the drawing (higher in front).
float circles[launcher::kCircleCount * 8];

int PackCircles(const ParticleBox& box) {
  const int n = std::clamp<int>(box.ParticleCount, 0, launcher::kCircleCount);
  for (int i = 0; i < n; ++i) {
    const BoxCircle& c = box.Cercle[static_cast<std::size_t>(i)];
    float* o = circles + i * 8;
    o[0] = c.Left;
    o[1] = c.Top;
    o[2] = c.Width;
    o[3] = c.Height;
    o[4] = c.Colour.r;
    o[5] = c.Colour.g;
    o[6] = c.Colour.b;
    o[7] = c.Visible ? static_cast<float>(c.Z) : -1e30f;
  }
  return n;
}

// The menu window's controls, in the order the page reads them (twips, points, flags).
float layout[64];

void PutLabel(float*& o, const launcher::Label& l) {
  *o++ = l.Left;
  *o++ = l.Top;
  *o++ = l.FontSize;
  *o++ = l.Border ? 1 : 0;
}

void PutFrame(float*& o, const quirell::Frame& f) {
  *o++ = f.Left;
  *o++ = f.Top;
  *o++ = f.Width;
  *o++ = f.Height;
  *o++ = f.Visible ? 1 : 0;
}

} // namespace

extern "C" {

// The probe applied to the browser window's width, in twips. Returns the scale.
EMSCRIPTEN_KEEPALIVE float quirell_probe_scale(double widthTwips) {
  return quirell::ApplyScreenProbe(widthTwips).ScreenScale;
}

// Texts of the launcher by number, UTF-8.
EMSCRIPTEN_KEEPALIVE const char* quirell_text(int which) {
  namespace t = launcher::texts;
  switch (which) {
    case 0: return t::kWindowCaption;
    case 1: return t::kApplicationTitle;
    case 2: return t::kOptimising;
    case 3: return t::kSubtitle;
    case 4: return t::kModelLine;
    case 5: return t::kEnd;
    case 6: return t::kClose;
    case 7: return t::kOptionsMenu;
    case 8: return t::kMinimise;
    case 9: return t::kLeave;
    case 10: return t::kRecommendationsMenu;
    case 11: return t::kAboutMenu;
    case 12: return t::kCannotStart;
    default: return "";
  }
}

// --- Calibration -----------------------------------------------------------------------

// labelWidthTwips: the width of lblOptim as sized to its caption, measured by the page.
EMSCRIPTEN_KEEPALIVE void quirell_calibration_load(float labelWidthTwips) {
  optimLabelWidth = labelWidthTwips;
  // No file: the page keeps the count file's bytes in the browser's storage.
  calibration = std::make_unique<launcher::Calibration>(Random(), quirell::DefaultClock(), "");
  calibration->WidthOf = [](const launcher::Label&) { return optimLabelWidth; };
  calibration->Load();
}

// One tick of tmrRelloOptim. Returns 1 while the calibration still runs.
EMSCRIPTEN_KEEPALIVE int quirell_calibration_tick() {
  if (!calibration || !calibration->tmrRelloOptim.Enabled) return 0;
  calibration->tmrRelloOptim_Timer();
  return calibration->tmrRelloOptim.Enabled ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int quirell_calibration_marks() {
  return calibration ? static_cast<int>(calibration->lblPunts.Caption.size()) : 0;
}

EMSCRIPTEN_KEEPALIVE int quirell_calibration_count() {
  return calibration ? calibration->Box.ParticleCount : 0;
}

// lblOptim's and lblPunts' places, then Caja's frame, in twips.
EMSCRIPTEN_KEEPALIVE const float* quirell_calibration_layout() {
  float* o = layout;
  if (!calibration) return layout;
  *o++ = calibration->lblOptim.Left;
  *o++ = calibration->lblOptim.Top;
  *o++ = calibration->lblPunts.Left;
  *o++ = calibration->lblPunts.Top;
  PutFrame(o, calibration->Caja);
  return layout;
}

EMSCRIPTEN_KEEPALIVE int quirell_calibration_circles() {
  return calibration ? PackCircles(calibration->Box) : 0;
}

// What a screen reader is told of the calibration: its progress, and its end.
EMSCRIPTEN_KEEPALIVE const char* quirell_calibration_progress_words() {
  scratch = calibration ? launcher::CalibrationProgressWords(*calibration) : std::string();
  return scratch.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* quirell_calibration_end_words() {
  scratch = calibration ? launcher::CalibrationEndWords(*calibration) : std::string();
  return scratch.c_str();
}

// A panel (0 about, 1 recommendations) as text, and the words said as it closes.
EMSCRIPTEN_KEEPALIVE const char* quirell_panel_text(int which) {
  namespace t = launcher::texts;
  scratch = which == 0 ? launcher::PanelText(t::kAboutTitle, t::kAboutPanel)
                       : launcher::PanelText(t::kRecommendationsTitle, t::kRecommendationsPanel);
  return scratch.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* quirell_panel_closed_words(int which) {
  namespace t = launcher::texts;
  scratch = launcher::PanelClosedWords(which == 0 ? t::kAboutTitle : t::kRecommendationsTitle);
  return scratch.c_str();
}

// The count file's exact bytes for the count the calibration chose.
EMSCRIPTEN_KEEPALIVE const char* quirell_count_file_bytes() {
  scratch = calibration ? quirell::FormatCountFile(calibration->TickBudget,
                                                   calibration->ChosenCount)
                        : std::string();
  return scratch.c_str();
}

// The particle budget that the simulation reads from a count file's content.
EMSCRIPTEN_KEEPALIVE int quirell_count_file_particles(const char* content) {
  const int e = quirell::EdgeCountFromCountFile(content ? content : "");
  return e * e * e;
}

EMSCRIPTEN_KEEPALIVE const float* quirell_circles() { return circles; }

// --- Menu window -----------------------------------------------------------------------

EMSCRIPTEN_KEEPALIVE void quirell_menu_load(double widthTwips) {
  menu = std::make_unique<launcher::MenuModel>(Random(), quirell::DefaultClock());
  menu->Load(quirell::ApplyScreenProbe(widthTwips));
}

// The menu window's events, by number.
EMSCRIPTEN_KEEPALIVE void quirell_menu_event(int which) {
  if (!menu) return;
  switch (which) {
    case 0: menu->Form_MouseMove(); break;
    case 1: menu->lblFi_MouseMove(); break;
    case 2: menu->lblSubtitol_MouseMove(); break;
    case 3: menu->Caja_MouseMove(); break;
    case 4: menu->mnuAutor_Click(); break;
    case 5: menu->FinRecom_Click(); break;
    case 6: menu->cmdSobre_Click(); break;
    case 7: menu->cmdRecom_Click(); break;
    case 8: menu->tmrRellotge_Timer(); break;
    // The start of the simulation: the animation stops and the frozen circles are
    // restacked, nearer ones in front.
    case 9:
      menu->tmrRellotge.Enabled = false;
      menu->Box.OrderOverlaps();
      break;
    default: break;
  }
}

// lblSubtitol, lblTitol, lblFi (left, top, font size, border); the bars, Caja, picSobre,
// picRecom, cmdSobre, cmdRecom (left, top, width, height, visible); the buttons' font
// sizes; whether the timer runs; its interval; the stacking generation.
EMSCRIPTEN_KEEPALIVE const float* quirell_menu_layout() {
  float* o = layout;
  if (!menu) return layout;
  PutLabel(o, menu->lblSubtitol);
  PutLabel(o, menu->lblTitol);
  PutLabel(o, menu->lblFi);
  PutFrame(o, menu->shpBarra1);
  PutFrame(o, menu->shpBarra2);
  PutFrame(o, menu->shpBarra3);
  PutFrame(o, menu->Caja);
  PutFrame(o, menu->picSobre);
  PutFrame(o, menu->picRecom);
  PutFrame(o, menu->cmdSobre);
  PutFrame(o, menu->cmdRecom);
  *o++ = menu->cmdSobre.FontSize;
  *o++ = menu->cmdRecom.FontSize;
  *o++ = menu->tmrRellotge.Enabled ? 1 : 0;
  *o++ = static_cast<float>(menu->tmrRellotge.Interval);
  *o++ = static_cast<float>(menu->Box.StackingGeneration());
  return layout;
}

// 0: the about panel's picture, 1: the recommendations panel's.
EMSCRIPTEN_KEEPALIVE const char* quirell_menu_picture(int which) {
  if (!menu) return "";
  return (which == 0 ? menu->picSobre.File : menu->picRecom.File).c_str();
}

EMSCRIPTEN_KEEPALIVE int quirell_menu_circles() { return menu ? PackCircles(menu->Box) : 0; }

} // extern "C"
