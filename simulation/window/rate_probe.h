#pragma once
// With TREVALO_RATES set, for the end-to-end checks: once a second, the achieved tick
// and paint rates on standard error (and the paints that came closer than a display
// frame); and a line "value N" on standard input moves the temperature bar to N as the
// release of its thumb would.
#include "simulation/engine/pace.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

class QSocketNotifier;

namespace trevalo {

class MainWindow;

class RateProbe final : public QObject {
  Q_OBJECT
public:
  static bool Wanted();
  explicit RateProbe(MainWindow& window);
  ~RateProbe() override;

private:
  void Report();
  void ReadInput();

  MainWindow& window_;
  RateMeter ticks_, paints_;
  double lastPaint_ = -1;
  int doubles_ = 0;
  QTimer report_;
  QSocketNotifier* input_ = nullptr;
  QByteArray pending_;
};

} // namespace trevalo
