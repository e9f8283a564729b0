// Caja's in-memory raster: sizes, lines, the flood fill and colour read-back.
#include "simulation/engine/raster_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace trevalo {
namespace {

constexpr Rgb kBack{220, 255, 255};
constexpr Rgb kInk{255, 50, 200};
constexpr Rgb kPaint{255, 255, 180};

// Pixel (x, y) at 15 twips per pixel, read at its centre.
Rgb At(const RasterCanvas& c, int x, int y) { return c.ColourAt(x * 15 + 7.5f, y * 15 + 7.5f); }

TEST(RasterCanvas, SizeFollowsThePixelRatio) {
  RasterCanvas c(1.0 / 15);
  c.Reset(9025, 10000, kBack);
  EXPECT_EQ(c.WidthPixels(), 602); // 601.67: a part of a pixel is a pixel
  EXPECT_EQ(c.HeightPixels(), 667);
  c.SetPixelsPerTwip(2.0 / 15);
  c.Reset(9000, 10000, kBack);
  EXPECT_EQ(c.WidthPixels(), 1200);
  EXPECT_EQ(c.HeightPixels(), 1334);
  EXPECT_EQ(c.ColourAt(4500, 5000), kBack);
}

TEST(RasterCanvas, LinesIncludeBothEndsAtTheirPixelWidth) {
  RasterCanvas c(1.0 / 15);
  c.Reset(300, 300, kBack);
  c.Line(2 * 15, 3 * 15, 10 * 15, 3 * 15, 2, kInk);   // horizontal, 2 pixels
  c.Line(15 * 15, 2 * 15, 15 * 15, 12 * 15, 1, kInk); // vertical, 1 pixel
  for (int x = 2; x <= 10; ++x) {
    EXPECT_EQ(At(c, x, 3), kInk) << x;
    EXPECT_EQ(At(c, x, 4), kInk) << x;
    EXPECT_EQ(At(c, x, 2), kBack) << x;
    EXPECT_EQ(At(c, x, 5), kBack) << x;
  }
  EXPECT_EQ(At(c, 1, 3), kBack);
  EXPECT_EQ(At(c, 12, 3), kBack);
  for (int y = 2; y <= 12; ++y) {
    EXPECT_EQ(At(c, 15, y), kInk) << y;
    EXPECT_EQ(At(c, 14, y), kBack) << y;
    EXPECT_EQ(At(c, 16, y), kBack) << y;
  }
  EXPECT_EQ(At(c, 15, 1), kBack);
  EXPECT_EQ(At(c, 15, 13), kBack);
}

TEST(RasterCanvas, OnePixelDiagonalsBoundTheFill) {
  RasterCanvas c(1.0 / 15);
  c.Reset(600, 600, kBack);
  // A triangle with two shallow diagonals.
  c.Line(30, 30, 570, 200, 1, kInk);
  c.Line(570, 200, 100, 570, 1, kInk);
  c.Line(100, 570, 30, 30, 1, kInk);
  const std::uint64_t generation = c.Generation();
  c.FloodFill(250, 250, kPaint);
  EXPECT_GT(c.Generation(), generation);
  EXPECT_EQ(c.ColourAt(250, 250), kPaint);
  EXPECT_EQ(c.ColourAt(120, 450), kPaint);
  EXPECT_EQ(c.ColourAt(550, 550), kBack);
  EXPECT_EQ(c.ColourAt(400, 20), kBack);
  EXPECT_EQ(c.ColourAt(10, 300), kBack);
  for (int y = 0; y < c.HeightPixels(); ++y)
    for (int x = 0; x < c.WidthPixels(); ++x)
      ASSERT_TRUE(At(c, x, y) == kBack || At(c, x, y) == kPaint || At(c, x, y) == kInk);

  // Filling the paint again repaints the same area only.
  c.FloodFill(120, 450, kInk);
  EXPECT_EQ(c.ColourAt(250, 250), kInk);
  EXPECT_EQ(c.ColourAt(550, 550), kBack);
}

TEST(RasterCanvas, OutsideTheRasterNothingHappens) {
  RasterCanvas c(1.0 / 15);
  c.Reset(150, 150, kBack);
  c.FloodFill(-20, 40, kPaint);
  c.FloodFill(400, 40, kPaint);
  c.Line(-3000, -3000, 3000, 3000, 2, kInk); // clipped to the raster
  EXPECT_EQ(c.ColourAt(-1, 0), kBack);
  EXPECT_EQ(c.ColourAt(150, 0), kBack);
  EXPECT_EQ(c.ColourAt(1e30f, -1e30f), kBack);
  EXPECT_EQ(c.ColourAt(75, 75), kInk);
  EXPECT_EQ(c.ColourAt(120, 20), kBack);
}

TEST(RasterCanvas, RescaleDrawsThePictureAgainAsIfDrawnThere) {
  // A box, filled from inside; then a fill from a seed that lies on its edge only at the
  // coarse resolution, which the engine would not have filled from.
  auto draw = [](RasterCanvas& c) {
    c.Reset(600, 450, kBack);
    c.Line(30, 30, 300, 30, 1, kInk);
    c.Line(300, 30, 300, 300, 1, kInk);
    c.Line(300, 300, 30, 300, 1, kInk);
    c.Line(30, 300, 30, 30, 2, kInk);
    c.FloodFill(150, 150, kPaint);
  };
  RasterCanvas coarse(1.0 / 15), fine(2.5 / 15);
  draw(coarse);
  draw(fine);
  coarse.Rescale(2.5 / 15);
  ASSERT_EQ(coarse.WidthPixels(), fine.WidthPixels());
  ASSERT_EQ(coarse.HeightPixels(), fine.HeightPixels());
  EXPECT_TRUE(std::equal(coarse.Pixels(),
                         coarse.Pixels() + coarse.WidthPixels() * coarse.HeightPixels(),
                         fine.Pixels()));
  // The lines grew with the picture: the 2-pixel edge is 5 pixels wide now.
  EXPECT_EQ(fine.ColourAt(30 - 2 * 6, 150), kInk);
  EXPECT_EQ(fine.ColourAt(30 + 2 * 6, 150), kInk);
  EXPECT_EQ(fine.ColourAt(30 + 4 * 6, 150), kPaint);

  // A fill whose seed lands on a line repaints the line; drawn finer, the seed lies
  // beside the line, where the fill's first colour is not found: no fill then.
  RasterCanvas edge(1.0 / 15);
  edge.Reset(300, 300, kBack);
  edge.Line(0, 150, 300, 150, 1, kInk);
  edge.FloodFill(150, 163, kPaint);
  EXPECT_EQ(edge.ColourAt(150, 150), kPaint);
  edge.Rescale(4.0 / 15);
  EXPECT_EQ(edge.ColourAt(150, 150), kInk);
  EXPECT_EQ(edge.ColourAt(150, 163), kBack);
  EXPECT_EQ(edge.ColourAt(150, 100), kBack);
}

} // namespace
} // namespace trevalo
