#include "simulation/engine/window_fit.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace trevalo {
namespace {

struct Screen {
  int width, height;   // physical pixels
  double displayScale; // the desktop's scaling: 1, 1.25, 2
  float expectedScale;
};

// A maximised window's client area: the screen in logical pixels, less a title bar and
// a menu bar of about 20 pixels each.
constexpr int kDecoration = 40;

TEST(WindowFit, EveryScreenShowsTheWholeLayoutFillingOneDimension) {
  const Screen screens[] = {
      {800, 600, 1, 0.78125f},    {1024, 768, 1, 1},         {1280, 720, 1, 0.78125f},
      {1280, 800, 1, 1},          {1366, 768, 1, 1},         {1920, 1080, 1, 1.125f},
      {2560, 1440, 1, 1.125f},    {3840, 2160, 1, 1.125f},   {1366, 768, 1.25, 0.78125f},
      {1920, 1080, 1.25, 1.125f}, {2560, 1440, 2, 0.78125f}, {3840, 2160, 2, 1.125f},
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(::testing::Message() << screen.width << "x" << screen.height << " at "
                                      << screen.displayScale * 100 << " %");
    const double w = screen.width / screen.displayScale;
    const double h = screen.height / screen.displayScale - kDecoration;
    // 96 dpi in logical pixels: 15 twips a pixel, as the start-up window measures.
    const quirell::ScreenProbe probe = LayoutScaleFor(w * 15, h * 15);
    EXPECT_EQ(probe.ScreenScale, screen.expectedScale);
    EXPECT_EQ(probe.ScreenAdjusted, screen.expectedScale != 1.0f);

    const double t = FittedTwipsPerPixel(probe.ScreenScale, w, h);
    const double across = kLayoutWidth * probe.ScreenScale / t;
    const double down = kLayoutHeight * probe.ScreenScale / t;
    EXPECT_LE(across, w + 1e-6);
    EXPECT_LE(down, h + 1e-6);
    EXPECT_NEAR(std::max(across / w, down / h), 1.0, 1e-9); // it fills one of them
  }
}

TEST(WindowFit, TheLargestScaleThatFitsWins) {
  // Exactly the layout at each scale, and a little less than the tolerance allows.
  EXPECT_EQ(LayoutScaleFor(kLayoutWidth * 1.125, kLayoutHeight * 1.125).ScreenScale, 1.125f);
  EXPECT_EQ(LayoutScaleFor(kLayoutWidth * 1.125 * 0.98, kLayoutHeight * 1.125).ScreenScale, 1.125f);
  EXPECT_EQ(LayoutScaleFor(kLayoutWidth * 1.125 * 0.96, kLayoutHeight * 2).ScreenScale, 1.0f);
  EXPECT_EQ(LayoutScaleFor(kLayoutWidth * 2, kLayoutHeight * 0.96).ScreenScale, 0.78125f);
  // Below the smallest layout it still gets the smallest, shrunk to fit.
  EXPECT_EQ(LayoutScaleFor(3000, 2000).ScreenScale, 0.78125f);
  EXPECT_GT(FittedTwipsPerPixel(0.78125f, 200, 133), 15);
  // A client area not laid out yet gives no division by zero.
  EXPECT_GT(FittedTwipsPerPixel(1, 0, 0), 0);
}

} // namespace
} // namespace trevalo
