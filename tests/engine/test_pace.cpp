// The animation timer's deadlines and the rate meter, on a scripted clock.
#include "simulation/engine/pace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace trevalo {
namespace {

// Runs a platform timer that wakes `lateMs()` after the delay it was armed for; returns
// the times of the ticks taken within `spanMs`.
template <typename Late> std::vector<double> RunTimer(int intervalMs, double spanMs, Late lateMs) {
  TickSchedule schedule;
  double now = 0;
  schedule.Start(now, intervalMs);
  std::vector<double> ticks;
  while (true) {
    now += schedule.DelayMs(now) + lateMs();
    if (now > spanMs) break;
    if (schedule.Fire(now)) ticks.push_back(now);
  }
  return ticks;
}

TEST(TickSchedule, KeepsTheNominalRateAboveTheFloorAndTheFloorBelowIt) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> jitter(0.0, 2.0);
  for (int interval : {1, 5, 15, 16, 20, 50, 60, 110}) {
    const double expected = std::min(1000.0 / interval, 1000.0 / kTimerFloorMs);
    for (bool jittery : {false, true}) {
      const auto ticks = RunTimer(interval, 10000, [&] { return jittery ? jitter(random) : 0.0; });
      ASSERT_GT(ticks.size(), 2u);
      const double rate = (ticks.size() - 1) * 1000.0 / (ticks.back() - ticks.front());
      EXPECT_NEAR(rate, expected, expected * 0.01) << interval << " ms, jitter " << jittery;
    }
  }
}

TEST(TickSchedule, ALateTickBringsTheNextCloserWithoutABurst) {
  TickSchedule schedule;
  schedule.Start(0, 50);
  EXPECT_EQ(schedule.DelayMs(0), 50);
  EXPECT_FALSE(schedule.Fire(49.5)); // an early wake-up takes nothing
  EXPECT_TRUE(schedule.Fire(70));    // 20 ms late
  EXPECT_EQ(schedule.DelayMs(70), 30);
  EXPECT_FALSE(schedule.Fire(70)); // one tick per wake-up
  // More than a period late (the event loop was blocked): a new cadence from now.
  EXPECT_TRUE(schedule.Fire(260));
  EXPECT_EQ(schedule.DelayMs(260), 50);
}

TEST(TickSchedule, TheFloorIsOneSixtyFourthOfASecond) {
  TickSchedule schedule;
  schedule.Start(0, 1);
  EXPECT_EQ(schedule.PeriodMs(), 15.625);
  EXPECT_EQ(schedule.DelayMs(0), 16); // rounded up, never early
  EXPECT_FALSE(schedule.Fire(15));
  EXPECT_TRUE(schedule.Fire(16));
  EXPECT_EQ(schedule.DeadlineMs(), 31.25);
}

TEST(TickSchedule, ANewIntervalCountsFromTheLastTick) {
  TickSchedule schedule;
  schedule.Start(0, 100);
  ASSERT_TRUE(schedule.Fire(100));
  schedule.SetInterval(130, 60); // due at 160, not 190
  EXPECT_EQ(schedule.DeadlineMs(), 160);
  schedule.SetInterval(130, 20); // already overdue: at once
  EXPECT_EQ(schedule.DelayMs(130), 0);
  schedule.SetInterval(130, 20); // the same interval changes nothing
  EXPECT_EQ(schedule.DeadlineMs(), 130);
  schedule.SetInterval(130, 3);
  EXPECT_EQ(schedule.DeadlineMs(), 130); // 115.625 from the last tick: overdue
  schedule.SetInterval(131, 10);         // both below the floor: the same period
  EXPECT_EQ(schedule.PeriodMs(), kTimerFloorMs);
  EXPECT_EQ(schedule.DeadlineMs(), 130);
}

TEST(RateMeter, ReadsASteadyRateWhateverTheWindowsPhase) {
  RateMeter meter;
  double t = 3.7;
  for (int window = 0; window < 5; ++window) {
    while (t < 1000.0 * (window + 1)) {
      meter.Record(t);
      t += 50;
    }
    const double rate = meter.TakeRate();
    if (window > 0) {
      EXPECT_DOUBLE_EQ(rate, 20.0) << window;
    }
  }
}

TEST(RateMeter, AWindowWithoutEventsReadsZeroAndNoSlowRateAfterIt) {
  RateMeter meter;
  EXPECT_EQ(meter.TakeRate(), 0);
  meter.Record(0);
  meter.Record(10);
  EXPECT_DOUBLE_EQ(meter.TakeRate(), 100);
  EXPECT_EQ(meter.TakeRate(), 0); // paused
  meter.Record(5000);
  meter.Record(5020);
  EXPECT_DOUBLE_EQ(meter.TakeRate(), 50);
}

} // namespace
} // namespace trevalo
