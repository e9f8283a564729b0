#pragma once
// How Trevalo's window fits a screen: the layout is drawn at one of three scales, the
// largest that fits the client area, and then magnified uniformly to fill it. The scale
// sets the physics (the particles' size and speed in twips); the magnification only how
// many pixels a twip takes, so every screen shows the same picture, as large as it can.
#include "common/screen_probe.h"

namespace trevalo {

// The client area the layout fills at scale 1, in twips: to the right and bottom edges
// of the explanation's box, the farthest of all controls (Caja ends left of it and above
// its bottom at every diameter).
inline constexpr double kLayoutWidth = 15080;
inline constexpr double kLayoutHeight = 10930;

// The desktop window's client area on the reference screen (1024 pixels wide at 15 twips a
// pixel, maximised), and its menu bar's height above it: the picture the web page lays
// out and then scales to the browser's window as a whole.
inline constexpr int kReferenceClientWidth = 1024;
inline constexpr int kReferenceClientHeight = 730;
inline constexpr int kReferenceMenuBarHeight = 19;

// The largest of the three layout scales whose layout fits a client area of this size;
// a layout that would have to shrink by no more than kFitTolerance counts as fitting, as
// the client area is estimated before the window has its frame. Below the smallest, the
// smallest.
inline constexpr double kFitTolerance = 0.03;
quirell::ScreenProbe LayoutScaleFor(double clientWidthTwips, double clientHeightTwips);

// The twips per pixel at which the layout at this scale fills the client area in one
// dimension and fits it in the other.
double FittedTwipsPerPixel(float screenScale, double clientWidthPixels, double clientHeightPixels);

} // namespace trevalo
