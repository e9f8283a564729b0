#pragma once
// With TREVALO_RATES set, for the end-to-end checks: once a second, the achieved tick
// and paint rates on standard error (and the paints that came closer than a display
// frame), and where the window's parts are on the screen whenever that changed, so that
// the checks read positions instead of working them out; and a line "value N" on
// standard input moves the temperature bar to N as the release of its thumb would, and
// "choose ID" chooses the menu entry of that id (for checks that only need its state).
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
  void Choose(const QByteArray& id);
  // "geometry: " and name WxH+X+Y pairs in screen pixels: Caja, the well (its front and
  // back faces), the bar and its thumb, the captions, the explanation and its last line,
  // the help window while it is open.
  QByteArray Geometry() const;
  // Where a text does not fit, the main window's and the help window's.
  QByteArray TextFit() const;

  MainWindow& window_;
  RateMeter ticks_, paints_;
  double lastPaint_ = -1;
  int doubles_ = 0;
  QTimer report_;
  QSocketNotifier* input_ = nullptr;
  QByteArray pending_;
  QByteArray lastGeometry_;
  QByteArray lastTextFit_;
};

} // namespace trevalo
