/*
 * Turns the system clock into seconds since local midnight, through one shared instance.
 */
#include "common/clock.h"
#include "common/platform.h"

#include <chrono>
#include <ctime>

namespace quirell {

double SystemClock::SecondsSinceMidnight() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  const std::tm local = LocalTime(t);
  // Taken from the same reading as the seconds: 10:00:00.250 gives 36000.25.
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + ms / 1000.0;
}

Clock& DefaultClock() {
  static SystemClock clock;
  return clock;
}

} // namespace quirell
