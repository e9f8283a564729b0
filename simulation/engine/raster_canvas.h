#pragma once
// Caja's persistent raster in memory: 0xffRRGGBB pixels, row by row. The window paints
// it as it stands; tests read it back.
#include "simulation/engine/canvas.h"

#include <cstdint>
#include <vector>

namespace trevalo {

class RasterCanvas final : public Canvas {
public:
  // pixelsPerTwip: device pixels per twip (the display's, times its pixel ratio).
  explicit RasterCanvas(double pixelsPerTwip);

  void Reset(float widthTwips, float heightTwips, Rgb background) override;
  // Without antialiasing, both end pixels included; a wide line is a square pen of
  // widthPixels moved along the one-pixel line.
  void Line(float x1, float y1, float x2, float y2, int widthPixels, Rgb colour) override;
  void FloodFill(float x, float y, Rgb colour) override;
  // Outside the raster: the background of the last Reset.
  Rgb ColourAt(float x, float y) const override;

  double PixelsPerTwip() const { return pixelsPerTwip_; }
  void SetPixelsPerTwip(double pixelsPerTwip) { pixelsPerTwip_ = pixelsPerTwip; }
  int WidthPixels() const { return width_; }
  int HeightPixels() const { return height_; }
  const std::uint32_t* Pixels() const { return pixels_.data(); }
  // Bumped by every change, so a view can tell when to repaint.
  std::uint64_t Generation() const { return generation_; }

private:
  int ToPixel(float twips) const;
  void Plot(int x, int y, int widthPixels, std::uint32_t colour);

  double pixelsPerTwip_;
  int width_ = 0, height_ = 0;
  std::uint32_t background_ = 0xff000000u;
  std::vector<std::uint32_t> pixels_;
  std::vector<int> fillStack_; // reused by every flood fill
  std::uint64_t generation_ = 0;
};

} // namespace trevalo
