#pragma once
// The persistent raster of Caja as the engine sees it: lengths in twips, line widths
// in device pixels, a 4-neighbour flood fill and colour read-back.
#include "common/numerics.h"

namespace trevalo {

using quirell::Rgb;

class Canvas {
public:
  virtual ~Canvas() = default;
  // Gives the raster a new size and clears it to the background colour.
  virtual void Reset(float widthTwips, float heightTwips, Rgb background) = 0;
  virtual void Line(float x1, float y1, float x2, float y2, int widthPixels, Rgb colour) = 0;
  // Repaints the 4-connected area of pixels that have the seed pixel's exact colour.
  virtual void FloodFill(float x, float y, Rgb colour) = 0;
  virtual Rgb ColourAt(float x, float y) const = 0;
};

} // namespace trevalo
