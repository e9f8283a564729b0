// One tick of each motion step, on a configuration reached from start-up the way a user
// reaches it, for each cube size. The hottest gas ticks every millisecond, so a tick has
// to stay far below that. Then one paint of Caja, the real view, into an offscreen image.
#include "simulation/engine/headless.h"
#include "simulation/window/caja_view.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace {

using trevalo::HeadlessSimulation;
using trevalo::Simulation;
using trevalo::State;

// Ticks while the state stays `state`, at most `limit` times; the ticks run.
int TickWhile(Simulation& s, State state, int limit) {
  int ticks = 0;
  while (s.StateLetter == state && ticks < limit) {
    s.tmrRellotge_Timer();
    ++ticks;
  }
  return ticks;
}

// From start-up: heat the solid on the floor into the liquid range and let it melt.
void MeltIntoTheWell(Simulation& s) {
  s.UserSetsTemperature(150);
  TickWhile(s, State::Melting, 100000);
}

// The world a case runs in, with the configuration its ticks start from. A transition
// (melting, condensing) runs out, so its ticks are taken from the middle of one, over and
// over; a settled state goes on ticking as it is.
struct Scene {
  // Ten in the morning, a fixed seed: every run times the same configurations.
  explicit Scene(int particles)
      : world(std::make_unique<HeadlessSimulation>(
            trevalo::StartUp{1, false, static_cast<std::int16_t>(particles)}, 12345, 36000.0)) {}
  Simulation& sim() { return world->sim; }

  // Keeps the present configuration as the start of a run of `ticks` ticks.
  void Keep(int ticks) {
    start = sim();
    window = ticks;
  }

  std::unique_ptr<HeadlessSimulation> world;
  Simulation start = world->sim;
  int window = 0; // 0: never restart
};

// Takes the middle half of a transition: runs a copy of it to the end to learn its length.
void KeepMiddleOfTransition(Scene& scene, State state) {
  Simulation probe = scene.sim();
  const int length = TickWhile(probe, state, 100000);
  TickWhile(scene.sim(), state, length / 4);
  scene.Keep(length / 2 > 0 ? length / 2 : 1);
}

Scene SolidScene(int n) {
  Scene scene(n);
  scene.sim().UserSetsTemperature(250); // room to vibrate
  return scene;
}

Scene MeltingScene(int n) {
  Scene scene(n);
  scene.sim().UserSetsTemperature(150);
  KeepMiddleOfTransition(scene, State::Melting);
  return scene;
}

Scene LiquidScene(int n) {
  Scene scene(n);
  MeltIntoTheWell(scene.sim());
  scene.sim().UserSetsTemperature(150);
  TickWhile(scene.sim(), State::Liquid, 300);
  return scene;
}

Scene GasScene(int n) {
  Scene scene(n);
  MeltIntoTheWell(scene.sim());
  scene.sim().UserSetsTemperature(1);       // the hottest gas, every millisecond
  TickWhile(scene.sim(), State::Gas, 1500); // long enough to fill the vessel
  return scene;
}

Scene CondensingScene(int n) {
  Scene scene(n);
  MeltIntoTheWell(scene.sim());
  scene.sim().UserSetsTemperature(1);
  TickWhile(scene.sim(), State::Gas, 1500);
  scene.sim().UserSetsTemperature(150);
  KeepMiddleOfTransition(scene, State::Condensing);
  return scene;
}

// Each scene is reached once per run and kept, as benchmark calls a case several times.
const Scene& CachedScene(Scene (*make)(int), int particles) {
  static std::map<std::pair<Scene (*)(int), int>, Scene> scenes;
  auto found = scenes.find({make, particles});
  if (found == scenes.end())
    found = scenes.emplace(std::pair{make, particles}, make(particles)).first;
  return found->second;
}

// Times one call of `step` per iteration on a copy of the scene; a transition restarts
// from its kept start, off the clock, when its run is over.
template <typename Step> void TimeTicks(benchmark::State& state, Scene (*make)(int), Step step) {
  const Scene& scene = CachedScene(make, static_cast<int>(state.range(0)));
  auto s = std::make_unique<Simulation>(scene.world->sim);
  int ticks = 0;
  for (auto _ : state) {
    if (scene.window != 0 && ticks == scene.window) {
      *s = scene.start;
      ticks = 0;
    }
    const auto begin = std::chrono::steady_clock::now();
    step(*s);
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    ++ticks;
  }
}

void BM_StepSolid(benchmark::State& state) {
  TimeTicks(state, SolidScene, [](Simulation& s) { s.StepSolid(); });
}
void BM_StepMelting(benchmark::State& state) {
  TimeTicks(state, MeltingScene, [](Simulation& s) { s.StepMelting(); });
}
void BM_StepLiquid(benchmark::State& state) {
  TimeTicks(state, LiquidScene, [](Simulation& s) { s.StepLiquid(); });
}
void BM_StepGas(benchmark::State& state) {
  TimeTicks(state, GasScene, [](Simulation& s) { s.StepGas(); });
}
void BM_StepCondensing(benchmark::State& state) {
  TimeTicks(state, CondensingScene, [](Simulation& s) { s.StepCondensing(); });
}

#define TREVALO_TICK_BENCHMARK(name)                                                               \
  BENCHMARK(name)->Arg(64)->Arg(216)->Arg(343)->UseManualTime()->Unit(benchmark::kMicrosecond)

TREVALO_TICK_BENCHMARK(BM_StepSolid);
TREVALO_TICK_BENCHMARK(BM_StepMelting);
TREVALO_TICK_BENCHMARK(BM_StepLiquid);
TREVALO_TICK_BENCHMARK(BM_StepGas);
TREVALO_TICK_BENCHMARK(BM_StepCondensing);

// Caja painted into an image of the screen's format; the model ticks between paints,
// off the clock. A frame is what the window paints after a tick: the view notes what
// moved and paints that into the picture kept from the frame before. A full paint is
// what an exposed window costs. The gas spreads over the whole vessel; the solid
// trembles in a corner of it.
template <bool full> void PaintCaja(benchmark::State& state, Scene (*make)(int)) {
  const Scene& scene = CachedScene(make, static_cast<int>(state.range(0)));
  auto sim = std::make_unique<Simulation>(scene.world->sim);
  trevalo::RasterCanvas canvas = scene.world->canvas;
  trevalo::CajaView view(sim->particles(), sim->controls().Caja.BackColour, canvas, 15.0, nullptr);
  view.resize(canvas.WidthPixels(), canvas.HeightPixels());
  QImage target(view.size(), QImage::Format_RGB32);
  view.render(&target);
  for (auto _ : state) {
    sim->tmrRellotge_Timer();
    const auto begin = std::chrono::steady_clock::now();
    if (full) {
      view.render(&target);
    } else {
      view.RequestPaint();
      const QRegion dirty = view.DirtyRegion();
      view.render(&target, dirty.boundingRect().topLeft(), dirty);
    }
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
  }
}
void BM_PaintFrame(benchmark::State& state) { PaintCaja<false>(state, GasScene); }
void BM_PaintFrameSolid(benchmark::State& state) { PaintCaja<false>(state, SolidScene); }
void BM_PaintFull(benchmark::State& state) { PaintCaja<true>(state, GasScene); }
TREVALO_TICK_BENCHMARK(BM_PaintFrame);
TREVALO_TICK_BENCHMARK(BM_PaintFrameSolid);
TREVALO_TICK_BENCHMARK(BM_PaintFull);

} // namespace

int main(int argc, char** argv) {
  // The paint cases need a widget, never a screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
