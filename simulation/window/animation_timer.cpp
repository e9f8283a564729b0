/*
 * Builds a repeating tick from a single-shot timer: each wake asks the schedule whether a tick is
 * due, emits it if so, and arms the next wake from the time then left.
 */
#include "simulation/window/animation_timer.h"

namespace trevalo {

AnimationTimer::AnimationTimer(QObject* parent) : QObject(parent) {
  wake_.setSingleShot(true);
  wake_.setTimerType(Qt::PreciseTimer);
  connect(&wake_, &QTimer::timeout, this, &AnimationTimer::Wake);
  clock_.start();
}

void AnimationTimer::setInterval(int intervalMs) {
  interval_ = intervalMs;
  // While stopped, the interval is only stored; start() passes it to the schedule.
  if (!active_) return;
  schedule_.SetInterval(NowMs(), intervalMs);
  Arm();
}

void AnimationTimer::start() {
  active_ = true;
  schedule_.Start(NowMs(), interval_);
  Arm();
}

void AnimationTimer::stop() {
  active_ = false;
  wake_.stop();
}

void AnimationTimer::Arm() { wake_.start(schedule_.DelayMs(NowMs())); }

void AnimationTimer::Wake() {
  if (!active_) return;
  // A wake the schedule turns down emits nothing and is simply armed again.
  if (schedule_.Fire(NowMs())) {
    emit timeout();
    if (observer_) observer_(NowMs());
  }
  // The tick may have stopped the timer or changed its interval.
  if (active_) Arm();
}

} // namespace trevalo
