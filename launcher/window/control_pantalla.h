#pragma once
// The launcher's start-up window: maximised, in its own colour; its first timer tick
// applies the screen probe, opens the calibration window and closes itself.
#include "common/screen_probe.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;

namespace launcher {

class ControlPantalla final : public QWidget {
  Q_OBJECT
public:
  // Shows the calibration window, which the caller keeps; twipsPerPixel is the screen's.
  using ShowCalibration =
      std::function<void(const quirell::ScreenProbe& probe, double twipsPerPixel)>;
  explicit ControlPantalla(ShowCalibration show);

private:
  void Timer1_Timer();

  ShowCalibration show_;
  QLabel* Label1;
  QLabel* Label2;
  QTimer Timer1;
};

} // namespace launcher
