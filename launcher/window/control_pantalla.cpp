#include "launcher/window/control_pantalla.h"

#include "launcher/box/texts.h"

#include <QLabel>
#include <QScreen>

#include <algorithm>

namespace launcher {

double TwipsPerPixel(const QWidget& widget) {
  const QScreen* screen = widget.screen();
  const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
  return quirell::TwipsPerPixel(dpi > 0 ? dpi : 96.0);
}

ControlPantalla::ControlPantalla(ShowCalibration show)
    : show_(std::move(show)), Label1(new QLabel(QString::fromUtf8(texts::kDetectingScreen), this)),
      Label2(new QLabel(QString::fromUtf8(texts::kComputingCount), this)) {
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
  // At the first tick the window manager has usually not maximised the window yet,
  // and a bare X server never does.
  int widthPixels = frameGeometry().width();
  if (const QScreen* screen = this->screen())
    widthPixels = std::max(widthPixels, screen->availableGeometry().width());
  return widthPixels * TwipsPerPixel(*this);
}

void ControlPantalla::Timer1_Timer() {
  Label1->hide();
  Label2->hide();
  const quirell::ScreenProbe probe = quirell::ApplyScreenProbe(ProbedWidthTwips());
  Timer1.stop();
  show_(probe, TwipsPerPixel(*this));
  close();
}

} // namespace launcher
