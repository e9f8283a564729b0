#pragma once
// The one writer of Trevalo's model: it owns the Simulation and changes it only through
// the handlers that the user's actions and the timer reach. A view holds one, reads the
// model through model(), which is const, and forwards its events to these commands alone.
#include "simulation/engine/menu_table.h"
#include "simulation/engine/simulation.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace trevalo {

namespace testing {
class TestSimulation;
}

class ModelOwner {
public:
  ModelOwner(Platform platform, std::uint64_t randomSeed) : sim_(std::move(platform), randomSeed) {}

  const Simulation& model() const { return sim_; }

  // The main window's load, once its view is built.
  void Load(const StartUp& startUp) { sim_.Load(startUp); }

  // The user moves the scroll bar (arrows, track, thumb release).
  void UserSetsTemperature(std::int16_t value) { sim_.UserSetsTemperature(value); }
  // A press on Caja, in twips from its top left.
  void Press(float x, float y) { sim_.Caja_MouseDown(x, y); }
  // A touch on Caja: the particle nearest the finger within radius twips.
  void Touch(float x, float y, float radius) { sim_.Caja_TouchDown(x, y, radius); }
  // The marking keys: marks or unmarks particle k.
  void Mark(int k) { sim_.Caja_KeyMark(k); }
  // A menu entry chosen: see trevalo::Activate.
  const MenuItem* Activate(std::string_view id) { return trevalo::Activate(sim_, id); }
  // One tick of the animation timer.
  void Tick() { sim_.tmrRellotge_Timer(); }

private:
  // Window tests set up their states through the engine tests' seam alone.
  friend class testing::TestSimulation;
  Simulation sim_;
};

} // namespace trevalo
