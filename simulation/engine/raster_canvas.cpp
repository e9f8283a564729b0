/*
 * Draws lines and flood fills into an array of pixels and keeps a list of the same operations in
 * twips. Line and FloodFill record an operation, then pass it to DrawLine or Fill, which only
 * touch pixels; Rescale replays the list through those two, so nothing is recorded twice. Reset
 * sizes the array and empties the list; before the first Reset the raster has no pixels and
 * drawing is clipped away.
 */
#include "simulation/engine/raster_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace trevalo {
namespace {

// Far beyond any drawing, small enough that pixel arithmetic cannot overflow.
constexpr double kPixelLimit = 1 << 22;

std::uint32_t Pack(Rgb c) {
  return 0xff000000u | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
}

Rgb Unpack(std::uint32_t p) {
  return {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)};
}

int SizeInPixels(float twips, double pixelsPerTwip) {
  const double pixels = double(twips) * pixelsPerTwip;
  // Negated so that a NaN size, like a negative one, gives zero pixels.
  if (!(pixels > 0)) return 0;
  // A whole pixel for any part of one; the tolerance keeps exact multiples exact.
  return int(std::ceil(std::min(pixels, kPixelLimit) - 1e-9));
}

} // namespace

RasterCanvas::RasterCanvas(double pixelsPerTwip) : pixelsPerTwip_(pixelsPerTwip) {}

int RasterCanvas::ToPixel(float twips) const {
  // Rounds down, not towards zero: at 15 twips per pixel, -1 twip is pixel -1, outside the raster,
  // where truncation would give column 0.
  const double p = std::floor(double(twips) * pixelsPerTwip_);
  if (std::isnan(p)) return 0;
  return int(std::clamp(p, -kPixelLimit, kPixelLimit));
}

void RasterCanvas::Reset(float widthTwips, float heightTwips, Rgb background) {
  widthTwips_ = widthTwips;
  heightTwips_ = heightTwips;
  drawn_.clear();
  width_ = SizeInPixels(widthTwips, pixelsPerTwip_);
  height_ = SizeInPixels(heightTwips, pixelsPerTwip_);
  background_ = Pack(background);
  pixels_.assign(std::size_t(width_) * std::size_t(height_), background_);
  ++generation_;
}

void RasterCanvas::Plot(int x, int y, int widthPixels, std::uint32_t colour) {
  // An even pen has its extra pixel to the right and below: width 3 covers -1 to 1, width 4 covers
  // -1 to 2.
  const int from = -(widthPixels - 1) / 2;
  const int to = from + widthPixels - 1;
  const int x0 = std::max(x + from, 0), x1 = std::min(x + to, width_ - 1);
  const int y0 = std::max(y + from, 0), y1 = std::min(y + to, height_ - 1);
  for (int py = y0; py <= y1; ++py)
    for (int px = x0; px <= x1; ++px)
      pixels_[std::size_t(py) * width_ + px] = colour;
}

void RasterCanvas::Rescale(double pixelsPerTwip) {
  // Moved out first because Reset clears drawn_; the list goes back once the replay is done.
  std::vector<Drawn> drawn = std::move(drawn_);
  pixelsPerTwip_ = pixelsPerTwip;
  Reset(widthTwips_, heightTwips_, Unpack(background_));
  for (const Drawn& d : drawn) {
    if (!d.fill) {
      DrawLine(d);
    } else {
      const int px = ToPixel(d.x1), py = ToPixel(d.y1);
      if (PixelAt(d.x1, d.y1) == d.seedColour) Fill(px, py, Pack(d.colour));
    }
  }
  drawn_ = std::move(drawn);
}

void RasterCanvas::Line(float x1, float y1, float x2, float y2, int widthPixels, Rgb colour) {
  ++generation_;
  drawn_.push_back({false, x1, y1, x2, y2, widthPixels, colour, 0});
  DrawLine(drawn_.back());
}

void RasterCanvas::DrawLine(const Drawn& line) {
  // The width in this raster's pixels: a magnified picture has wider lines.
  const double scale = pixelsPerTwip_ / kDesignPixelsPerTwip;
  // At a quarter of the design scale a one-pixel line rounds to 0; the minimum of 1 keeps outlines
  // closed for the fills.
  const int widthPixels = std::max(1, int(std::lround(line.widthPixels * scale)));
  const std::uint32_t c = Pack(line.colour);
  int x = ToPixel(line.x1), y = ToPixel(line.y1);
  const int xEnd = ToPixel(line.x2), yEnd = ToPixel(line.y2);
  // Bresenham: every step moves to one of the 8 neighbours, so even a one-pixel
  // diagonal leaves no 4-connected gap for a flood fill to pass.
  const int dx = std::abs(xEnd - x), dy = -std::abs(yEnd - y);
  const int sx = x < xEnd ? 1 : -1, sy = y < yEnd ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Plot(x, y, widthPixels, c);
    if (x == xEnd && y == yEnd) break;
    // Taken once, before err changes, so both tests see the same error and one step can move along
    // both axes: from (0, 0) to (3, 1) the line plots (1, 0), (2, 1), (3, 1).
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

std::uint32_t RasterCanvas::PixelAt(float x, float y) const {
  const int px = ToPixel(x), py = ToPixel(y);
  if (px < 0 || py < 0 || px >= width_ || py >= height_) return background_;
  return pixels_[std::size_t(py) * width_ + px];
}

void RasterCanvas::FloodFill(float x, float y, Rgb colour) {
  ++generation_;
  // The seed pixel is read before Fill repaints it, as Rescale compares against that colour.
  drawn_.push_back({true, x, y, x, y, 0, colour, PixelAt(x, y)});
  Fill(ToPixel(x), ToPixel(y), Pack(colour));
}

void RasterCanvas::Fill(int px, int py, std::uint32_t fill) {
  if (px < 0 || py < 0 || px >= width_ || py >= height_) return;
  const std::uint32_t target = pixels_[std::size_t(py) * width_ + px];
  // Without this, painted pixels would still match the target and seeds could be pushed without
  // end.
  if (target == fill) return;

  // Span fill: each popped seed paints its whole run of the row, then leaves one seed
  // per run of matching pixels directly above and below it.
  fillStack_.clear();
  fillStack_.push_back(py * width_ + px);
  while (!fillStack_.empty()) {
    const int index = fillStack_.back();
    fillStack_.pop_back();
    // Another seed's run may already have painted this one.
    if (pixels_[index] != target) continue;
    const int row = index / width_;
    std::uint32_t* line = &pixels_[std::size_t(row) * width_];
    int left = index % width_, right = left;
    while (left > 0 && line[left - 1] == target)
      --left;
    while (right < width_ - 1 && line[right + 1] == target)
      ++right;
    std::fill(line + left, line + right + 1, fill);
    for (const int next : {row - 1, row + 1}) {
      if (next < 0 || next >= height_) continue;
      const std::uint32_t* adjacent = &pixels_[std::size_t(next) * width_];
      bool inRun = false;
      for (int k = left; k <= right; ++k) {
        const bool match = adjacent[k] == target;
        // Only the run's first pixel within left to right is pushed; the run is widened beyond
        // them when its seed is popped.
        if (match && !inRun) fillStack_.push_back(next * width_ + k);
        inRun = match;
      }
    }
  }
}

Rgb RasterCanvas::ColourAt(float x, float y) const { return Unpack(PixelAt(x, y)); }

} // namespace trevalo
