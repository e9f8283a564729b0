#pragma once
// Trevalo's animation timer: the interval the model sets, but never faster than the
// floor of TickSchedule, on deadlines of a steady clock.
#include "simulation/engine/pace.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

namespace trevalo {

class AnimationTimer final : public QObject {
  Q_OBJECT
public:
  explicit AnimationTimer(QObject* parent = nullptr);

  int interval() const { return interval_; }               // as the model set it
  double PeriodMs() const { return schedule_.PeriodMs(); } // as it ticks, with the floor
  void setInterval(int intervalMs);
  bool isActive() const { return active_; }
  void start();
  void stop();

  // Called after each tick with the steady clock's reading in milliseconds.
  void setTickObserver(std::function<void(double)> observer) { observer_ = std::move(observer); }
  double NowMs() const { return clock_.nsecsElapsed() / 1e6; }

signals:
  void timeout();

private:
  void Wake();
  void Arm();

  QTimer wake_;
  QElapsedTimer clock_;
  TickSchedule schedule_;
  int interval_ = 0;
  bool active_ = false;
  std::function<void(double)> observer_;
};

} // namespace trevalo
