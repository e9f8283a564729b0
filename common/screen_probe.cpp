#include "common/screen_probe.h"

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

} // namespace quirell
