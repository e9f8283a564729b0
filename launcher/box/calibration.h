#pragma once
// The calibration of Optim_Boles: how many particles the machine moves at the pace of
// a 50 ms timer. Spans of ten ticks with a fixed count; each span within the budget
// adds ten particles, up to 400; the first span over it, or the span at 400, ends the
// calibration with the count file.
#include "launcher/box/launcher_controls.h"
#include "launcher/box/particle_box.h"

#include <cstdint>
#include <functional>
#include <string>

namespace launcher {

class Calibration {
public:
  // countFilePath: where the count file goes; empty when there is nowhere to put it.
  Calibration(RandomSource& random, quirell::Clock& clock, std::string countFilePath);

  ParticleBox Box;
  float TickBudget = 0;         // seconds per tick
  std::int16_t TickCounter = 0; // ticks since Box.StartTime
  std::int16_t ChosenCount = 0;

  Frame Caja;
  Label lblOptim, lblPunts;
  Timer tmrRelloOptim{50, false};
  bool Visible = true;
  bool CountFileWritten = false;
  // Said to the user when the count file could not be written; empty otherwise.
  std::string CountFileProblem;

  // Width of a label as sized to its caption, in twips (the view measures it).
  std::function<float(const Label&)> WidthOf;
  // Shows the menu window; its load runs during the call.
  std::function<void()> ShowMenuWindow;

  void Load();
  void tmrRelloOptim_Timer();

private:
  void Finish();

  quirell::Clock& clock_;
  std::string countFilePath_;
};

} // namespace launcher
