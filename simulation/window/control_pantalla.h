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

  // The outer width of the maximised window in twips. Where no window manager
  // maximises it, the screen's available width, which a maximised window spans.
  double ProbedWidthTwips() const;

private:
  void Timer1_Timer();

  OpenMainWindow open_;
  QLabel* Label1;
  QLabel* Label2;
  QTimer Timer1;
};

// Twips per pixel of the screen the widget is on (15 at 96 dpi).
double TwipsPerPixel(const QWidget& widget);

} // namespace trevalo
