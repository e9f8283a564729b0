// How long the changes of state last in the classroom activities, on the model's own clock:
// the ticks a transition takes times the timer's period at the time (never shorter than a
// desktop timer's tick). The documents quote these figures; run this after a change to the
// steps or to the thermometer's intervals and compare.
// Usage: trevalo-lesson-durations
#include "simulation/engine/headless.h"
#include "simulation/engine/pace.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

using trevalo::HeadlessSimulation;
using trevalo::Simulation;
using trevalo::State;

double PeriodMs(const Simulation& s) {
  return std::max<double>(s.controls().tmrRellotge.Interval, trevalo::kTimerFloorMs);
}

// Ticks while the state is `state`; the seconds they take.
double SecondsWhile(Simulation& s, State state) {
  double ms = 0;
  for (int ticks = 0; s.StateLetter == state && ticks < 200000; ++ticks) {
    ms += PeriodMs(s);
    s.tmrRellotge_Timer();
  }
  return ms / 1000;
}

void Tick(Simulation& s, int n) {
  for (int i = 0; i < n; ++i)
    s.tmrRellotge_Timer();
}

// From the present value to `to`, one step of `step` at a time, a few ticks between steps
// as a pupil's clicks or held key leave.
void StepTo(Simulation& s, int to, int step) {
  while (s.controls().VScrollTemp.Enabled && s.controls().VScrollTemp.Value != to) {
    const int v = s.controls().VScrollTemp.Value;
    const int next = v > to ? std::max(to, v - step) : std::min(to, v + step);
    s.UserSetsTemperature(static_cast<std::int16_t>(next));
    Tick(s, 3);
  }
}

struct Case {
  const char* name;
  int particles;
  std::function<void(Simulation&)> tool; // diameter tools, before heating
  std::function<double(Simulation&)> run;
};

double MeltByKeys(Simulation& s) {
  StepTo(s, 201, 1);
  s.UserSetsTemperature(200);
  return SecondsWhile(s, State::Melting);
}
double MeltByTrackClicks(Simulation& s) {
  StepTo(s, 200, 10);
  return SecondsWhile(s, State::Melting);
}
double MeltDraggedFrom300(Simulation& s) {
  s.UserSetsTemperature(150);
  return SecondsWhile(s, State::Melting);
}
// Melted, boiled at 100, then cooled back by one key press to 101.
double CondenseByKey(Simulation& s) {
  MeltByKeys(s);
  StepTo(s, 100, 1);
  Tick(s, 200);
  s.UserSetsTemperature(101);
  return SecondsWhile(s, State::Condensing);
}
// The hottest gas, dragged down into the liquid range.
double CondenseFromHottest(Simulation& s) {
  MeltByKeys(s);
  StepTo(s, 100, 1);
  s.UserSetsTemperature(1);
  Tick(s, 200);
  s.UserSetsTemperature(150);
  return SecondsWhile(s, State::Condensing);
}
// The worksheet's path: boiled at 100, one key to 99, one track click down to 109.
double CondenseFrom99ByTrackClick(Simulation& s) {
  MeltByKeys(s);
  StepTo(s, 99, 1);
  Tick(s, 200);
  s.UserSetsTemperature(109);
  return SecondsWhile(s, State::Condensing);
}
// Boiled at 100: the seconds until `share` of the particles are above the well's mouth.
// (A gas goes on visiting the well, so it never empties for good.)
double LeaveWellAtBoiling(Simulation& s, double share) {
  MeltByKeys(s);
  StepTo(s, 101, 1);
  Tick(s, 100);
  s.UserSetsTemperature(100);
  const float mouth = s.WellEntryY();
  double ms = 0;
  for (int ticks = 0; ticks < 100000; ++ticks) {
    int out = 0;
    for (int i = 0; i < s.ParticleCount; ++i)
      out += s.particles().PosY[i] < mouth;
    if (out >= share * s.ParticleCount) break;
    ms += PeriodMs(s);
    s.tmrRellotge_Timer();
  }
  return ms / 1000;
}

} // namespace

int main() {
  const auto none = [](Simulation&) {};
  const auto wide = [](Simulation& s) { s.EinesDiam2_Click(); };
  const auto narrow = [](Simulation& s) { s.EinesDiam05_Click(); };
  const auto half = [](Simulation& s) { return LeaveWellAtBoiling(s, 0.5); };
  const auto most = [](Simulation& s) { return LeaveWellAtBoiling(s, 0.75); };
  const Case cases[] = {
      {"melting, 300 -> 201 by keys, then 200", 343, none, MeltByKeys},
      {"melting, track clicks of 10 from 300", 343, none, MeltByTrackClicks},
      {"melting, dragged from 300 to 150", 343, none, MeltDraggedFrom300},
      {"melting, by keys", 64, none, MeltByKeys},
      {"melting, by keys, diameter 2:1", 343, wide, MeltByKeys},
      {"melting, by keys, diameter 1:2", 343, narrow, MeltByKeys},
      {"condensing, 100 -> 101", 343, none, CondenseByKey},
      {"condensing, 99 -> 109 (track click)", 343, none, CondenseFrom99ByTrackClick},
      {"condensing, 1 -> 150 (dragged)", 343, none, CondenseFromHottest},
      {"condensing, 100 -> 101", 64, none, CondenseByKey},
      {"condensing, 100 -> 101, diameter 2:1", 343, wide, CondenseByKey},
      {"condensing, 100 -> 101, diameter 1:2", 343, narrow, CondenseByKey},
      {"boiling at 100: half out of the well", 343, none, half},
      {"boiling at 100: 3/4 out of the well", 343, none, most},
      {"boiling at 100: half out of the well", 64, none, half},
  };
  for (const auto& c : cases) {
    for (std::uint64_t seed : {12345u, 777u, 2024u}) {
      auto world = std::make_unique<HeadlessSimulation>(
          trevalo::StartUp{1, false, static_cast<std::int16_t>(c.particles)}, seed, 36000.0);
      Simulation& s = world->sim;
      c.tool(s);
      const double seconds = c.run(s);
      std::printf("%-42s %3d particles  seed %5llu  %6.1f s  (count %d)\n", c.name, c.particles,
                  static_cast<unsigned long long>(seed), seconds, int(s.ParticleCount));
    }
  }
  return 0;
}
