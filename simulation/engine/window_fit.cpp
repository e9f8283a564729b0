/*
 * Tries the layout scales from largest to smallest, so the first that passes wins, and separately
 * turns a chosen scale into twips per pixel.
 */
#include "simulation/engine/window_fit.h"

#include <algorithm>

namespace trevalo {

quirell::ScreenProbe LayoutScaleFor(double clientWidthTwips, double clientHeightTwips) {
  for (const float scale : {1.125f, 1.0f}) {
    const double shrink = std::min(clientWidthTwips / (kLayoutWidth * scale),
                                   clientHeightTwips / (kLayoutHeight * scale));
    // At 1.125 the layout is 16965 by 12296.25 twips, so a client area of 16500 by 12000 passes
    // with shrink about 0.973.
    if (shrink >= 1.0 - kFitTolerance) return {scale, scale != 1.0f};
  }
  return {0.78125f, true};
}

double FittedTwipsPerPixel(float screenScale, double clientWidthPixels, double clientHeightPixels) {
  return quirell::FitTwipsPerPixel(kLayoutWidth * screenScale, kLayoutHeight * screenScale,
                                   clientWidthPixels, clientHeightPixels);
}

} // namespace trevalo
