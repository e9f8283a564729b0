// A pupil who clicks everything: seeded random events that a user could send, in any
// order and often several within one tick, with the invariants checked after every tick,
// at every particle count and screen scale.
//
// QUIRELL_PUPIL_EVENTS=n sends n user events to each count and scale, with the ticks
// between them, instead of the bounded default; QUIRELL_PUPIL_SEED=s replays the one run
// with seed s, as a failure prints it. The report gives the events and the ticks, and the
// longest time a particle spent outside the glass, by case.
#include "tests/engine/containment.h"
#include "tests/engine/fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace trevalo {
namespace {

using testing::LoadedSimulation;
using testing::TestSimulation;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif
// User events per count and scale, each followed by the ticks the pupil lets run (about
// twenty on average). Enough for a gas at 2:1 to meet a particle beside the well's shaft.
// Every tick costs about twelve times as much under the sanitizers, which look for
// faults of another kind: one seed there.
constexpr long kBoundedEvents = kSanitized ? 300 : 1500;
constexpr long kEventsPerSeed = 300;
// Far above the longest melt and condensation seen, so that one that never ends fails.
constexpr int kChangeOfStateTickLimit = 3000;

// ---- The events ----

using Handler = void (Simulation::*)();
using Entry = MenuEntry ControlsModel::*;

// A menu entry with the menus it sits in: it can be clicked when all are enabled.
struct MenuItem {
  const char* name;
  Handler click;
  Entry entry;
  std::vector<Entry> menus;
};

const std::vector<MenuItem>& Tools() {
  static const std::vector<MenuItem> items = {
      {"Augmentar",
       &Simulation::EinesNombrePAug_Click,
       &ControlsModel::EinesNombrePAug,
       {&ControlsModel::mnuEines, &ControlsModel::EinesNombreP}},
      {"Disminuir",
       &Simulation::EinesNombrePDis_Click,
       &ControlsModel::EinesNombrePDis,
       {&ControlsModel::mnuEines, &ControlsModel::EinesNombreP}},
      {"Predeterminat",
       &Simulation::EinesNombrePPre_Click,
       &ControlsModel::EinesNombrePPre,
       {&ControlsModel::mnuEines, &ControlsModel::EinesNombreP}},
      {"Predeerminat",
       &Simulation::EinesDiamPre_Click,
       &ControlsModel::EinesDiamPre,
       {&ControlsModel::mnuEines, &ControlsModel::EinesDiam}},
      {"1:2",
       &Simulation::EinesDiam05_Click,
       &ControlsModel::EinesDiam05,
       {&ControlsModel::mnuEines, &ControlsModel::EinesDiam}},
      {"1,5:1",
       &Simulation::EinesDiam15_Click,
       &ControlsModel::EinesDiam15,
       {&ControlsModel::mnuEines, &ControlsModel::EinesDiam}},
      {"2:1",
       &Simulation::EinesDiam2_Click,
       &ControlsModel::EinesDiam2,
       {&ControlsModel::mnuEines, &ControlsModel::EinesDiam}},
      {"(+)",
       &Simulation::EinesDiamAfAu_Click,
       &ControlsModel::EinesDiamAfAu,
       {&ControlsModel::mnuEines, &ControlsModel::EinesDiam, &ControlsModel::EinesDiamAf}},
      {"(-)",
       &Simulation::EinesDiamAfDi_Click,
       &ControlsModel::EinesDiamAfDi,
       {&ControlsModel::mnuEines, &ControlsModel::EinesDiam, &ControlsModel::EinesDiamAf}},
  };
  return items;
}

const MenuItem kFreeze{"Congelar",
                       &Simulation::AccionsCongelar_Click,
                       &ControlsModel::AccionsCongelar,
                       {&ControlsModel::mnuAccions}};
const MenuItem kWell{
    "Pou", &Simulation::AccionsPou_Click, &ControlsModel::AccionsPou, {&ControlsModel::mnuAccions}};
const MenuItem kMarking{"Marcar",
                        &Simulation::AccionsMarcar_Click,
                        &ControlsModel::AccionsMarcar,
                        {&ControlsModel::mnuAccions}};

bool Usable(const TestSimulation& s, const MenuItem& item) {
  if (!(s.controls().*item.entry).Enabled) return false;
  for (Entry menu : item.menus)
    if (!(s.controls().*menu).Enabled) return false;
  return true;
}

struct Event {
  enum Kind { Tick, Temperature, Step, Click, Press } kind;
  int value = 0;                  // the scroll value, or the step (+-1, +-10)
  const MenuItem* item = nullptr; // Click
  float x = 0, y = 0;             // Press, in Caja's twips
};

std::string Describe(const Event& e) {
  std::ostringstream out;
  switch (e.kind) {
    case Event::Tick:
      out << "T";
      break;
    case Event::Temperature:
      out << "V" << e.value;
      break;
    case Event::Step:
      out << (e.value > 0 ? "+" : "") << e.value;
      break;
    case Event::Click:
      out << "\"" << e.item->name << "\"";
      break;
    case Event::Press:
      out << "Caja(" << e.x << "," << e.y << ")";
      break;
  }
  return out.str();
}

// The list as a user would write it down, with each stretch of ticks as one entry.
std::string DescribeAll(const std::vector<Event>& events) {
  std::ostringstream out;
  for (std::size_t k = 0; k < events.size();) {
    std::size_t n = 1;
    while (events[k].kind == Event::Tick && k + n < events.size() &&
           events[k + n].kind == Event::Tick)
      ++n;
    out << (k ? " " : "") << Describe(events[k]);
    if (n > 1) out << "x" << n;
    k += n;
  }
  return out.str();
}

// Chooses what the pupil does next: stretches of ticks while the picture runs, and bursts
// of clicks between them, only on what is enabled.
class Pupil {
public:
  explicit Pupil(std::uint64_t seed) : rng_(seed) {}

  Event Next(const TestSimulation& s) {
    if (ticksLeft_ > 0 && s.tmrRellotge.Enabled) {
      --ticksLeft_;
      return {Event::Tick};
    }
    if (burstLeft_ == 0) burstLeft_ = BurstSize();
    --burstLeft_;
    const Event e = Click(s);
    if (burstLeft_ == 0) ticksLeft_ = StretchOfTicks();
    return e;
  }

private:
  int Below(int n) { return int(rng_() % std::uint64_t(n)); }
  // An index drawn with the given weights.
  int Pick(std::initializer_list<int> weights) {
    int total = 0;
    for (int w : weights)
      total += w;
    int r = Below(total), k = 0;
    for (int w : weights) {
      if (r < w) return k;
      r -= w;
      ++k;
    }
    return k - 1;
  }

  int BurstSize() {
    switch (Pick({60, 30, 10})) {
      case 0:
        return 1;
      case 1:
        return 2 + Below(2);
      default:
        return 4 + Below(5);
    }
  }

  int StretchOfTicks() {
    switch (Pick({45, 40, 15})) {
      case 0:
        return 1 + Below(3);
      case 1:
        return 4 + Below(37);
      default:
        return 41 + Below(360);
    }
  }

  std::int16_t Temperature() {
    // The borders of the three ranges, or anywhere.
    static constexpr std::int16_t kBorders[] = {1, 99, 100, 101, 102, 199, 200, 201, 202, 300};
    if (Below(2) == 0) return kBorders[Below(10)];
    return static_cast<std::int16_t>(1 + Below(300));
  }

  Event Click(const TestSimulation& s) {
    // A frozen picture is soon unfrozen again.
    if (!s.tmrRellotge.Enabled && Below(4) == 0) return {Event::Click, 0, &kFreeze};
    for (;;) {
      switch (Pick({20, 8, 8, 8, 5, 4, 12, 35})) {
        case 0:
          if (s.VScrollTemp.Enabled) return {Event::Temperature, Temperature()};
          break;
        case 1:
          if (s.VScrollTemp.Enabled) return {Event::Step, Below(2) ? 1 : -1};
          break;
        case 2:
          if (s.VScrollTemp.Enabled) return {Event::Step, Below(2) ? 10 : -10};
          break;
        case 3:
          return {Event::Click, 0, &kFreeze};
        case 4:
          if (Usable(s, kWell)) return {Event::Click, 0, &kWell};
          break;
        case 5:
          return {Event::Click, 0, &kMarking};
        case 6:
          return Press(s);
        default: {
          const MenuItem& tool = Tools()[std::size_t(Below(int(Tools().size())))];
          if (Usable(s, tool)) return {Event::Click, 0, &tool};
          break;
        }
      }
    }
  }

  // Mostly on a circle, where marking has something to toggle, else anywhere in Caja.
  Event Press(const TestSimulation& s) {
    Event e{Event::Press};
    if (Below(3) != 0) {
      const int k = Below(s.ParticleCount);
      e.x = s.ScreenX[k] + s.ParticleSize[k] / 2;
      e.y = s.ScreenY[k] + s.ParticleSize[k] / 2;
    } else {
      e.x = float(Below(int(s.Caja.Width)));
      e.y = float(Below(int(s.Caja.Height)));
    }
    return e;
  }

  std::mt19937_64 rng_;
  int ticksLeft_ = 0, burstLeft_ = 0;
};

void Send(LoadedSimulation& f, const Event& e) {
  TestSimulation& s = f.sim;
  switch (e.kind) {
    case Event::Tick:
      f.clock.now += s.tmrRellotge.Interval / 1000.0;
      s.tmrRellotge_Timer();
      break;
    case Event::Temperature:
      s.UserSetsTemperature(static_cast<std::int16_t>(e.value));
      break;
    case Event::Step:
      s.UserSetsTemperature(static_cast<std::int16_t>(s.VScrollTemp.Value + e.value));
      break;
    case Event::Click:
      (s.*e.item->click)();
      break;
    case Event::Press:
      s.Caja_MouseDown(e.x, e.y);
      break;
  }
}

// ---- The invariants ----

// The ways a particle has been seen outside the glass, each measured without slack:
// entering the well, or rising below the floor's level, beside the well's shaft; the
// solid, and the pile of a melt, beyond its trembling about the vessel's walls.
enum OutsideCase { kEntering, kRising, kSolid, kOutsideCases };
constexpr const char* kOutsideCaseNames[] = {"entering", "rising", "solid"};

class OutsideTimes {
public:
  void AfterTick(const TestSimulation& s) {
    for (int i = 0; i < s.ParticleCount; ++i) {
      const int c = CaseOf(s, i);
      for (int k = 0; k < kOutsideCases; ++k) {
        ticks_[k][i] = k == c ? ticks_[k][i] + 1 : 0;
        longest[k] = std::max(longest[k], ticks_[k][i]);
      }
    }
  }
  std::array<int, kOutsideCases> longest{};

private:
  static int CaseOf(const TestSimulation& s, int i) {
    const Place tag = s.Cercle[i].Tag;
    if (s.StateLetter == State::Gas && (tag == Place::Entering || tag == Place::Rising)) {
      const float D = s.Diameter;
      const bool beside = s.PosX[i] < s.WellOriginX ||
                          s.PosX[i] > s.WellOriginX + s.WellWidth - D ||
                          s.PosZ[i] < s.WellOriginZ || s.PosZ[i] > s.WellOriginZ + s.WellDepth - D;
      if (beside && s.PosY[i] > s.FloorY) return tag == Place::Entering ? kEntering : kRising;
    }
    const bool pile = s.StateLetter == State::Melting && tag != Place::Entering;
    if (s.StateLetter == State::Solid || pile) {
      const float size = pile ? s.Diameter : s.DrawSize;
      if (testing::OutsideBy(s, i, testing::SolidSlack(s), size) > 0) return kSolid;
    }
    return kOutsideCases;
  }
  std::array<std::array<int, kCircleCount>, kOutsideCases> ticks_{};
};

struct Watch {
  testing::ContainmentWatch containment;
  OutsideTimes outside;
  int meltFor = 0, condenseFor = 0;
  // What the report gives.
  long ticks = 0;
  int longestMelt = 0, longestCondensation = 0;
};

// The solid shows its right column, its three front layers and the top row of each.
bool ShownInSolid(const TestSimulation& s, int i) {
  const int E = s.EdgeCount, k = i % s.PerLayer, layer = i / s.PerLayer;
  return k % E == E - 1 || layer < 3 || k >= s.PerLayer - E;
}

::testing::AssertionResult HoldsAfterTick(const TestSimulation& s, State before, Watch& w) {
  using ::testing::AssertionFailure;
  if (std::string("SLGFC").find(Letter(s.StateLetter)) == std::string::npos)
    return AssertionFailure() << "state letter '" << s.StateLetter << "'";
  const int E = s.EdgeCount;
  if (E < 4 || E > 7 || s.PerLayer != E * E || s.ParticleCount != E * E * E)
    return AssertionFailure() << s.ParticleCount << " particles, " << E << " per edge";

  // Ticks of an animated change of state, counted while it runs.
  w.meltFor = before == State::Melting ? w.meltFor + 1 : 0;
  w.condenseFor = before == State::Condensing ? w.condenseFor + 1 : 0;
  w.longestMelt = std::max(w.longestMelt, w.meltFor);
  w.longestCondensation = std::max(w.longestCondensation, w.condenseFor);
  if (w.meltFor > kChangeOfStateTickLimit || w.condenseFor > kChangeOfStateTickLimit)
    return AssertionFailure() << "melting or condensation still running after "
                              << kChangeOfStateTickLimit << " ticks";

  for (int i = 0; i < kCircleCount; ++i) {
    const Circle& c = s.Cercle[i];
    if (Letter(c.Tag) < '0' || Letter(c.Tag) > '3')
      return AssertionFailure() << "circle " << i << " tag " << c.Tag;
    const bool unmarked = c.FillColour == Rgb{0, 160, 255} && c.BorderColour == Rgb{0, 0, 255};
    const bool marked = c.FillColour == Rgb{255, 0, 0} && c.BorderColour == Rgb{255, 0, 0};
    if (!unmarked && !marked) return AssertionFailure() << "circle " << i << " colours";
    const bool shown = i < s.ParticleCount && (s.StateLetter != State::Solid || ShownInSolid(s, i));
    if (c.Visible != shown)
      return AssertionFailure() << "circle " << i << (shown ? " hidden" : " shown") << " in '"
                                << s.StateLetter << "'";
  }
  for (int i = 0; i < s.ParticleCount; ++i)
    for (float v : {s.PosX[i], s.PosY[i], s.PosZ[i], s.VelX[i], s.VelY[i], s.VelZ[i],
                    s.ParticleSize[i], s.ScreenX[i], s.ScreenY[i]})
      if (!std::isfinite(v)) return AssertionFailure() << "particle " << i << " not finite";
  w.outside.AfterTick(s);
  return w.containment.AfterTick(s);
}

// ---- The runs ----

long FromEnvironment(const char* name, long fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return end && *end == '\0' && value > 0 ? value : fallback;
}

struct Totals {
  long events = 0, ticks = 0;
  int longestMelt = 0, longestCondensation = 0, longestOutside = 0;
  std::array<int, kOutsideCases> longestByCase{};
};

::testing::AssertionResult RunPupil(int edge, float scale, std::uint64_t seed, long events,
                                    Totals& totals) {
  LoadedSimulation f(static_cast<std::int16_t>(edge * edge * edge), scale, seed);
  TestSimulation& s = f.sim;
  Pupil pupil(seed);
  Watch watch;
  std::vector<Event> sent;
  sent.reserve(std::size_t(events) * 32);
  for (long n = 0; n < events;) {
    const Event e = pupil.Next(s);
    sent.push_back(e);
    const State before = s.StateLetter;
    Send(f, e);
    if (e.kind != Event::Tick) {
      ++n;
      continue;
    }
    ++watch.ticks;
    if (auto r = HoldsAfterTick(s, before, watch); !r)
      return r << "\nafter tick " << watch.ticks << ", user event " << n << ", " << edge
               << " per edge at scale " << scale << ", diameter " << s.Diameter << " ("
               << s.DiameterRatio << ":1)\nreplay: QUIRELL_PUPIL_SEED=" << seed
               << " QUIRELL_PUPIL_EVENTS=" << n + 1
               << " with this test's filter\nevents: " << DescribeAll(sent);
  }
  totals.events += events;
  totals.ticks += watch.ticks;
  totals.longestMelt = std::max(totals.longestMelt, watch.longestMelt);
  totals.longestCondensation = std::max(totals.longestCondensation, watch.longestCondensation);
  totals.longestOutside = std::max(totals.longestOutside, watch.containment.longest());
  for (int k = 0; k < kOutsideCases; ++k)
    totals.longestByCase[k] = std::max(totals.longestByCase[k], watch.outside.longest[k]);
  return ::testing::AssertionSuccess();
}

constexpr float kScales[] = {1.0f, 0.78125f, 1.125f};
constexpr const char* kScaleNames[] = {"1", "0_78125", "1_125"};

class RestlessPupil : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(RestlessPupil, KeepsEveryParticleInsideAndEveryChangeOfStateFinite) {
  const auto [edge, scaleIndex] = GetParam();
  const float scale = kScales[scaleIndex];
  Totals totals;
  const long replay = FromEnvironment("QUIRELL_PUPIL_SEED", 0);
  if (replay > 0) {
    ASSERT_TRUE(RunPupil(edge, scale, std::uint64_t(replay),
                         FromEnvironment("QUIRELL_PUPIL_EVENTS", kEventsPerSeed), totals));
  } else {
    // Seeds differ between counts and scales, so no two runs repeat each other's choices.
    const long events = FromEnvironment("QUIRELL_PUPIL_EVENTS", kBoundedEvents);
    const std::uint64_t first = std::uint64_t(edge * 10 + scaleIndex) * 100000;
    for (long done = 0, k = 0; done < events; done += kEventsPerSeed, ++k)
      ASSERT_TRUE(RunPupil(edge, scale, first + std::uint64_t(k),
                           std::min(kEventsPerSeed, events - done), totals));
  }
  std::cout << "pupil: " << edge << " per edge, scale " << scale << ": " << totals.events
            << " user events, " << totals.ticks << " ticks; longest melt " << totals.longestMelt
            << ", condensation " << totals.longestCondensation << ", outside "
            << totals.longestOutside << " ticks; beside the glass:";
  for (int k = 0; k < kOutsideCases; ++k)
    std::cout << " " << kOutsideCaseNames[k] << " " << totals.longestByCase[k];
  std::cout << " ticks\n";
}

INSTANTIATE_TEST_SUITE_P(EveryCountAndScale, RestlessPupil,
                         ::testing::Combine(::testing::Range(4, 8), ::testing::Range(0, 3)),
                         [](const auto& info) {
                           return std::to_string(std::get<0>(info.param)) + "PerEdgeAtScale" +
                                  kScaleNames[std::get<1>(info.param)];
                         });

} // namespace
} // namespace trevalo
