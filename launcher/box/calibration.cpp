#include "launcher/box/calibration.h"

#include "common/count_file.h"
#include "launcher/box/texts.h"

namespace launcher {

Calibration::Calibration(RandomSource& random, quirell::Clock& clock, std::string countFilePath)
    : Box(CalibrationParameters(), random, clock), clock_(clock),
      countFilePath_(std::move(countFilePath)) {}

void Calibration::Load() {
  TickBudget = quirell::ToSingle(quirell::NumericValue("0.07"));
  Box.Params = CalibrationParameters();
  Caja = Frame{360, 768, 8000, 8000, true};
  tmrRelloOptim.Interval = 50;
  tmrRelloOptim.Enabled = true;

  Box.ParticleCount = Box.Params.FirstCount;
  Box.CircleCount = kCircleCount;
  Box.PopulateBox();

  Box.StartTime = quirell::ToSingle(clock_.SecondsSinceMidnight());
  TickCounter = 0;

  lblOptim.Left = 2000;
  lblOptim.Top = 400;
  lblOptim.Caption = texts::kOptimising;
  lblPunts.Left = lblOptim.Left + (WidthOf ? WidthOf(lblOptim) : 0.0f);
  lblPunts.Top = lblOptim.Top - 20;
  lblPunts.Caption = std::string(1, texts::kMark);
}

void Calibration::tmrRelloOptim_Timer() {
  if (TickCounter == 10) {
    const float now = quirell::ToSingle(clock_.SecondsSinceMidnight());
    // Negative across midnight, which counts as within the budget.
    const float elapsed = now - Box.StartTime;
    const float budget = TickBudget * 10;
    if (budget >= elapsed && Box.ParticleCount <= 390) {
      lblPunts.Caption += texts::kMark;
      Box.ParticleCount += 10;
      // Laid out before the span starts, so the layout is not timed.
      Box.PopulateBox();
      Box.StartTime = quirell::ToSingle(clock_.SecondsSinceMidnight());
      TickCounter = 0;
    } else {
      Finish();
    }
  }
  Box.StepBox();
  ++TickCounter;
}

void Calibration::Finish() {
  ChosenCount = Box.ParticleCount;
  // A file that cannot be written leaves the simulation at its smallest budget; the
  // menu opens all the same.
  CountFileWritten = quirell::WriteCountFile(countFilePath_, TickBudget, ChosenCount);
  if (!CountFileWritten) {
    // What Trevalo will read instead: the default, or an old count that could not be removed.
    const std::int16_t used = quirell::ReadDefaultParticleCount(countFilePath_);
    CountFileProblem = texts::kCountNotKept;
    const auto put = [&](const char* mark, const std::string& value) {
      CountFileProblem.replace(CountFileProblem.find(mark), 2, value);
    };
    put("%1", std::to_string(ChosenCount));
    put("%2", countFilePath_.empty() ? texts::kNoPrivateFolder : countFilePath_);
    put("%3", std::to_string(used));
  }
  tmrRelloOptim.Enabled = false;
  if (ShowMenuWindow) ShowMenuWindow();
  Visible = false;
}

} // namespace launcher
