#pragma once
// The clock as both programs read it: seconds since local midnight.

namespace quirell {

class Clock {
public:
  virtual ~Clock() = default;
  virtual double SecondsSinceMidnight() = 0;
};

// Local wall-clock time with millisecond resolution.
class SystemClock final : public Clock {
public:
  double SecondsSinceMidnight() override;
};

// A clock that reads what it was last set to: for runs that replay or measure ticks
// without waiting for real time.
class ManualClock final : public Clock {
public:
  explicit ManualClock(double start = 0) : now(start) {}
  double now;
  double SecondsSinceMidnight() override { return now; }
};

// The process-wide system clock.
Clock& DefaultClock();

} // namespace quirell
