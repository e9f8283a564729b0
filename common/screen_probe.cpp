#include "common/screen_probe.h"

#include <algorithm>

namespace quirell {

ScreenProbe ApplyScreenProbe(double widthTwips) {
  ScreenProbe probe;
  if (widthTwips > 16000) {
    probe.ScreenScale = 1.125f;
    probe.ScreenAdjusted = true;
  }
  // A second, independent test of the same width.
  if (widthTwips < 14000) {
    probe.ScreenScale = 0.78125f;
    probe.ScreenAdjusted = true;
  }
  return probe;
}

double FitTwipsPerPixel(double layoutWidthTwips, double layoutHeightTwips, double clientWidthPixels,
                        double clientHeightPixels) {
  // A client area not laid out yet gives no division by zero.
  const double w = std::max(clientWidthPixels, 1.0), h = std::max(clientHeightPixels, 1.0);
  return std::max(layoutWidthTwips / w, layoutHeightTwips / h);
}

} // namespace quirell
