#include "simulation/window/control_pantalla.h"

#include "common/count_file.h"
#include "common/screen_probe.h"
#include "common/start_window.h"

#include <QLabel>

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

void ControlPantalla::Timer1_Timer() {
  Label1->hide();
  Label2->hide();
  const quirell::ScreenProbe probe = quirell::ApplyScreenProbe(quirell::MaximisedWidthTwips(*this));
  StartUp startUp;
  startUp.ScreenScale = probe.ScreenScale;
  startUp.ScreenAdjusted = probe.ScreenAdjusted;
  startUp.DefaultParticleCount = quirell::ReadDefaultParticleCount(quirell::CountFilePath());
  Timer1.stop();
  open_(startUp);
  close();
}

} // namespace trevalo
