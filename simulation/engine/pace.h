#pragma once
// When the animation timer fires and how often things happen, in milliseconds on a steady
// clock that the caller reads (so tests script it). No Qt.
#include <cstdint>

namespace trevalo {

// The usual tick of a desktop timer (64 a second): the animation's intervals were chosen
// for it, so a shorter interval than this never runs faster.
inline constexpr double kTimerFloorMs = 15.625;

// The deadlines of the animation timer: one tick every max(interval, floor), each due a
// whole period after the one before. A late tick brings the next one closer, so the rate
// does not drift; one more than a period late starts a new cadence from now, so lost ticks
// never come in a burst.
class TickSchedule {
public:
  // The first tick is due one period from now.
  void Start(double nowMs, int intervalMs);
  // A new interval takes effect from the last tick (or the start), not from now.
  void SetInterval(double nowMs, int intervalMs);
  // The platform timer fired at nowMs: true when a tick is due, which is then taken.
  // At most one tick per call.
  bool Fire(double nowMs);
  // Whole milliseconds to arm the platform timer for, rounded up: it fires at or after
  // the deadline, never before.
  int DelayMs(double nowMs) const;

  double PeriodMs() const { return period_; }
  double DeadlineMs() const { return deadline_; }

private:
  static double PeriodOf(int intervalMs);

  double period_ = kTimerFloorMs;
  double last_ = 0;     // the last tick's deadline, or the start
  double deadline_ = 0; // the next tick's
};

// Events a second over a window: the span runs from the last event of the window before
// to the last event of this one, so a steady rate reads exactly whatever the window's phase.
class RateMeter {
public:
  void Record(double nowMs);
  // The rate since the last call (0 without two events to measure between); starts anew.
  double TakeRate();

private:
  bool anchored_ = false;
  double anchor_ = 0, last_ = 0;
  int count_ = 0;
};

// The shortest gap allowed between two paints: one display frame.
double FramePeriodMs(double refreshRateHz);

} // namespace trevalo
