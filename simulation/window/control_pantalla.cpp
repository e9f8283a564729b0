#include "simulation/window/control_pantalla.h"

#include "common/count_file.h"
#include "common/screen_probe.h"
#include "common/start_window.h"
#include "simulation/engine/window_fit.h"

#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

namespace trevalo {

ControlPantalla::ControlPantalla(OpenMainWindow open)
    : open_(std::move(open)), Label1(new QLabel(this)), Label2(new QLabel(this)) {
  quirell::StyleStartWindow(*this);
  Label1->hide();
  Label2->hide();
  Timer1.setSingleShot(true);
  Timer1.setInterval(1);
  connect(&Timer1, &QTimer::timeout, this, &ControlPantalla::Timer1_Timer);
  Timer1.start();
}

namespace {

// The main window's client area once maximised on this screen, estimated before it
// exists: the available area less a title bar and the menu bar. The window fits itself to
// the real one once shown.
double ClientHeightTwips(const QWidget& window) {
  const QScreen* display = window.screen();
  if (!display) return 0;
  const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
  const int menuBar = QMenuBar().sizeHint().height();
  return (display->availableGeometry().height() - titleBar - menuBar) *
         quirell::TwipsPerPixel(window);
}

} // namespace

void ControlPantalla::Timer1_Timer() {
  Label1->hide();
  Label2->hide();
  const quirell::ScreenProbe probe =
      LayoutScaleFor(quirell::MaximisedWidthTwips(*this), ClientHeightTwips(*this));
  StartUp startUp;
  startUp.ScreenScale = probe.ScreenScale;
  startUp.ScreenAdjusted = probe.ScreenAdjusted;
  startUp.DefaultParticleCount = quirell::ReadDefaultParticleCount(quirell::CountFilePath());
  Timer1.stop();
  open_(startUp);
  close();
}

} // namespace trevalo
