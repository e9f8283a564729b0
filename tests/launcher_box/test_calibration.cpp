// The calibration: spans of ten ticks against the budget, the marks, the count
// written, and what happens when the file cannot be written.
#include "box_fakes.h"
#include "common/platform.h"
#include "launcher/box/calibration.h"
#include "launcher/box/spoken.h"
#include "launcher/box/texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace launcher {
namespace {

using testing::ManualClock;

// Google Test builds a fresh fixture for each TEST_F, so the folder, the clock and menusShown
// start anew per test. A loop over cases inside one test shares them and has to reset what it
// checks.
class CalibrationTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id in the name keeps test processes running at the same time from deleting each
    // other's folder.
    folder = std::filesystem::temp_directory_path() /
             ("calibration_test_" + std::to_string(quirell::ProcessId()));
    std::filesystem::create_directories(folder);
    path = (folder / "Optim_boles.txt").string();
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // Runs the calibration with the clock at tickTime(k) on tick k (k from 1), until
  // it finishes or gives up after maxTicks.
  int Run(Calibration& c, const std::function<double(int)>& tickTime, int maxTicks = 2000) {
    // Set before Load, so the callback is in place whenever the calibration ends. Load also reads
    // the clock, so a caller whose first span matters sets clock.now beforehand.
    c.ShowMenuWindow = [&] { ++menusShown; };
    c.Load();
    int k = 0;
    // The tick limit turns a calibration that never stops its timer into failed expectations
    // instead of a hang.
    while (c.tmrRelloOptim.Enabled && k < maxTicks) {
      // The clock moves before the handler runs, so tick k sees tickTime(k) as the present time.
      clock.now = tickTime(++k);
      c.tmrRelloOptim_Timer();
    }
    return k;
  }

  std::string FileContent() const {
    // Binary mode keeps the \r\n pairs as written; text mode on Windows would turn them into \n.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::filesystem::path folder;
  std::string path;
  ManualClock clock;
  UniformRandomSource random{3};
  int menusShown = 0;
};

TEST_F(CalibrationTest, LoadLaysOutTheWindowAndTheFirstFiftyParticles) {
  Calibration c(random, clock, path);
  c.WidthOf = [](const Label& l) { return l.Caption == texts::kOptimising ? 3000.0f : 0.0f; };
  clock.now = 100;
  c.Load();
  EXPECT_FLOAT_EQ(c.TickBudget, 0.07f);
  EXPECT_EQ(c.Box.ParticleCount, 50);
  // Cercle counts from 0, so with 50 particles index 49 is the last one shown.
  EXPECT_TRUE(c.Box.Cercle[49].Visible);
  EXPECT_FALSE(c.Box.Cercle[50].Visible);
  // The first span runs from the load, not from the first tick.
  EXPECT_EQ(c.Box.StartTime, 100);
  EXPECT_TRUE(c.tmrRelloOptim.Enabled);
  EXPECT_EQ(c.tmrRelloOptim.Interval, 50);
  EXPECT_EQ(c.Caja.Left, 360);
  EXPECT_EQ(c.Caja.Top, 768);
  EXPECT_EQ(c.Caja.Width, 8000);
  EXPECT_EQ(c.lblOptim.Caption, "Optimitzant el nombre de partícules  ");
  EXPECT_EQ(c.lblPunts.Caption, "n");
  EXPECT_EQ(c.lblPunts.Left, 5000);
  EXPECT_EQ(c.lblPunts.Top, 380);
}

TEST_F(CalibrationTest, SpeedOfTheMachineSetsTheCountAndTheMarks) {
  struct Case {
    const char* name;
    double secondsPerTick;
    int count;
    std::size_t marks;
    int ticks; // the first span is eleven ticks long, every later one ten
  };
  // At 0.1 s the first span takes 1.1 s, over the 0.7 s budget, so 50 stays. At 0.05 s the spans
  // take 0.55 s and then 0.5 s; 35 steps of 10 lead from 50 to 400, where it ends although still
  // within budget. In the third case tick 101 raises the count to 150 and the next ten ticks take
  // 0.75 s, ending it at tick 111. There is one mark at the load and one more per increase.
  const Case cases[] = {
      {"too slow for 50", 0.1, 50, 1, 11},
      {"fast enough for 400: 35 increases", 0.05, 400, 36, 11 + 35 * 10},
      {"slows to 0.075 s a tick at 150", -1, 150, 11, 11 + 10 * 10},
  };
  for (const Case& c : cases) {
    menusShown = 0;
    Calibration cal(random, clock, path);
    clock.now = 0;
    double t = 0;
    const int ticks = Run(cal, [&](int) {
      // A negative secondsPerTick makes the pace depend on the count. The count is read before the
      // handler runs, so a raise slows the following tick, not the one that made it.
      const double step =
          c.secondsPerTick > 0 ? c.secondsPerTick : (cal.Box.ParticleCount >= 150 ? 0.075 : 0.05);
      return t += step;
    });
    EXPECT_EQ(cal.ChosenCount, c.count) << c.name;
    EXPECT_EQ(cal.lblPunts.Caption, std::string(c.marks, 'n')) << c.name;
    EXPECT_EQ(ticks, c.ticks) << c.name;
    EXPECT_EQ(menusShown, 1) << c.name;
    EXPECT_FALSE(cal.Visible) << c.name;
    EXPECT_TRUE(cal.CountFileWritten) << c.name;
    EXPECT_EQ(FileContent(), " .07\r\n " + std::to_string(c.count) + "\r\n") << c.name;
    if (c.count == 400) {
      // Six bytes a line: a space, three characters and \r\n.
      EXPECT_EQ(FileContent().size(), 12u);
    }
  }
}

TEST_F(CalibrationTest, BorderlineSpans) {
  struct Case {
    const char* name;
    double start, end; // clock at the load and at the eleventh tick
    bool withinBudget;
  };
  const float budget = 0.07f * 10; // 0.7 in single precision
  // The limit itself still counts as within budget, and the next float above it does not. Across
  // midnight the seconds restart at 0: 0.25 s before and 0.25 s after make a span of 0.5 s.
  const Case cases[] = {
      {"exactly 0.7 s", 0, budget, true},
      {"just over 0.7 s", 0, std::nextafter(budget, 1.0f), false},
      {"across midnight", 86399.75, 0.25, true},
  };
  for (const Case& c : cases) {
    Calibration cal(random, clock, path);
    clock.now = c.start;
    cal.ShowMenuWindow = [] {};
    cal.Load();
    for (int k = 1; k <= 11; ++k) {
      // Ten ticks pass with the clock standing still, then all the time arrives at the eleventh,
      // which shows that a span is judged only at its end.
      clock.now = k < 11 ? c.start : c.end;
      cal.tmrRelloOptim_Timer();
    }
    EXPECT_EQ(cal.tmrRelloOptim.Enabled, c.withinBudget) << c.name;
    EXPECT_EQ(cal.Box.ParticleCount, c.withinBudget ? 60 : 50) << c.name;
    // A new span counts the raising tick's own step; the finishing tick steps once more.
    EXPECT_EQ(cal.TickCounter, c.withinBudget ? 1 : 11) << c.name;
  }
}

TEST_F(CalibrationTest, AnUnwritableCountFileStillOpensTheMenu) {
  // Two ways to fail: no path at all, and a path whose parent folder was never created.
  for (const std::string& where :
       {std::string(), (folder / "missing" / "Optim_boles.txt").string()}) {
    menusShown = 0;
    Calibration cal(random, clock, where);
    double t = 0;
    Run(cal, [&](int) { return t += 0.1; });
    EXPECT_FALSE(cal.CountFileWritten) << where;
    // The message must name the count used in place of the one that could not be saved.
    EXPECT_NE(cal.CountFileProblem.find("El Trevalo en farà servir 64"), std::string::npos)
        << cal.CountFileProblem;
    EXPECT_EQ(menusShown, 1) << where;
    EXPECT_FALSE(cal.Visible) << where;
  }
}

} // namespace
} // namespace launcher

namespace launcher {
namespace {

// What a screen reader hears of the calibration, and the panels' text from the blocks the
// pictures are drawn from.
TEST(LauncherSpoken, TheCalibrationSaysHowFarItIsAndWhatItFound) {
  testing::ManualClock clock;
  UniformRandomSource random{3};
  // With an empty path no count file can be written, yet the calibration runs to its end and its
  // words still give the count found.
  Calibration c(random, clock, "");
  c.Load();
  EXPECT_EQ(CalibrationProgressWords(c), "50 partícules provades");
  for (int k = 1; c.tmrRelloOptim.Enabled && k < 2000; ++k) {
    clock.now = k * 0.05; // fast enough for every count
    c.tmrRelloOptim_Timer();
  }
  EXPECT_EQ(CalibrationProgressWords(c), "400 partícules provades");
  EXPECT_EQ(CalibrationEndWords(c),
            "Càlcul acabat: aquest ordinador pot moure 400 partícules amb fluïdesa.");
}

TEST(LauncherSpoken, APanelReadsAsItsTitleAndOneLinePerBlock) {
  // Only the 'B' block gets a dash; the newline stands between lines, with none after the last.
  const texts::PanelBlock blocks[] = {{'H', "Pantalla"}, {'B', "Una"}, {'P', "Dues."}};
  EXPECT_EQ(PanelText("Títol", blocks), "Títol\nPantalla\n- Una\nDues.");
  const std::string about = PanelText(texts::kAboutTitle, texts::kAboutPanel);
  // rfind with position 0 can match only at the start, so this checks how the text begins.
  EXPECT_EQ(about.rfind("Sobre aquest treball\nQuirell d'ordinador", 0), 0u);
  EXPECT_NE(about.find("GPL-3.0-or-later"), std::string::npos);
}

} // namespace
} // namespace launcher
