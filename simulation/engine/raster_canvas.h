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

  // The pixels per twip of the screen the layout was drawn for (96 dpi): line widths are
  // pixels of that screen, so they grow with the magnification.
  static constexpr double kDesignPixelsPerTwip = 1.0 / 15;

  void Reset(float widthTwips, float heightTwips, Rgb background) override;
  // Without antialiasing, both end pixels included; a wide line is a square pen of
  // widthPixels moved along the one-pixel line.
  void Line(float x1, float y1, float x2, float y2, int widthPixels, Rgb colour) override;
  void FloodFill(float x, float y, Rgb colour) override;
  // Outside the raster: the background of the last Reset.
  Rgb ColourAt(float x, float y) const override;

  double PixelsPerTwip() const { return pixelsPerTwip_; }
  // For the next Reset; the picture as it stands is left alone.
  void SetPixelsPerTwip(double pixelsPerTwip) { pixelsPerTwip_ = pixelsPerTwip; }
  // Draws the picture since the last Reset again at another resolution (the window was
  // magnified). A fill is repeated only where its seed finds the colour it found first,
  // as the engine fills only from the background.
  void Rescale(double pixelsPerTwip);
  int WidthPixels() const { return width_; }
  int HeightPixels() const { return height_; }
  const std::uint32_t* Pixels() const { return pixels_.data(); }
  // Bumped by every change, so a view can tell when to repaint.
  std::uint64_t Generation() const { return generation_; }

private:
  struct Drawn {
    bool fill;
    float x1, y1, x2, y2;
    int widthPixels;
    Rgb colour;
    std::uint32_t seedColour; // a fill's: what its seed pixel held
  };
  int ToPixel(float twips) const;
  void Plot(int x, int y, int widthPixels, std::uint32_t colour);
  void DrawLine(const Drawn& line);
  void Fill(int px, int py, std::uint32_t fill);
  std::uint32_t PixelAt(float x, float y) const;

  double pixelsPerTwip_;
  int width_ = 0, height_ = 0;
  std::uint32_t background_ = 0xff000000u;
  std::vector<std::uint32_t> pixels_;
  std::vector<int> fillStack_; // reused by every flood fill
  float widthTwips_ = 0, heightTwips_ = 0;
  std::vector<Drawn> drawn_; // since the last Reset, for Rescale
  std::uint64_t generation_ = 0;
};

} // namespace trevalo
