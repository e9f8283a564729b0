#include "simulation/engine/raster_canvas.h"

namespace trevalo {

RasterCanvas::RasterCanvas(double pixelsPerTwip) : pixelsPerTwip_(pixelsPerTwip) {}

void RasterCanvas::Reset(float, float, Rgb) { ++generation_; }
void RasterCanvas::Line(float, float, float, float, int, Rgb) { ++generation_; }
void RasterCanvas::FloodFill(float, float, Rgb) { ++generation_; }
Rgb RasterCanvas::ColourAt(float, float) const { return {}; }

} // namespace trevalo
