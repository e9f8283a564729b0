#pragma once
// A clock the test sets by hand and a generator that replays a script.
#include "common/clock.h"
#include "launcher/box/particle_box.h"

#include <cstddef>
#include <vector>

namespace launcher::testing {

using quirell::ManualClock;

class ScriptedRandom final : public RandomSource {
public:
  explicit ScriptedRandom(std::vector<float> script, float afterwards = 0.5f)
      : script_(std::move(script)), afterwards_(afterwards) {}
  float Next() override {
    ++draws;
    return next_ < script_.size() ? script_[next_++] : afterwards_;
  }
  void SeedFromClock(double) override {}
  int draws = 0;

private:
  std::vector<float> script_;
  std::size_t next_ = 0;
  float afterwards_;
};

} // namespace launcher::testing
