/*
 * Turns the clock readings its callers pass in into tick deadlines, timer delays and event rates;
 * Start has to run before Fire or DelayMs, since it sets the first deadline.
 */
#include "simulation/engine/pace.h"

#include <algorithm>
#include <cmath>

namespace trevalo {

double TickSchedule::PeriodOf(int intervalMs) {
  return std::max(double(intervalMs), kTimerFloorMs);
}

void TickSchedule::Start(double nowMs, int intervalMs) {
  period_ = PeriodOf(intervalMs);
  last_ = nowMs;
  deadline_ = nowMs + period_;
}

void TickSchedule::SetInterval(double nowMs, int intervalMs) {
  const double period = PeriodOf(intervalMs);
  if (period == period_) return;
  period_ = period;
  // Clamped to now, so that shortening the interval does not count as lateness.
  deadline_ = std::max(last_ + period_, nowMs);
}

bool TickSchedule::Fire(double nowMs) {
  if (nowMs < deadline_) return false;
  last_ = deadline_;
  deadline_ += period_;
  // With a period of 20 and a deadline of 40, a tick taken at 65 would leave 60, already past, so
  // the next is due at 85.
  if (deadline_ < nowMs) {
    last_ = nowMs;
    deadline_ = nowMs + period_;
  }
  return true;
}

int TickSchedule::DelayMs(double nowMs) const {
  return std::max(0, int(std::ceil(deadline_ - nowMs)));
}

void RateMeter::Record(double nowMs) {
  if (!anchored_) {
    anchored_ = true;
    anchor_ = last_ = nowMs;
    return;
  }
  last_ = nowMs;
  ++count_;
}

double RateMeter::TakeRate() {
  const double rate = count_ > 0 && last_ > anchor_ ? count_ * 1000.0 / (last_ - anchor_) : 0.0;
  // A window without events leaves no anchor: a pause must not read as a slow rate.
  anchored_ = count_ > 0;
  anchor_ = last_;
  count_ = 0;
  return rate;
}

double FramePeriodMs(double refreshRateHz) {
  return 1000.0 / (refreshRateHz > 0 ? refreshRateHz : 60.0);
}

} // namespace trevalo
