/*
 * Waits until the start-up window is on the screen, then measures it, hands the result to show_
 * and closes.
 */
#include "launcher/window/control_pantalla.h"

#include "common/start_window.h"
#include "launcher/box/texts.h"

#include <QLabel>

namespace launcher {

ControlPantalla::ControlPantalla(ShowCalibration show)
    : show_(std::move(show)),
      Label1(new QLabel(QString::fromUtf8(Tr(texts::kDetectingScreen)), this)),
      Label2(new QLabel(QString::fromUtf8(Tr(texts::kComputingCount)), this)) {
  quirell::StyleStartWindow(*this);
  Label1->hide();
  Label2->hide();
  Timer1.setSingleShot(true);
  // Fires only once the event loop runs, by when main has called show().
  Timer1.setInterval(1);
  connect(&Timer1, &QTimer::timeout, this, &ControlPantalla::Timer1_Timer);
  Timer1.start();
}

void ControlPantalla::Timer1_Timer() {
  Label1->hide();
  Label2->hide();
  const quirell::ScreenProbe probe = quirell::ApplyScreenProbe(quirell::MaximisedWidthTwips(*this));
  Timer1.stop();
  // Comes before close(): if this were the last visible window, closing it would end the
  // application.
  show_(probe, quirell::TwipsPerPixel(*this));
  close();
}

} // namespace launcher
