// The menu model's own handlers for what the window asks of it, without a window.
#include "box_fakes.h"
#include "launcher/box/menu_model.h"

#include <gtest/gtest.h>

namespace launcher {
namespace {

using testing::ManualClock;
using testing::ScriptedRandom;

struct LoadedMenu {
  LoadedMenu() { menu.Load({}); }
  ScriptedRandom random{{}};
  ManualClock clock{0};
  MenuModel menu{random, clock};
};

TEST(MenuModel, StartingTheSimulationStopsTheBoxAndWaitsWithTheHourglass) {
  LoadedMenu f;
  MenuModel& m = f.menu;
  m.tmrRellotge.Enabled = true;
  const auto stacking = m.Box.StackingGeneration();
  m.BeginSimulationStart();
  EXPECT_FALSE(m.tmrRellotge.Enabled);
  EXPECT_GT(m.Box.StackingGeneration(), stacking); // the overlaps tidied for the still box
  EXPECT_EQ(m.MousePointer, AppPointer::Hourglass);
  m.SimulationStartAsked();
  EXPECT_EQ(m.MousePointer, AppPointer::Arrow);
}

TEST(MenuModel, AMinimiseRequestIsDoneOnce) {
  LoadedMenu f;
  f.menu.OpcionsMinim_Click();
  EXPECT_TRUE(f.menu.Minimised);
  f.menu.MinimiseDone();
  EXPECT_FALSE(f.menu.Minimised);
}

} // namespace
} // namespace launcher
