#pragma once
// The menu window Quirell as plain data: its controls in twips, its particle box, and
// the handlers that change them. No Qt here; the window mirrors it.
#include "common/screen_probe.h"
#include "launcher/box/launcher_controls.h"
#include "launcher/box/particle_box.h"

#include <string>

namespace launcher {

// The panels' pictures, relative to the current directory.
inline constexpr const char* kAboutPicture = "Arxius_quirell/SobreAquestTreball.jpg";
inline constexpr const char* kAboutPicture800 = "Arxius_quirell/SobreAquestTreball800.jpg";
inline constexpr const char* kAboutPicture1152 = "Arxius_quirell/SobreAquestTreball1152.jpg";
inline constexpr const char* kRecommendationsPicture = "Arxius_quirell/Recomana.jpg";
inline constexpr const char* kRecommendationsPicture800 = "Arxius_quirell/Recomana800.jpg";
inline constexpr const char* kRecommendationsPicture1152 = "Arxius_quirell/Recomana1152.jpg";

// The picture with the most pixels drawn from the same text as this one (the panels'
// pictures wrap their text alike at every scale): a magnified panel shows it scaled.
const char* SharpestPicture(const std::string& file);

// The menu at scale 1 spans a 1024-pixel screen at 15 twips a pixel across, and its
// tallest panel with a margin as wide as the box's above it down. A larger client area
// magnifies the layout until it fills one dimension; a smaller one shrinks it to fit.
inline constexpr double kMenuLayoutWidth = 15360;
inline constexpr double kMenuLayoutHeight = 9600;
double MenuTwipsPerPixel(const quirell::ScreenProbe& probe, double clientWidthPixels,
                         double clientHeightPixels);

// The window's water picture, 1134 x 850 pixels, drawn from the top-left corner: its
// right and bottom edges fade into the window's colour over 120 pixels. It is drawn at the
// layout's magnification, or larger when that would leave part of the client area bare
// (a wide or tall screen), so that the water reaches the middle of the fade at least.
double WaterMagnification(double layoutMagnification, double clientWidthPixels,
                          double clientHeightPixels);

// The application-wide mouse pointer. Default and Custom leave every control its own
// pointer (the hand over the title, the crosshair over the box); Hourglass and Arrow
// override them all.
enum class AppPointer { Default, Custom, Hourglass, Arrow };

struct Picture : Frame {
  std::string File; // the picture last loaded into the panel
};

struct Button : Frame {
  std::string Caption;
  float FontSize = 9.75f;
};

class MenuModel {
public:
  MenuModel(RandomSource& random, quirell::Clock& clock);

  quirell::ScreenProbe Probe;
  Label lblSubtitol, lblTitol, lblFi;
  Frame shpBarra1, shpBarra2, shpBarra3;
  Frame Caja;
  float ViewWidth = 0, ViewHeight = 0;
  Timer tmrRellotge{50, false};
  Picture picSobre, picRecom;
  Button cmdSobre, cmdRecom;
  std::string ModelPCaption;
  ParticleBox Box;
  bool Minimised = false;
  AppPointer MousePointer = AppPointer::Default;

  void Load(const quirell::ScreenProbe& probe);
  void ScaleMenuWindow();
  void ClearHover();

  void Form_MouseMove(); // the bare window, the bars included
  void lblFi_MouseMove();
  void lblSubtitol_MouseMove();
  void Caja_MouseMove();
  void OpcionsMinim_Click();
  void mnuAutor_Click();
  void FinRecom_Click();
  void cmdSobre_Click();
  void cmdRecom_Click();
  void tmrRellotge_Timer();
  // Starting the simulation: the box stops and tidies its overlaps, and the pointer waits
  // until the start has been asked for (SimulationStartAsked).
  void BeginSimulationStart();
  void SimulationStartAsked();
  // The window has minimised itself: the request is done once.
  void MinimiseDone();
};

} // namespace launcher
