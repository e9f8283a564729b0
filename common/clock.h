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

// The process-wide system clock.
Clock& DefaultClock();

} // namespace quirell
