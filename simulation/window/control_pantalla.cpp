#include "simulation/window/control_pantalla.h"

#include "common/count_file.h"
#include "common/screen_probe.h"

#include <QLabel>
#include <QScreen>

#include <algorithm>

namespace trevalo {

double TwipsPerPixel(const QWidget& widget) {
  const QScreen* screen = widget.screen();
  const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
  return quirell::TwipsPerPixel(dpi > 0 ? dpi : 96.0);
}

ControlPantalla::ControlPantalla(OpenMainWindow open)
    : open_(std::move(open)), Label1(new QLabel(this)), Label2(new QLabel(this)) {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(192, 192, 255));
  setPalette(p);
  Label1->hide();
  Label2->hide();
  Timer1.setSingleShot(true);
  Timer1.setInterval(1);
  connect(&Timer1, &QTimer::timeout, this, &ControlPantalla::Timer1_Timer);
  setWindowState(Qt::WindowMaximized);
  Timer1.start();
}

double ControlPantalla::ProbedWidthTwips() const {
  // The window manager may not have maximised the window yet when the first tick
  // comes, and a bare X server never does: a maximised window spans the available width.
  int widthPixels = frameGeometry().width();
  if (const QScreen* screen = this->screen())
    widthPixels = std::max(widthPixels, screen->availableGeometry().width());
  return widthPixels * TwipsPerPixel(*this);
}

void ControlPantalla::Timer1_Timer() {
  Label1->hide();
  Label2->hide();
  const quirell::ScreenProbe probe = quirell::ApplyScreenProbe(ProbedWidthTwips());
  StartUp startUp;
  startUp.ScreenScale = probe.ScreenScale;
  startUp.ScreenAdjusted = probe.ScreenAdjusted;
  startUp.DefaultParticleCount = quirell::ReadDefaultParticleCount(quirell::CountFilePath());
  Timer1.stop();
  open_(startUp);
  close();
}

} // namespace trevalo
