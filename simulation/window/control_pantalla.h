#pragma once
// The start-up window: maximised, in its own colour; its first timer tick applies the
// screen probe, reads the count file, opens the main window and closes itself.
#include "simulation/engine/simulation.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;

namespace trevalo {

class ControlPantalla final : public QWidget {
  Q_OBJECT
public:
  // The main window is made by the caller, who keeps it.
  using OpenMainWindow = std::function<void(const StartUp&)>;
  explicit ControlPantalla(OpenMainWindow open);

private:
  void Timer1_Timer();

  OpenMainWindow open_;
  QLabel* Label1;
  QLabel* Label2;
  QTimer Timer1;
};

} // namespace trevalo
